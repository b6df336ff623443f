// A row's own menu: one assignee toggled, a move to another list, the deletion; and the task a row
// shows.
#include <algorithm>
#include <utility>

#include <QPointer>

#include "AppComposition/AccountData/AccountDataStore.h"
#include "AppComposition/TaskList/Store/TaskListNoticeKeys.h"
#include "AppComposition/TaskList/Store/TaskListStore.h"
#include "AppLogic/AccountData/AccountDataController.h"
#include "AppLogic/TaskList/TaskListReorderLogic.h"
#include "AppLogic/TaskList/TaskRowMenuLogic.h"

namespace quorla::app_composition {

// Builds a candidate list from the workspace members, lets TaskRowMenuLogic toggle one of them,
// and writes the whole resulting assignee list through saveReported. The strings come by value
// because the coroutine may outlive the caller's own copies.
QCoro::Task<void> TaskListStore::toggleAssignee(std::string taskID, std::string userID) {
    // The store can be destroyed while the coroutine is suspended, so this pointer is tested after
    // the await, before any member is touched.
    const QPointer self(this);
    auto resolving = resolveRowTask(std::move(taskID));
    const auto task = co_await std::move(resolving);
    if (!self) {
        co_return;
    }
    const auto* state = ready();
    const auto isMember = [state](const domain::UserId& user) {
        return std::ranges::any_of(
            state->workspace.memberships,
            [&user](const domain::Membership& membership) { return membership.userId == user; });
    };
    const domain::UserId toggledUser{userID};
    // The order of these tests matters: isMember reads through state, so the null test must come
    // before it. Someone outside the workspace cannot be toggled, even if the task still lists
    // them.
    if (!task || state == nullptr || !isMember(toggledUser)) {
        raiseNotice(TaskListNoticeKeys::kAssigneeFailed);
        co_return;
    }
    std::vector<app_logic::TaskRowAssigneeCandidate> candidates;
    for (const domain::Membership& membership : state->workspace.memberships) {
        // With members A and B and a task assigned to A and a departed X, A enters as selected, B
        // as unselected and X not at all; the copy_if below puts X back at the end.
        candidates.push_back(
            {.displayName = membership.profile.displayName,
             .id = membership.userId,
             .isCurrentUser = membership.userId == state->user.id,
             .selected = std::ranges::find(task->assigneeUserIds, membership.userId) !=
                         task->assigneeUserIds.end()});
    }
    auto assignees = app_logic::TaskRowMenuLogic::toggleAssignee(candidates, userID);
    if (!assignees) {
        raiseNotice(TaskListNoticeKeys::kAssigneeFailed);
        co_return;
    }
    // Assignees who left the workspace stay, after the members.
    std::ranges::copy_if(task->assigneeUserIds, std::back_inserter(*assignees),
                         [&isMember](const domain::UserId& user) { return !isMember(user); });
    // The closure owns copies of the task and the list, so it refers to nothing in this
    // coroutine's frame.
    TaskWriteBody assign = [task = *task,
                            members = std::move(*assignees)](app_logic::TaskActions actions) {
        return actions.updateAssignees(task, members);
    };
    auto saving = saveReported(std::move(assign), app_logic::ProductTaskAction::updated,
                               TaskListNoticeKeys::kAssigneeFailed);
    co_await std::move(saving);
}

// Places the task at the end of another list, which first takes a read of that list to find its
// last task. A missing task, the list it is already in or an unknown target ends quietly; a failed
// read or a changed workspace is reported as a failed move.
QCoro::Task<void> TaskListStore::moveToList(std::string taskID, std::string listID) {
    const QPointer self(this);
    auto resolving = resolveRowTask(std::move(taskID));
    const auto task = co_await std::move(resolving);
    if (!self || !task) {
        co_return;
    }
    const domain::ListId targetID{listID};
    const auto* state = ready();
    if (state == nullptr || task->listId == targetID) {
        co_return;
    }
    const auto target = std::ranges::find_if(
        state->lists, [&targetID](const domain::List& list) { return list.id == targetID; });
    if (target == state->lists.end()) {
        co_return;
    }
    // Copied out before the read, because state and target point into account state that may
    // change while this coroutine waits.
    const domain::WorkspaceId targetWorkspaceID = target->workspaceId;
    const auto controller = accountData_->controller();
    auto reading = controller->readListTasks(targetID);
    auto read = co_await std::move(reading);
    if (!self) {
        co_return;
    }
    if (!read) {
        reportOutcome(false, app_logic::ProductTaskAction::updated,
                      TaskListNoticeKeys::kMoveFailed);
        co_return;
    }
    // The workspace may have been switched during the read, and a placement worked out for the old
    // one must not be written.
    const auto* now = ready();
    if (now == nullptr || now->workspace.id != targetWorkspaceID) {
        raiseNotice(TaskListNoticeKeys::kMoveFailed);
        co_return;
    }
    // The moved task itself must go too, or it could end up as its own previous neighbour.
    std::erase_if(*read, [&](const domain::Task& other) {
        return other.id == task->id || other.workspaceId != now->workspace.id ||
               other.listId != targetID;
    });
    // If a and then b remain in order, previousTask becomes b; if nothing remains, the placement
    // has no neighbour on either side.
    const auto ordered = app_logic::TaskListReorderLogic::ordered(std::move(*read));
    // After every task of the target list.
    app_logic::TaskMovePlacement placement{
        .listId = targetID,
        .nextTask = std::nullopt,
        .previousTask = ordered.empty() ? std::nullopt : std::optional(ordered.back())};
    TaskWriteBody move = [task = *task,
                          placement = std::move(placement)](app_logic::TaskActions actions) {
        return actions.move(task, placement);
    };
    auto saving = saveReported(std::move(move), app_logic::ProductTaskAction::updated,
                               TaskListNoticeKeys::kMoveFailed);
    co_await std::move(saving);
}

QCoro::Task<void> TaskListStore::deleteTask(std::string taskID) {
    const QPointer self(this);
    auto resolving = resolveRowTask(std::move(taskID));
    const auto task = co_await std::move(resolving);
    if (!self || !task) {
        co_return;
    }
    std::function<QCoro::Task<app_logic::AccountActionResult<void>>(app_logic::TaskActions)>
        remove = [task = *task](app_logic::TaskActions actions) { return actions.remove(task); };
    const auto controller = accountData_->controller();
    auto deleting = controller->performTaskAction<void>(std::move(remove));
    const auto deleted = co_await std::move(deleting);
    // A destroyed store only loses the report here; the delete action has already been awaited.
    if (self) {
        reportOutcome(deleted.has_value(), app_logic::ProductTaskAction::deleted,
                      TaskListNoticeKeys::kDeleteFailed);
    }
}

// A copy held in a completing map wins over findTask. Today's map is searched first, so an ID held
// in both yields Today's copy.
std::optional<domain::Task> TaskListStore::presentationTask(const std::string& taskID) const {
    const domain::TaskId id{taskID};
    // Through the getters, so a view that reads this is told of their changes.
    for (const auto* held : {&completingTodayTasks(), &completingListTasks()}) {
        if (const auto found = held->find(id); found != held->end()) {
            return found->second.task;
        }
    }
    return findTask(taskID);
}

}  // namespace quorla::app_composition
