// How the application finishes a switch to another existing account.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include <QCoro/QCoroTask>
#include <QPointer>

#include "AppComposition/BootstrapStore.h"
#include "AppLogic/Account/Link/FederatedAccountLink.h"

namespace quorla::app_logic {
class AccountDataController;
}  // namespace quorla::app_logic

namespace quorla::app_composition {

// Main thread only; a copy may go while its hand-off runs.
struct RootAccountSwitch {
    std::shared_ptr<app_logic::AccountDataController> accountData;
    QPointer<BootstrapStore> bootstrap;
    std::function<void()> showTaskList;
    std::function<std::optional<std::string>()> currentUserID;

    // Only while the session's user is the current one, before and after the old account data
    // is disconnected: drops a running bootstrap, disconnects, shows loading again and returns to
    // the task list. For another user it does nothing at all.
    QCoro::Task<void> handoff(app_logic::FederatedAccountSession session) const;
};

}  // namespace quorla::app_composition
