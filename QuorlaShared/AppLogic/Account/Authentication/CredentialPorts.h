// The provider sign-in sheets and the Apple token revocation, as the account services see them.
#pragma once

#include <string>

#include <QCoro/QCoroTask>

#include "AppLogic/Account/Authentication/AuthenticationCredential.h"
#include "AppLogic/Account/Authentication/FederatedAuthProvider.h"
#include "Runtime/CallContext.h"

namespace quorla::app_logic {

// One provider's own sign-in, shown in a window of the application.
class CredentialProvider {
public:
    virtual ~CredentialProvider() = default;

    // The credential of the account the user chose; a dismissal fails with
    // AuthAdapterError::Cancelled.
    [[nodiscard]] virtual QCoro::Task<AcquiredAuthenticationCredential> acquireCredential(
        runtime::CallContext context) = 0;
};

// The choice between the providers.
class FederatedCredentialSource {
public:
    virtual ~FederatedCredentialSource() = default;

    // Runs the given provider's sign-in; its result and errors pass on unchanged.
    [[nodiscard]] virtual QCoro::Task<AcquiredAuthenticationCredential> acquireCredential(
        FederatedAuthProvider provider, runtime::CallContext context) = 0;
};

class AppleTokenRevoking {
public:
    virtual ~AppleTokenRevoking() = default;

    // Revokes the Sign in with Apple tokens of `userID` with the code of a fresh Apple answer.
    [[nodiscard]] virtual QCoro::Task<void> revokeAppleToken(std::string authorizationCode,
                                                             std::string userID,
                                                             runtime::CallContext context) = 0;
};

}  // namespace quorla::app_logic
