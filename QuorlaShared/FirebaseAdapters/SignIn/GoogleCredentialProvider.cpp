/*
 * Runs the client's sign-in and wraps its tokens as a credential. What is thrown on the way, be it
 * a cancellation, a client error or the empty identity token, leaves through authAdapterError().
 */
#include "FirebaseAdapters/SignIn/GoogleCredentialProvider.h"

#include <utility>

#include "FirebaseAdapters/Auth/AuthAdapterErrorMapping.h"
#include "FirebaseAdapters/Auth/AuthenticationSDKError.h"
#include "FirebaseAdapters/Auth/FirebaseCredential.h"

namespace quorla::firebase_adapters {

GoogleCredentialProvider::GoogleCredentialProvider(std::shared_ptr<GoogleSignInClient> client)
    : client_(std::move(client)) {}

QCoro::Task<app_logic::AcquiredAuthenticationCredential>
GoogleCredentialProvider::acquireCredential(runtime::CallContext context) {
    // A copy in the coroutine frame keeps the client alive while the sign-in is suspended, even if
    // the provider is destroyed meanwhile.
    const auto client = client_;
    GoogleSignInTokens tokens;
    try {
        context.cancellation.throwIfCancelled();
        tokens = co_await client->signIn(context.cancellation);
        // Checked again because the sign-in may succeed although the token fired meanwhile; its
        // tokens are then dropped.
        context.cancellation.throwIfCancelled();
        if (tokens.idToken.empty()) {
            throw AuthenticationSDKError::missingIdentityToken;
        }
    } catch (...) {
        throw authAdapterError(std::current_exception());
    }
    co_return app_logic::AcquiredAuthenticationCredential{
        .credential = std::make_shared<const FirebaseCredential>(GoogleCloudCredential{
            .idToken = std::move(tokens.idToken), .accessToken = std::move(tokens.accessToken)})};
}

}  // namespace quorla::firebase_adapters
