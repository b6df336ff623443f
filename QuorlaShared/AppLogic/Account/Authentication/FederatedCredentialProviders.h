// The Apple and the Google sign-in served as one source chosen by provider.
#pragma once

#include <memory>

#include "AppLogic/Account/Authentication/CredentialPorts.h"

namespace quorla::app_logic {

struct FederatedCredentialProviders final : FederatedCredentialSource {
    FederatedCredentialProviders(std::shared_ptr<CredentialProvider> apple,
                                 std::shared_ptr<CredentialProvider> google)
        : apple(std::move(apple)), google(std::move(google)) {}

    // The chosen provider's credential; its errors pass on unchanged.
    QCoro::Task<AcquiredAuthenticationCredential> acquireCredential(
        FederatedAuthProvider provider, runtime::CallContext context) override;

    std::shared_ptr<CredentialProvider> apple;
    std::shared_ptr<CredentialProvider> google;
};

}  // namespace quorla::app_logic
