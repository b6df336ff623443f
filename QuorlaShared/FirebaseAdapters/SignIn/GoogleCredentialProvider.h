// Google sign-in as the identity service's credential.
#pragma once

#include <memory>

#include "AppLogic/Account/Authentication/CredentialPorts.h"
#include "FirebaseAdapters/SignIn/GoogleSignInClient.h"

namespace quorla::firebase_adapters {

// The credential of Google's identity and access tokens, never with an Apple authorization code.
// Failures are AuthAdapterError: the user's cancellation, or a task cancelled before or during
// the sign-in (even when the sign-in then succeeds), `cancelled`; anything else `unavailable`,
// AuthenticationSDKError::missingIdentityToken for an empty identity token. Nothing is logged or
// stored. Main thread only.
class GoogleCredentialProvider final : public app_logic::CredentialProvider {
public:
    explicit GoogleCredentialProvider(std::shared_ptr<GoogleSignInClient> client);

    QCoro::Task<app_logic::AcquiredAuthenticationCredential> acquireCredential(
        runtime::CallContext context) override;

private:
    std::shared_ptr<GoogleSignInClient> client_;
};

}  // namespace quorla::firebase_adapters
