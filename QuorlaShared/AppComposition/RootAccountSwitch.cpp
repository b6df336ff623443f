/*
 * Finishes an account switch in a free coroutine that checks the current user again after its one
 * suspension.
 */
#include "AppComposition/RootAccountSwitch.h"

#include <utility>

#include "AppLogic/AccountData/AccountDataController.h"

namespace quorla::app_composition {
namespace {

// Both parameters are by value and so live in the coroutine frame; `handoff` returns the task
// without awaiting it.
QCoro::Task<void> handOff(RootAccountSwitch accountSwitch,
                          app_logic::FederatedAccountSession session) {
    if (accountSwitch.currentUserID() != session.userID) {
        co_return;
    }
    if (accountSwitch.bootstrap) {
        accountSwitch.bootstrap->stop();
    }
    auto disconnecting = accountSwitch.accountData->disconnect();
    co_await std::move(disconnecting);
    // The user may have changed or signed out during the disconnect; the new context must not be
    // reset.
    if (accountSwitch.currentUserID() != session.userID) {
        co_return;
    }
    // Tested again because the store may have been destroyed during the wait.
    if (accountSwitch.bootstrap) {
        accountSwitch.bootstrap->reset();
    }
    accountSwitch.showTaskList();
}

}  // namespace

QCoro::Task<void> RootAccountSwitch::handoff(app_logic::FederatedAccountSession session) const {
    return handOff(*this, std::move(session));
}

}  // namespace quorla::app_composition
