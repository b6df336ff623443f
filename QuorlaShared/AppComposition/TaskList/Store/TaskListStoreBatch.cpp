// The batch selection: its tasks kept current, and the assignees of all of them set at once.
#include <algorithm>
#include <utility>

#include <QPointer>

#include "AppComposition/AccountData/AccountDataStore.h"
#include "AppComposition/TaskList/Store/TaskListNoticeKeys.h"
#include "AppComposition/TaskList/Store/TaskListStore.h"
#include "AppLogic/AccountData/AccountDataController.h"
#include "AppLogic/LocalRepository/ReactiveQueryRead.h"
#include "AppLogic/TaskList/TaskListSelectionLogic.h"

namespace quorla::app_composition {

// An unknown ID is turned away before endBatchSelection runs, so a failed start leaves a running
// batch as it was. The order after that matters: the old batch ends, the composer loses focus, the
// new selection is written, and only then is the task followed.
void TaskListStore::beginBatchSelection(const std::string& taskID) {
    if (savingBatchAssignees_) {
        return;
    }
    auto task = findTask(taskID);
    if (!task) {
        return;
    }
    endBatchSelection();
    changeComposerFocus(false);
    // Also while a submission runs, which the edit leaves alone.
    editComposerDraft(
        [](app_logic::TaskListComposerDraft& draft) { draft.state.isFocused = false; });
    // Written before the task is followed, because receiveBatchTask drops results for a task that
    // is not in selectedTaskIDs.
    write(batchSelection_, app_logic::TaskListSelectionLogic::begin(task->id),
          &TaskListStore::batchSelectionChanged);
    followBatchTask(std::move(*task));
}

void TaskListStore::toggleBatchSelection(const std::string& taskID) {
    if (!batchSelection_.isSelecting || savingBatchAssignees_) {
        return;
    }
    auto task = findTask(taskID);
    if (!task) {
        return;
    }
    // The logic decides whether the task joins or leaves. The check below reads the selection just
    // written: if it contains the ID, the task was added and is followed; if not, its subscription
    // and its copy go.
    write(batchSelection_, app_logic::TaskListSelectionLogic::toggle(task->id, batchSelection_),
          &TaskListStore::batchSelectionChanged);
    if (batchSelection_.selectedTaskIDs.contains(task->id)) {
        followBatchTask(std::move(*task));
        return;
    }
    // The ID has already left the selection here, so a result that still arrives for it fails the
    // check in receiveBatchTask and cannot put the copy back.
    stopBatchTask(task->id);
    auto selected = batchSelectedTasks_;
    selected.erase(task->id);
    write(batchSelectedTasks_, std::move(selected), &TaskListStore::batchSelectedTasksChanged);
}

// Stores the given copy at once, so batchAssigneeTasks finds the task before the subscription has
// delivered anything. Without a ready account or a query the copy stays, but no subscription keeps
// it current.
void TaskListStore::followBatchTask(domain::Task task) {
    // Copied before the task is moved into the map, since the move takes the ID inside it along.
    const domain::TaskId taskID = task.id;
    auto selected = batchSelectedTasks_;
    selected.insert_or_assign(taskID, std::move(task));
    write(batchSelectedTasks_, std::move(selected), &TaskListStore::batchSelectedTasksChanged);
    const auto* state = ready();
    if (state == nullptr) {
        return;
    }
    auto query = accountData_->controller()->observeTask(taskID);
    if (!query) {
        return;
    }
    // An earlier subscription for the same task is cancelled before its map entry is overwritten;
    // otherwise it would be replaced without its cancel() being called.
    stopBatchTask(taskID);
    // The callback keeps the user and workspace IDs of this moment, so receiveBatchTask can tell a
    // result of an earlier account from a current one. The QPointer turns null when the store is
    // destroyed.
    batchTaskSubscriptions_[taskID] = TaskListSelectedTaskSubscription::start(
        std::move(*query),
        [store = QPointer(this), userID = state->user.id, workspaceID = state->workspace.id,
         taskID](std::optional<domain::Task> latest) {
            if (store) {
                store->receiveBatchTask(std::move(latest), taskID, userID, workspaceID);
            }
        });
}

// Takes a result only if user and workspace are still those the subscription started with and the
// task is still selected. A present task replaces the held copy; an empty result removes the copy,
// the selection entry and the subscription.
void TaskListStore::receiveBatchTask(std::optional<domain::Task> latest,
                                     const domain::TaskId& taskID, const domain::UserId& userID,
                                     const domain::WorkspaceId& workspaceID) {
    const auto* state = ready();
    if (state == nullptr || state->user.id != userID || state->workspace.id != workspaceID ||
        !batchSelection_.selectedTaskIDs.contains(taskID)) {
        return;
    }
    auto selected = batchSelectedTasks_;
    if (latest) {
        selected.insert_or_assign(taskID, std::move(*latest));
    } else {
        selected.erase(taskID);
    }
    write(batchSelectedTasks_, std::move(selected), &TaskListStore::batchSelectedTasksChanged);
    // Still true after the move above: moving the contained task out does not empty the optional.
    if (latest) {
        return;
    }
    // The task is gone: it leaves the selection, which keeps selecting.
    auto remaining = batchSelection_.selectedTaskIDs;
    // With A and B selected and A gone, `remaining` is {B}, which is passed to retainAvailable as
    // the IDs still available.
    remaining.erase(taskID);
    write(batchSelection_,
          app_logic::TaskListSelectionLogic::retainAvailable(remaining, batchSelection_),
          &TaskListStore::batchSelectionChanged);
    // Comes last, as taskID refers to the value held by the subscription's own callback.
    stopBatchTask(taskID);
}

void TaskListStore::stopBatchTask(const domain::TaskId& taskID) {
    if (const auto found = batchTaskSubscriptions_.find(taskID);
        found != batchTaskSubscriptions_.end()) {
        // Moved to a local and erased from the map before cancel(), so the map no longer lists the
        // subscription while it is cancelled and the object lives until the call returns. An ID
        // without an entry does nothing.
        const auto subscription = std::move(found->second);
        batchTaskSubscriptions_.erase(found);
        subscription->cancel();
    }
}

std::vector<app_logic::BatchAssigneeSelectionTask> TaskListStore::batchAssigneeTasks() const {
    std::vector<std::string> taskIDs;
    for (const domain::TaskId& taskID : batchSelection_.selectedTaskIDs) {
        taskIDs.push_back(taskID.value);
    }
    // Byte order of the identifiers (std::string compares as unsigned bytes), not the rows'.
    std::ranges::sort(taskIDs);
    std::vector<app_logic::BatchAssigneeSelectionTask> tasks;
    for (std::string& taskID : taskIDs) {
        // A selected task without a held copy is left out, so the result can be shorter than the
        // selection: three selected with one copy missing gives two. This happens between the two
        // writes in receiveBatchTask, where the copy goes before the selection entry.
        const auto found = batchSelectedTasks_.find(domain::TaskId{taskID});
        if (found == batchSelectedTasks_.end()) {
            continue;
        }
        // The lookup used its own copy of the string, so the original can be moved here.
        tasks.push_back(app_logic::BatchAssigneeSelectionTask{
            .id = std::move(taskID),
            .title = found->second.title.value,
            .assigneeUserIds = found->second.assigneeUserIds});
    }
    return tasks;
}

// Works through the results one at a time: reads the task afresh, compares assignees and writes
// only on a difference. A failed task raises a notice and the loop goes on; a changed account ends
// the loop. The results are taken by value so that they live across the suspensions.
QCoro::Task<void> TaskListStore::applyBatchAssignees(
    std::vector<app_logic::BatchAssigneeSelectionResult> results) {
    const auto* state = ready();
    if (!batchSelection_.isSelecting || savingBatchAssignees_ || state == nullptr) {
        co_return;
    }
    // Fixed before the first suspension, so every task is judged against the account and selection
    // the save began with.
    const domain::UserId userID = state->user.id;
    const domain::WorkspaceId workspaceID = state->workspace.id;
    const auto selected = batchSelection_.selectedTaskIDs;
    const auto controller = accountData_->controller();
    const QPointer self(this);
    // Also false when the store is destroyed or no account is ready.
    const auto sameAccount = [&self, &userID, &workspaceID] {
        const auto* now = self ? self->ready() : nullptr;
        return now != nullptr && now->user.id == userID && now->workspace.id == workspaceID;
    };
    // Set before the first co_await: while it is true, starting or toggling a selection and a
    // second save all return at once.
    write(savingBatchAssignees_, true, &TaskListStore::savingBatchAssigneesChanged);

    for (const app_logic::BatchAssigneeSelectionResult& result : results) {
        const domain::TaskId taskID{result.taskID};
        if (!selected.contains(taskID)) {
            continue;
        }
        if (!sameAccount()) {
            break;
        }
        auto query = controller->observeTask(taskID);
        if (!query) {
            raiseNotice(TaskListNoticeKeys::kAssigneeFailed);
            continue;
        }
        auto reading = app_logic::read(std::move(*query));
        auto read = co_await std::move(reading);
        // Checked after each co_await before a member is touched. A destroyed store has no flag to
        // reset and no batch to end.
        if (!self) {
            co_return;
        }
        // A read error, a missing task and a task of another workspace all count as a failed
        // assignment.
        if (!read || !*read || (*read)->workspaceId != workspaceID) {
            raiseNotice(TaskListNoticeKeys::kAssigneeFailed);
            continue;
        }
        // Asked again because the account may have changed while the read was suspended.
        if (!sameAccount()) {
            break;
        }
        domain::Task task = std::move(**read);
        // Position by position: the same members in another order are a change.
        if (task.assigneeUserIds == result.assigneeUserIds) {
            continue;
        }
        // Owns the task just read and the new assignees, so the action does not depend on locals
        // of this loop.
        TaskWriteBody assign = [task = std::move(task), assignees = result.assigneeUserIds](
                                   app_logic::TaskActions actions) {
            return actions.updateAssignees(task, assignees);
        };
        auto assigning = controller->performTaskAction<domain::Task>(std::move(assign));
        const auto assigned = co_await std::move(assigning);
        if (!self) {
            co_return;
        }
        reportOutcome(assigned.has_value(), app_logic::ProductTaskAction::updated,
                      TaskListNoticeKeys::kAssigneeFailed);
    }
    // Saving ends first: the batch cannot end while it is saved.
    write(savingBatchAssignees_, false, &TaskListStore::savingBatchAssigneesChanged);
    // A break for a changed account arrives here too, so the batch also ends when only some of its
    // tasks were written.
    endBatchSelection();
}

}  // namespace quorla::app_composition
