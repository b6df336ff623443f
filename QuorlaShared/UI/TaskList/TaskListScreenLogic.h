// The task list screen's rules for a row's menus, Qt-free: the entries both menus show, what
// choosing one does, and on which row the menu dialog is up.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "UI/TaskList/TaskListScreenValues.h"
#include "UI/TaskList/TaskListTab.h"

namespace quorla::ui::TaskListScreenLogic {

// The host's menu of a task.
using TaskListMenu = std::function<std::vector<TaskListMenuAction>(const std::string& taskID)>;

// The entries of task `taskID`'s menus: none while selecting, else the host's `menu` (asked
// every time; none without one), with `select` (given exactly while batch selection is offered)
// before the first "delete", or last when there is none.
[[nodiscard]] std::vector<TaskListMenuAction> menuActions(
    const std::string& taskID, bool selecting, const TaskListMenu& menu,
    const std::optional<TaskListMenuAction>& select);

// What choosing an entry does, in this order.
struct EntrySteps {
    // "invite-members" with a share anchor: it takes the row's place first.
    bool capturesShareAnchor = false;
    // "delete": the deletion waits for its confirmation; its `perform` never runs.
    bool confirmsDeletion = false;
    bool performs = false;
    // A dialog's submenu: it opens once the dialog has closed.
    bool opensSubmenu = false;

    bool operator==(const EntrySteps&) const = default;
};

// An entry chosen in a row's context menu.
[[nodiscard]] EntrySteps performEntry(const TaskListMenuAction& entry, bool hasShareAnchor);
// An entry chosen in a row's menu dialog: one with children opens them next, any other as
// `performEntry`.
[[nodiscard]] EntrySteps dialogEntry(const TaskListMenuAction& entry, bool hasShareAnchor);

// Whether the menu dialog is up on the row of `rowTaskID` in `rowTab`: presented, for that task,
// opened from that tab (no tab matches no row).
[[nodiscard]] bool rowMenuPresented(bool menuPresented,
                                    const std::optional<std::string>& menuTaskID,
                                    const std::optional<TaskListTab>& menuTab,
                                    const std::string& rowTaskID, const TaskListTab& rowTab);
// `menuPresented` after that row writes `value`: false from the dialog's own row closes it (even
// while it is not up); true, or a write from another row, changes nothing.
[[nodiscard]] bool menuPresentedAfterRowWrite(bool menuPresented,
                                              const std::optional<std::string>& menuTaskID,
                                              const std::optional<TaskListTab>& menuTab,
                                              const std::string& rowTaskID,
                                              const TaskListTab& rowTab, bool value);

}  // namespace quorla::ui::TaskListScreenLogic
