/*
 * Follows a notification in two steps: a coroutine that lets the open task detail finish before
 * the workspace changes, and a synchronous call that turns the route into navigator calls. Both
 * accept a navigator that is gone: the workspace is still selected, while navigation does nothing.
 */
#include "UI/Navigation/NotificationNavigationCoordinator.h"

#include <utility>
#include <variant>

namespace quorla::ui {
namespace {

// Takes copies, so the coordinator may be a temporary whose coroutine outlives it.
QCoro::Task<void> selectCoordinatedWorkspace(
    QPointer<AppNavigator> navigator,
    std::function<QCoro::Task<void>(std::string)> selectWorkspaceAction, std::string workspaceId) {
    if (navigator) {
        co_await navigator->finishTaskDetailBeforeChangingWorkspace();
    }
    co_await selectWorkspaceAction(std::move(workspaceId));
}

}  // namespace

QCoro::Task<void> NotificationNavigationCoordinator::selectWorkspace(
    std::string workspaceId) const {
    // The members are copied into the coroutine's parameters here, so nothing of this object is
    // read after the first suspension.
    return selectCoordinatedWorkspace(navigator, selectWorkspaceAction, std::move(workspaceId));
}

void NotificationNavigationCoordinator::navigate(const app_logic::Route& route) const {
    if (!navigator) {
        return;
    }
    if (const auto* task = std::get_if<app_logic::TaskRoute>(&route)) {
        app_logic::TaskListRoute taskList{.workspaceId = task->workspaceId};
        if (task->listId) {
            taskList.selection = app_logic::TaskListRoute::List{*task->listId};
        }
        navigator->showTaskList(taskList);
    }
    navigator->navigate(route);
}

}  // namespace quorla::ui
