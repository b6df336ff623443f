// Sign in with Apple through a web authentication session: Apple's identity token becomes the
// identity service's credential, and Apple's authorization code comes with it for a later token
// revocation.
#pragma once

#include <memory>
#include <string_view>

#include "AppLogic/Account/Authentication/CredentialPorts.h"
#include "FirebaseAdapters/SignIn/AppleWebAuthenticationConfiguration.h"
#include "FirebaseAdapters/SignIn/WebAuthenticationSession.h"

namespace quorla::firebase_adapters {

// Apple's authorization server.
inline constexpr std::string_view kAppleAuthorizationHost = "appleid.apple.com";

// Every attempt has its own nonce and state and ends once: with the session's answer, or
// cancelled when the awaiting task is (a later report of the session changes nothing). Failures
// are AuthAdapterError: the user's cancellation (the session's code 1 or Apple's
// "user_cancelled_authorize") `cancelled`; an AppleWebAuthenticationError inside `unavailable`.
// Nothing is logged or stored. Main thread only.
class AppleCredentialProvider final : public app_logic::CredentialProvider {
public:
    AppleCredentialProvider(AppleWebAuthenticationConfiguration configuration,
                            std::shared_ptr<WebAuthenticationSessions> sessions);

    QCoro::Task<app_logic::AcquiredAuthenticationCredential> acquireCredential(
        runtime::CallContext context) override;

private:
    QCoro::Task<app_logic::AcquiredAuthenticationCredential> signIn(
        runtime::CancellationToken cancellation);

    AppleWebAuthenticationConfiguration configuration_;
    std::shared_ptr<WebAuthenticationSessions> sessions_;
};

}  // namespace quorla::firebase_adapters
