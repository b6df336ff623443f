// Status, pin, deletion, leaving and returning.
#include <utility>

#include "AppComposition/AccountData/AccountDataStore.h"
#include "AppComposition/TaskDetail/TaskDetailErrorCodes.h"
#include "AppComposition/TaskDetail/TaskDetailStore.h"
#include "AppLogic/AccountData/AccountDataController.h"
#include "AppLogic/TaskDetail/TaskDetailAutosaveLogic.h"
#include "Domain/Time/Instant.h"
#include "Runtime/BrokenPromiseError.h"
#include "Runtime/Observation.h"

namespace quorla::app_composition {

// Runs the status, pin, delete and leave operations of the task detail as coroutines that hold the
// store weakly while they wait. The start methods hand a coroutine to startInScope, and the plain
// methods pass weak_from_this() to the function that does the work. Toggling, pinning and deleting
// each raise a flag that turns away a second call, release the store before the write is awaited,
// then lock it again to apply the outcome. A successful deletion ends in returnToListFrom, which
// passes a route to onReturn_; leaving commits drafts first and then ends the observation.
void TaskDetailStore::startToggleStatus() {
    startInScope(toggleStatus());
}
void TaskDetailStore::startSetPinned(bool pinned) {
    startInScope(setPinned(pinned));
}
void TaskDetailStore::startRemove() {
    startInScope(remove());
}
void TaskDetailStore::startLeave() {
    startInScope(leave());
}

QCoro::Task<void> TaskDetailStore::toggleStatus() {
    return toggleStatusOf(weak_from_this());
}
QCoro::Task<void> TaskDetailStore::setPinned(bool pinned) {
    return setPinnedOf(weak_from_this(), pinned);
}
QCoro::Task<void> TaskDetailStore::remove() {
    return removeOf(weak_from_this());
}
QCoro::Task<void> TaskDetailStore::leave() {
    return leaveOf(weak_from_this());
}

// Takes the weak pointer by value so that it lives in the coroutine frame and stays usable after
// the caller's expression has ended.
QCoro::Task<void> TaskDetailStore::toggleStatusOf(std::weak_ptr<TaskDetailStore> weak) {
    auto self = weak.lock();
    if (!self || !self->task_ || self->statusSaving_) {
        co_return;
    }
    runtime::assignIfChanged(self->statusSaving_, true,
                             [&] { Q_EMIT self->statusSavingChanged(); });
    // The target is fixed from the task held now, before the write starts; the lambda receives its
    // task later but keeps this status. An open task gives wasCompleted false, so completed is
    // written and reported as the completed action.
    const bool wasCompleted = self->task_->status == domain::TaskStatus::completed;
    const auto status = wasCompleted ? domain::TaskStatus::open : domain::TaskStatus::completed;
    // Without this reset the suspended coroutine would keep the store alive for as long as the
    // write takes. Store members may be used again once the lock below succeeds.
    self.reset();
    auto writing = performReportedTaskWrite(
        weak,
        [status](app_logic::TaskActions actions, domain::Task task) {
            return actions.setStatus(std::move(task), status);
        },
        wasCompleted ? app_logic::ProductTaskAction::reopened
                     : app_logic::ProductTaskAction::completed);
    const auto written = co_await std::move(writing);
    self = weak.lock();
    if (!written || !self) {
        co_return;
    }
    // The outcome is settled while statusSaving_ is still true, so another toggle is refused until
    // the result has been applied.
    self->settleTaskWrite(*written, kStatusFailedMessage);
    runtime::assignIfChanged(self->statusSaving_, false,
                             [&] { Q_EMIT self->statusSavingChanged(); });
}

QCoro::Task<void> TaskDetailStore::setPinnedOf(std::weak_ptr<TaskDetailStore> weak, bool pinned) {
    auto self = weak.lock();
    // Asking for the pin state the task already has writes nothing: pinned true with a pinnedAt
    // present returns here, so the earlier pin time is not renewed.
    if (!self || !self->task_ || self->pinSaving_ || pinned == self->task_->pinnedAt.has_value()) {
        co_return;
    }
    runtime::assignIfChanged(self->pinSaving_, true, [&] { Q_EMIT self->pinSavingChanged(); });
    const auto at = domain::InstantLogic::instantFromMilliseconds(self->nowMilliseconds_());
    // A clock value that does not convert to an Instant starts no write. The failure is reported
    // and settled here with the store still locked, then control reaches the shared line at the
    // end that lowers pinSaving_.
    if (!at) {
        self->report(app_logic::ProductTaskAction::updated, false);
        self->settleTaskWrite(std::nullopt, kPinFailedMessage);
    } else {
        self.reset();
        auto writing = performReportedTaskWrite(
            weak,
            [pinned, at = *at](app_logic::TaskActions actions, domain::Task task) {
                return actions.setPinned(std::move(task), pinned, at);
            },
            app_logic::ProductTaskAction::updated);
        const auto written = co_await std::move(writing);
        self = weak.lock();
        if (!written || !self) {
            co_return;
        }
        self->settleTaskWrite(*written, kPinFailedMessage);
    }
    runtime::assignIfChanged(self->pinSaving_, false, [&] { Q_EMIT self->pinSavingChanged(); });
}

QCoro::Task<void> TaskDetailStore::removeOf(std::weak_ptr<TaskDetailStore> weak) {
    auto self = weak.lock();
    if (!self || !self->task_ || self->deleting_) {
        co_return;
    }
    // A copy, because task_ can change or become empty during the wait. The same copy serves the
    // request and the workspace of the way back.
    const domain::Task task = *self->task_;
    // The autosave state learns of the deletion before the request is sent. The mark stays after a
    // success and is taken back by SetDeleted{false} after a failure.
    if (self->autosave_) {
        self->setAutosave(
            app_logic::TaskDetailAutosaveLogic::transition(
                *self->autosave_, {app_logic::TaskDetailAutosaveEvent::SetDeleted{true}})
                .state);
    }
    runtime::assignIfChanged(self->deleting_, true, [&] { Q_EMIT self->deletingChanged(); });
    // Fetched while the store is locked, since the call below is made after the strong pointer has
    // been given up.
    auto controller = self->accountData_->controller();
    self.reset();
    // The deletion does not wait for the write queue.
    auto deleting = controller->performTaskAction<void>(
        [task](app_logic::TaskActions actions) { return actions.remove(task); });
    const auto result = co_await std::move(deleting);
    self = weak.lock();
    if (!self) {
        co_return;
    }
    self->report(app_logic::ProductTaskAction::deleted, result.has_value());
    if (result) {
        // The live read may already have dropped the deleted task: its workspace is the one read
        // when the deletion began.
        self->returnToListFrom(task.workspaceId.value);
    } else {
        // Checked again because autosave_ may have changed while the store was released; the mark
        // is removed from the state held now, not from the one seen before the wait.
        if (self->autosave_) {
            self->setAutosave(
                app_logic::TaskDetailAutosaveLogic::transition(
                    *self->autosave_, {app_logic::TaskDetailAutosaveEvent::SetDeleted{false}})
                    .state);
        }
        self->raiseNotice(kDeleteFailedMessage);
    }
    // Lowered last on both paths. After a success onReturn_ has already run by now, with self
    // keeping the store alive through that callback.
    runtime::assignIfChanged(self->deleting_, false, [&] { Q_EMIT self->deletingChanged(); });
}

QCoro::Task<void> TaskDetailStore::leaveOf(std::weak_ptr<TaskDetailStore> weak) {
    // The strong pointer ends with this if statement, so the commit awaited next does not run with
    // the store held by this frame.
    if (auto self = weak.lock()) {
        self->blurSubtaskInput();
    } else {
        co_return;
    }
    co_await commitOf(weak, {app_logic::TaskDetailCommitPoint::Leave{}});
    auto self = weak.lock();
    if (!self) {
        co_return;
    }
    // Draft commits can still be running after the leave commit has finished. The coroutine then
    // queues a promise among the waiters and obtains its wait before it releases the store,
    // because the queue belongs to the store.
    if (self->draftCommitsInFlight_ > 0) {
        runtime::Promise<> idle;
        self->draftCommitWaiters_.push_back(idle);
        auto waiting = idle.wait();
        self.reset();
        try {
            co_await std::move(waiting);
        } catch (const runtime::BrokenPromiseError&) {
            co_return;  // the store went away with its waiters
        }
        self = weak.lock();
        if (!self) {
            co_return;
        }
    }
    // Reached once the waiting for drafts is over. The flag and the generation change before
    // stopObservation is called, so code run by that call already sees the new values.
    self->clearCommitDeadline();
    self->observing_ = false;
    ++self->generation_;
    self->stopObservation();
    if (self->returningListID_) {
        // The list is selected unless it is already the selected one; with no ready state there is
        // nothing to compare, so the selection is made. The ready pointer is used before the store
        // is released, and nothing after the wait touches the store, so no further lock is needed.
        const auto* ready = self->ready();
        if (ready == nullptr || ready->selectedList.id.value != *self->returningListID_) {
            auto selecting = self->accountData_->controller()->selectList(
                domain::ListId{*self->returningListID_});
            self.reset();
            co_await std::move(selecting);
        }
    }
}

// The session number rises on each call and is signalled each time, even when there was no last
// added subtask to clear.
void TaskDetailStore::blurSubtaskInput() {
    ++subtaskInputSession_;
    Q_EMIT subtaskInputSessionChanged();
    runtime::assignIfChanged(lastAddedSubtaskID_, std::nullopt,
                             [this] { Q_EMIT lastAddedSubtaskIDChanged(); });
}

void TaskDetailStore::returnToList() {
    returnToListFrom(task_ ? std::optional(task_->workspaceId.value) : std::nullopt);
}

// The store's own route workspace wins over the argument: routeWorkspaceID_ "w1" with a task in
// "w2" gives "w1". With neither, the route names no workspace. Without a returning list the route
// asks for the first list.
void TaskDetailStore::returnToListFrom(std::optional<std::string> taskWorkspaceID) {
    app_logic::TaskListRoute route;
    if (returningListID_) {
        route.selection = app_logic::TaskListRoute::List{.listId = *returningListID_};
    } else {
        route.selection = app_logic::TaskListRoute::FirstList{};
    }
    route.workspaceId = routeWorkspaceID_ ? routeWorkspaceID_ : std::move(taskWorkspaceID);
    onReturn_(route);
}

}  // namespace quorla::app_composition
