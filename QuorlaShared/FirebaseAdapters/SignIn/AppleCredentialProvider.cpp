/*
 * Runs one web sign-in per call and turns its answer into a credential. signIn() creates the nonce
 * and state, starts a session and waits on a promise that either the session's callback or the
 * cancellation handler settles. sessionOutcome() reduces the callback's arguments to an answer or
 * an exception, and acquireCredential() passes whatever was thrown through authAdapterError().
 */
#include "FirebaseAdapters/SignIn/AppleCredentialProvider.h"

#include <utility>

#include "FirebaseAdapters/Auth/AuthAdapterErrorMapping.h"
#include "FirebaseAdapters/Auth/FirebaseCredential.h"
#include "FirebaseAdapters/SignIn/AppleSignInCallback.h"
#include "FirebaseAdapters/SignIn/SignInRandom.h"
#include "Runtime/Promise.h"

namespace quorla::firebase_adapters {
namespace {

using app_logic::AuthAdapterError;

// Shared by the three ways to cancel: closing the session, Apple's own cancel answer and
// cancellation of the awaiting task.
std::exception_ptr cancelledError() {
    return std::make_exception_ptr(AuthAdapterError(AuthAdapterError::Cancelled{}));
}

// The attempt's end as the session reports it.
std::expected<AppleSignInAnswer, std::exception_ptr> sessionOutcome(
    const std::optional<std::string>& url,
    const std::optional<WebAuthenticationSessionError>& error, std::string_view callbackScheme,
    std::string_view state) {
    // The error is looked at first, so a URL that comes with one is ignored.
    if (error) {
        if (error->code == kWebAuthenticationSessionCanceledLogin) {
            return std::unexpected(cancelledError());
        }
        return std::unexpected(
            std::make_exception_ptr(AppleWebAuthenticationError::sessionUnavailable));
    }
    if (!url) {
        return std::unexpected(
            std::make_exception_ptr(AppleWebAuthenticationError::invalidCallback));
    }
    auto answer = parseAppleSignInCallback(*url, callbackScheme, state);
    if (!answer) {
        return std::unexpected(answer.error().cancelled
                                   ? cancelledError()
                                   : std::make_exception_ptr(answer.error().error));
    }
    return std::move(*answer);
}

}  // namespace

AppleCredentialProvider::AppleCredentialProvider(
    AppleWebAuthenticationConfiguration configuration,
    std::shared_ptr<WebAuthenticationSessions> sessions)
    : configuration_(std::move(configuration)), sessions_(std::move(sessions)) {}

QCoro::Task<app_logic::AcquiredAuthenticationCredential> AppleCredentialProvider::acquireCredential(
    runtime::CallContext context) {
    try {
        // The co_await has to stay inside the try: returning the task unawaited would let its
        // exceptions bypass the mapping.
        co_return co_await signIn(context.cancellation);
    } catch (...) {
        throw authAdapterError(std::current_exception());
    }
}

QCoro::Task<app_logic::AcquiredAuthenticationCredential> AppleCredentialProvider::signIn(
    runtime::CancellationToken cancellation) {
    // An already cancelled call ends here, before a session is made.
    cancellation.throwIfCancelled();
    // The raw nonce goes into the credential, while the URL carries only its SHA-256; the state is
    // compared with the one in the callback.
    const auto rawNonce = randomHexNonce();
    const auto state = randomHexNonce();
    const runtime::Promise<AppleSignInAnswer> pending;
    // The callback captures copies and not `this`, so it does not depend on the provider.
    const auto session = sessions_->makeSession(
        appleAuthorizationURL(configuration_, rawNonce, state, kAppleAuthorizationHost),
        configuration_.callbackScheme,
        [pending, scheme = configuration_.callbackScheme, state](
            std::optional<std::string> url, std::optional<WebAuthenticationSessionError> error) {
            auto outcome = sessionOutcome(url, error, scheme, state);
            if (outcome) {
                pending.resolve(std::move(*outcome));
            } else {
                pending.fail(outcome.error());
            }
        });
    // Settles first, so the report of the session cancelled next finds the attempt over.
    const auto registration = cancellation.onCancel([pending, session] {
        pending.fail(cancelledError());
        session->cancel();
    });
    if (!session->start()) {
        throw AppleWebAuthenticationError::sessionUnavailable;
    }
    const auto answer = co_await pending.wait();
    co_return app_logic::AcquiredAuthenticationCredential{
        .credential = std::make_shared<const FirebaseCredential>(
            AppleCloudCredential{.idToken = answer.identityToken, .rawNonce = rawNonce}),
        .appleAuthorizationCode = answer.authorizationCode};
}

}  // namespace quorla::firebase_adapters
