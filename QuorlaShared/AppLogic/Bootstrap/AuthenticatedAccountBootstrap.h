// Brings the account of a user who is already signed in to a usable state: the server's account
// bootstrap, then the local data with its initial sync.
#pragma once

#include <memory>
#include <string>

#include <QCoro/QCoroTask>

#include "AppLogic/Account/Authentication/AuthenticationAdapter.h"
#include "AppLogic/AccountData/AccountDataConnecting.h"
#include "AppLogic/Bootstrap/BootstrapResult.h"
#include "AppLogic/RPCPolicy/TaskAppRPC.h"
#include "RPCContract/Common/BootstrapLocale.h"
#include "Runtime/CallContext.h"

namespace quorla::app_logic {

// Main thread only; keeps nothing between calls, and a running `prepare` holds its own references
// to the ports. Without `accountData` a bootstrap ends after the server call.
class AuthenticatedAccountBootstrap {
public:
    AuthenticatedAccountBootstrap(std::shared_ptr<AuthenticationAdapter> authentication,
                                  std::shared_ptr<TaskAppRPC> rpc,
                                  std::shared_ptr<AccountDataConnecting> accountData);

    // `ready(userID)` once the server knows the account and its data is open and synchronised.
    // Never throws: a current user other than `userID`, before the server call (which is then not
    // made) or after it, is an authentication rejection; server failures fold by their reason and
    // data failures by their initial-sync code.
    [[nodiscard]] QCoro::Task<BootstrapResult> prepare(std::string userID,
                                                       rpc_contract::BootstrapLocale initialLocale,
                                                       runtime::CallContext context = {}) const;

private:
    std::shared_ptr<AuthenticationAdapter> authentication_;
    std::shared_ptr<TaskAppRPC> rpc_;
    std::shared_ptr<AccountDataConnecting> accountData_;
};

}  // namespace quorla::app_logic
