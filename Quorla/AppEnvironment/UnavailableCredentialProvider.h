// The credential provider of a sign-in the process cannot offer.
#pragma once

#include "AppLogic/Account/Authentication/CredentialPorts.h"

namespace quorla::app {

// Every sign-in fails with AuthAdapterError::configuration, before anything is shown.
class UnavailableCredentialProvider final : public app_logic::CredentialProvider {
public:
    QCoro::Task<app_logic::AcquiredAuthenticationCredential> acquireCredential(
        runtime::CallContext context) override;
};

}  // namespace quorla::app
