/*
 * Rules as plain functions: the result depends on the arguments and the menu the host supplies,
 * and nothing is kept between calls. A caller gets the entries from `menuActions`, passes the
 * chosen one to `performEntry` or `dialogEntry`, and carries out the steps that come back. Showing
 * and closing the dialog share one test of task and tab, so they agree on which row owns it.
 */
#include "UI/TaskList/TaskListScreenLogic.h"

#include <algorithm>

namespace quorla::ui::TaskListScreenLogic {

namespace {

bool opensOnRow(const std::optional<std::string>& menuTaskID,
                const std::optional<TaskListTab>& menuTab, const std::string& rowTaskID,
                const TaskListTab& rowTab) {
    // An empty optional never equals a plain value, so neither needs a check of its own first.
    return menuTaskID == rowTaskID && menuTab == rowTab;
}

}  // namespace

std::vector<TaskListMenuAction> menuActions(const std::string& taskID, bool selecting,
                                            const TaskListMenu& menu,
                                            const std::optional<TaskListMenuAction>& select) {
    if (selecting) {
        return {};
    }
    std::vector<TaskListMenuAction> actions =
        menu ? menu(taskID) : std::vector<TaskListMenuAction>{};
    if (select) {
        // Without a "delete" the search gives the end, where inserting appends: [open, delete]
        // becomes [open, select, delete], and [open] becomes [open, select].
        const auto firstDelete = std::ranges::find(actions, "delete", &TaskListMenuAction::id);
        actions.insert(firstDelete, *select);
    }
    return actions;
}

EntrySteps performEntry(const TaskListMenuAction& entry, bool hasShareAnchor) {
    if (entry.id == "delete") {
        return {.confirmsDeletion = true};
    }
    return {.capturesShareAnchor = entry.id == "invite-members" && hasShareAnchor,
            .performs = true};
}

EntrySteps dialogEntry(const TaskListMenuAction& entry, bool hasShareAnchor) {
    // Tested before the id, so an entry with children opens them even when its id is "delete".
    if (entry.isSubmenu()) {
        return {.opensSubmenu = true};
    }
    return performEntry(entry, hasShareAnchor);
}

bool rowMenuPresented(bool menuPresented, const std::optional<std::string>& menuTaskID,
                      const std::optional<TaskListTab>& menuTab, const std::string& rowTaskID,
                      const TaskListTab& rowTab) {
    return menuPresented && opensOnRow(menuTaskID, menuTab, rowTaskID, rowTab);
}

bool menuPresentedAfterRowWrite(bool menuPresented, const std::optional<std::string>& menuTaskID,
                                const std::optional<TaskListTab>& menuTab,
                                const std::string& rowTaskID, const TaskListTab& rowTab,
                                bool value) {
    if (!value && opensOnRow(menuTaskID, menuTab, rowTaskID, rowTab)) {
        return false;
    }
    return menuPresented;
}

}  // namespace quorla::ui::TaskListScreenLogic
