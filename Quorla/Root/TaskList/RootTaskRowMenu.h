// The host's row menu of a task, the screen's `menu` input: the menu logic's items for the task
// as the store presents it, with the assignee and move-to-list stages as submenus, each item
// running its one store operation ("delete" none: the screen confirms it and calls `onDelete`).
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "AppLogic/TaskList/TranslateFunction.h"
#include "UI/TaskList/TaskListScreenValues.h"

namespace quorla::app_composition {
class TaskListStore;
}

namespace quorla::app {

// Empty for a task the store no longer presents or without a ready state. An item's `perform`
// starts its operation in a task of its own (failures are the store's notices); "invite-members"
// calls `onInviteMembers` only. Items hold the store weakly: one chosen after it went does nothing.
[[nodiscard]] std::vector<ui::TaskListMenuAction> rootTaskRowMenu(
    app_composition::TaskListStore& store, const std::string& taskID,
    const app_logic::TranslateFunction& translate, const std::function<void()>& onInviteMembers);

}  // namespace quorla::app
