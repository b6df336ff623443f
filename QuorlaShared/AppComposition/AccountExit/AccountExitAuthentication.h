// The authentication port of the sign-out and account-deletion controllers: their sign-out step is
// the account exit's final step.
#pragma once

#include <memory>

#include "AppLogic/Account/Deletion/AccountDeletionPorts.h"
#include "AppLogic/Account/SignOut/SignOutPorts.h"

namespace quorla::app_composition {

class AccountExitRecovery;

// Re-authentication is `reauthentication`'s; signing out runs the recovery's
// `finishAuthentication()` and passes its error on.
class AccountExitAuthentication final : public app_logic::AccountDeletionAuthPort,
                                        public app_logic::SignOutAuthPort {
public:
    AccountExitAuthentication(std::shared_ptr<app_logic::AccountDeletionAuthPort> reauthentication,
                              std::shared_ptr<AccountExitRecovery> recovery);

    QCoro::Task<app_logic::AccountDeletionReauthenticationResult> reauthenticate(
        runtime::CallContext context) override;
    QCoro::Task<void> signOut(runtime::CallContext context) override;

private:
    std::shared_ptr<app_logic::AccountDeletionAuthPort> reauthentication_;
    std::shared_ptr<AccountExitRecovery> recovery_;
};

}  // namespace quorla::app_composition
