// The navigation half of routing a tapped notification: the notification store selects the
// notification's workspace and then navigates through these two functions.
#pragma once

#include <functional>
#include <string>

#include <QPointer>

#include <QCoro/QCoroTask>

#include "AppLogic/Navigation/Route.h"
#include "UI/Navigation/AppNavigator.h"

namespace quorla::ui {

struct NotificationNavigationCoordinator {
    QPointer<AppNavigator> navigator;
    // Makes the workspace the current one.
    std::function<QCoro::Task<void>(std::string workspaceId)> selectWorkspaceAction;

    // Changes the workspace only after the open task detail has finished editing and has been
    // left, and after every earlier lifecycle step.
    [[nodiscard]] QCoro::Task<void> selectWorkspace(std::string workspaceId) const;
    // A task route first shows its list (the workspace's first list when it names none), which
    // closes an open detail, then opens the task; every other route is navigated to as it is.
    void navigate(const app_logic::Route& route) const;
};

}  // namespace quorla::ui
