/*
 * Confirms the user's identity again for an account deletion, and signs the user out.
 * reauthenticate reads the current user, runs the provider's sign-in, re-authenticates with the
 * credential, fetches a new token and, for Apple, revokes the Apple tokens. The uid read at the
 * start ties these steps together: if the re-authentication or the last check finds another user,
 * the run fails. Errors thrown by the sign-in, the re-authentication or the token refresh become
 * failure reasons, while signOut lets its error through.
 */
#include "AppLogic/Account/Deletion/AccountDeletionAuthentication.h"

#include <algorithm>
#include <utility>

#include "AppLogic/Account/Authentication/AuthAdapterError.h"
#include "AppLogic/Account/Authentication/AuthenticationProviderIDs.h"

namespace quorla::app_logic {

namespace {

using Reauthentication = AccountDeletionReauthenticationResult;
using ReauthReason = AccountDeletionReauthenticationFailureReason;

Reauthentication reauthenticationFailure(ReauthReason reason) {
    return {Reauthentication::Failed{reason}};
}

// A forced refresh of the user's token; any failure, or an empty token, is reauthFailed.
QCoro::Task<Reauthentication> freshToken(std::shared_ptr<AuthenticationAdapter> authentication,
                                         std::string uid, runtime::CallContext context) {
    std::string token;
    try {
        token = co_await authentication->idToken(std::move(uid), true, std::move(context));
    } catch (...) {
        // An exception and an empty answer thus meet in the one check below.
        token.clear();
    }
    if (token.empty()) {
        co_return reauthenticationFailure(ReauthReason::reauthFailed);
    }
    co_return Reauthentication{Reauthentication::Authenticated{std::move(token)}};
}

}  // namespace

AccountDeletionAuthentication::AccountDeletionAuthentication(
    std::shared_ptr<AuthenticationAdapter> authentication,
    std::shared_ptr<FederatedCredentialSource> credentials,
    std::shared_ptr<AppleTokenRevoking> appleTokens)
    : authentication_(std::move(authentication)),
      credentials_(std::move(credentials)),
      appleTokens_(std::move(appleTokens)) {}

std::optional<FederatedAuthProvider> AccountDeletionAuthentication::provider(
    const AuthenticationUser& user) {
    const auto has = [&user](std::string_view providerID) {
        return std::ranges::find(user.providerIDs, providerID) != user.providerIDs.end();
    };
    // Apple is tested first, so a user with both providers signs in with Apple and also goes
    // through the token revocation in reauthenticate.
    if (has(kAppleProviderID)) {
        return FederatedAuthProvider::apple;
    }
    if (has(kGoogleProviderID)) {
        return FederatedAuthProvider::google;
    }
    return std::nullopt;
}

QCoro::Task<AccountDeletionReauthenticationResult> AccountDeletionAuthentication::reauthenticate(
    runtime::CallContext context) {
    // The ports are kept by this frame, whatever happens to the object.
    const auto authentication = authentication_;
    const auto credentials = credentials_;
    const auto appleTokens = appleTokens_;

    const auto user = authentication->currentUser();
    if (!user) {
        co_return reauthenticationFailure(ReauthReason::reauthFailed);
    }
    // This path opens no provider sign-in and revokes nothing; the refreshed token is the whole
    // answer.
    if (user->isAnonymous) {
        co_return co_await freshToken(authentication, user->uid, context);
    }
    const auto chosen = provider(*user);
    // A user with neither provider stops here, before any sign-in is shown.
    if (!chosen) {
        co_return reauthenticationFailure(ReauthReason::reauthUnavailable);
    }

    std::optional<AcquiredAuthenticationCredential> acquired;
    std::exception_ptr acquisitionFailure;
    try {
        acquired = co_await credentials->acquireCredential(*chosen, context);
    } catch (...) {
        acquisitionFailure = std::current_exception();
    }
    if (acquisitionFailure) {
        co_return reauthenticationFailure(
            isAuthAdapterError<AuthAdapterError::Cancelled>(acquisitionFailure)
                ? ReauthReason::cancelled
                : ReauthReason::reauthFailed);
    }

    std::optional<AuthenticationUser> reauthenticated;
    try {
        reauthenticated = co_await authentication->reauthenticateWithCredential(
            acquired->credential, user->uid, context);
    } catch (...) {
        reauthenticated.reset();
    }
    // Identifiers are compared exactly, code point by code point: byte equality of UTF-8.
    if (!reauthenticated || reauthenticated->uid != user->uid) {
        co_return reauthenticationFailure(ReauthReason::reauthFailed);
    }

    auto answer = co_await freshToken(authentication, user->uid, context);
    // A Google user is done at this point, whether the token came or not. An Apple user without a
    // token also leaves here, so nothing is revoked for a run that has already failed.
    if (*chosen != FederatedAuthProvider::apple ||
        !std::holds_alternative<Reauthentication::Authenticated>(answer.value)) {
        co_return answer;
    }

    const auto& code = acquired->appleAuthorizationCode;
    // The fetched token is given up in this case: without a code the revocation cannot even be
    // tried, and that counts as a failure, unlike a revocation that was tried and threw.
    if (!code || code->empty()) {
        co_return reauthenticationFailure(ReauthReason::authDeletionFailed);
    }
    try {
        co_await appleTokens->revokeAppleToken(*code, user->uid, context);
    } catch (...) {
        // The deletion goes on without the revocation.
    }
    // The signed-in user may have changed while the revocation was awaited, and this check runs
    // even if it threw. If the run began with uid "u1" and "u2" is signed in now, the token for
    // "u1" is not handed out.
    const auto afterwards = authentication->currentUser();
    if (!afterwards || afterwards->uid != user->uid) {
        co_return reauthenticationFailure(ReauthReason::authDeletionFailed);
    }
    co_return answer;
}

QCoro::Task<void> AccountDeletionAuthentication::signOut(runtime::CallContext /*context*/) {
    // Nothing is awaited here. An exception is stored in the task and comes out where the caller
    // awaits it; AccountDeletionController::run turns it into a failed SignOutCompleted.
    authentication_->signOut();
    co_return;
}

}  // namespace quorla::app_logic
