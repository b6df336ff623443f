/*
 * Builds a task's row menu as plain values and runs the chosen entry against the store later.
 * `rootTaskRowMenu` takes a snapshot of the task, members and lists; `actions` turns the menu
 * logic's items into screen actions, going one level down for the two submenus. Nothing is
 * resolved while building: each action keeps its stage and key, and on being chosen has them
 * resolved into a selection that `run` dispatches. The labels and marks thus show the moment of
 * building, while the operation meets the store as it is when it runs.
 */
#include "Quorla/Root/TaskList/RootTaskRowMenu.h"

#include <algorithm>
#include <optional>
#include <utility>
#include <variant>

#include <QPointer>

#include "AppComposition/TaskList/Store/TaskListStore.h"
#include "AppLogic/TaskList/TaskRowMenuLogic.h"
#include "Quorla/Root/TaskList/RootTaskListStoreTask.h"

namespace quorla::app {
namespace {

using app_composition::TaskListStore;
using app_logic::TaskRowMenuSelection;
using app_logic::TaskRowMenuStage;

// Runs one resolved selection against the store, in a task of its own.
void run(const QPointer<TaskListStore>& store, const std::string& taskID,
         const TaskRowMenuSelection& selection, const std::function<void()>& onInviteMembers) {
    using Selection = TaskRowMenuSelection;
    // Handled before the store is touched, so an invitation works even when the store has gone. It
    // is also called directly, not in a later loop turn.
    if (std::holds_alternative<Selection::InviteMembers>(selection.value)) {
        if (onInviteMembers) {
            onInviteMembers();
        }
        return;
    }
    // The screen opens the stages as submenus, and asks before a deletion, which it hands to
    // `onDelete`: their entries run nothing.
    if (std::holds_alternative<Selection::OpenAssignees>(selection.value) ||
        std::holds_alternative<Selection::OpenMoveToList>(selection.value) ||
        std::holds_alternative<Selection::Delete>(selection.value)) {
        return;
    }
    // Task identifier and selection are captured by copy: the operation starts after this function
    // has returned, when the references it was given may no longer hold.
    startOnStore(store, [taskID, selection](TaskListStore& held) -> QCoro::Task<void> {
        if (const auto* assignee = std::get_if<Selection::ToggleAssignee>(&selection.value)) {
            co_await held.toggleAssignee(taskID, assignee->userId);
        } else if (const auto* move = std::get_if<Selection::MoveToList>(&selection.value)) {
            co_await held.moveToList(taskID, move->listId);
        } else if (std::holds_alternative<Selection::DueToday>(selection.value)) {
            co_await held.quickDue(taskID, app_logic::QuickDueDay::today);
        } else if (std::holds_alternative<Selection::DueTomorrow>(selection.value)) {
            co_await held.quickDue(taskID, app_logic::QuickDueDay::tomorrow);
        } else if (std::holds_alternative<Selection::ClearDue>(selection.value)) {
            co_await held.clearDue(taskID);
        }
    });
}

// What one menu is built from, shared by the root stage and its submenus. The store is held weakly
// because the actions made from it may outlive the store.
struct MenuSource {
    app_logic::TaskRowMenuTask task;
    app_logic::TaskRowMenuContext context;
    QPointer<TaskListStore> store;
    std::string taskID;
    std::function<void()> onInviteMembers;
};

// Calls itself only from the root stage, so the nesting ends after one level: root, then assignees
// or lists.
std::vector<ui::TaskListMenuAction> actions(const MenuSource& source, TaskRowMenuStage stage) {
    std::vector<ui::TaskListMenuAction> made;
    for (app_logic::TaskRowMenuItem& item :
         app_logic::TaskRowMenuLogic::build(stage, source.task, source.context).items) {
        // The key is copied, not moved like the label, because the submenu checks and the
        // `perform` closure below still read it.
        ui::TaskListMenuAction action{.id = item.key,
                                      .label = std::move(item.label),
                                      .destructive = item.destructive,
                                      .children = {},
                                      .perform = {}};
        // The stage is checked along with the key, so an entry of a submenu that happened to have
        // the same key would not open another level.
        if (stage == TaskRowMenuStage::root && item.key == "assignees") {
            action.children = actions(source, TaskRowMenuStage::assignees);
        } else if (stage == TaskRowMenuStage::root && item.key == "move-to-list") {
            action.children = actions(source, TaskRowMenuStage::moveToList);
        }
        // Captures values only and no part of `source`, which is a local of `rootTaskRowMenu` and
        // gone by the time an entry is chosen.
        action.perform = [store = source.store, taskID = source.taskID, stage, key = item.key,
                          onInviteMembers = source.onInviteMembers] {
            // A key that resolves to no selection runs nothing.
            if (const auto selection = app_logic::TaskRowMenuLogic::resolveSelection(stage, key)) {
                run(store, taskID, *selection, onInviteMembers);
            }
        };
        made.push_back(std::move(action));
    }
    return made;
}

}  // namespace

std::vector<ui::TaskListMenuAction> rootTaskRowMenu(TaskListStore& store, const std::string& taskID,
                                                    const app_logic::TranslateFunction& translate,
                                                    const std::function<void()>& onInviteMembers) {
    const std::optional<domain::Task> task = store.presentationTask(taskID);
    const local_db::LocalReadyTaskListState* ready = store.ready();
    if (!task || ready == nullptr) {
        return {};
    }
    // The candidates and lists start empty and are filled below, before `actions` reads them.
    MenuSource source{.task = {.assigneeCandidates = {},
                               .due = task->due,
                               .listId = task->listId.value,
                               .recurrence = task->recurrence,
                               .title = task->title.value},
                      .context = {.lists = {}, .translate = translate},
                      .store = QPointer(&store),
                      .taskID = taskID,
                      .onInviteMembers = onInviteMembers};
    // Every member becomes a candidate, marked when assigned. With members A (the current user)
    // and B and a task assigned to B, A gets `isCurrentUser` without `selected`, and B the
    // reverse. An assignee who is not a member gets no entry.
    for (const domain::Membership& membership : ready->workspace.memberships) {
        source.task.assigneeCandidates.push_back(
            {.displayName = membership.profile.displayName,
             .id = membership.userId,
             .isCurrentUser = membership.userId == ready->user.id,
             .selected = std::ranges::find(task->assigneeUserIds, membership.userId) !=
                         task->assigneeUserIds.end()});
    }
    // No list is filtered out here, not even the task's own; the menu logic has the task's
    // `listId` to tell it apart.
    for (const domain::List& list : store.availableLists()) {
        source.context.lists.push_back({.id = list.id.value, .name = list.name.value});
    }
    return actions(source, TaskRowMenuStage::root);
}

}  // namespace quorla::app
