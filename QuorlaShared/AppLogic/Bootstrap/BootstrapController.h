// The authoritative bootstrap: signs in (anonymously only when nobody is signed in), then
// bootstraps and opens that user's account.
#pragma once

#include <memory>

#include "AppLogic/Account/Authentication/AuthenticationAdapter.h"
#include "AppLogic/AccountData/AccountDataConnecting.h"
#include "AppLogic/Bootstrap/BootstrapProbing.h"
#include "AppLogic/RPCPolicy/TaskAppRPC.h"

namespace quorla::app_logic {

// Main thread only; keeps nothing between probes, which are independent: whoever drives
// overlapping probes drops late results itself. Without `accountData` a probe ends after the
// server call.
class BootstrapController final : public BootstrapProbing {
public:
    BootstrapController(std::shared_ptr<AuthenticationAdapter> authentication,
                        std::shared_ptr<TaskAppRPC> rpc,
                        std::shared_ptr<AccountDataConnecting> accountData);

    // A failed sign-in ends the probe (offline retryable, configuration failed, anything else an
    // unavailable authentication); otherwise the signed-in user's AuthenticatedAccountBootstrap.
    QCoro::Task<BootstrapResult> probe(rpc_contract::BootstrapLocale initialLocale,
                                       runtime::CallContext context) override;

private:
    std::shared_ptr<AuthenticationAdapter> authentication_;
    std::shared_ptr<TaskAppRPC> rpc_;
    std::shared_ptr<AccountDataConnecting> accountData_;
};

}  // namespace quorla::app_logic
