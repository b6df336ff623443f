/*
 * Splits the authentication port between two owners: re-authentication is forwarded unchanged,
 * while signing out becomes the recovery's last recorded step.
 */
#include "AppComposition/AccountExit/AccountExitAuthentication.h"

#include <utility>

#include "AppComposition/AccountExit/AccountExitRecovery.h"

namespace quorla::app_composition {
namespace {

// Being a coroutine, it keeps an exception from the recovery in the task, to be thrown where the
// task is awaited and not where `signOut` is called.
QCoro::Task<void> finishAuthentication(std::shared_ptr<AccountExitRecovery> recovery) {
    recovery->finishAuthentication();
    co_return;
}

}  // namespace

AccountExitAuthentication::AccountExitAuthentication(
    std::shared_ptr<app_logic::AccountDeletionAuthPort> reauthentication,
    std::shared_ptr<AccountExitRecovery> recovery)
    : reauthentication_(std::move(reauthentication)), recovery_(std::move(recovery)) {}

QCoro::Task<app_logic::AccountDeletionReauthenticationResult>
AccountExitAuthentication::reauthenticate(runtime::CallContext context) {
    return reauthentication_->reauthenticate(std::move(context));
}

// The context is not used, so nothing the caller puts into it affects the final step.
QCoro::Task<void> AccountExitAuthentication::signOut(runtime::CallContext) {
    return finishAuthentication(recovery_);
}

}  // namespace quorla::app_composition
