// Starting the store, observing the task and its comments and following the account's state.
#include <utility>

#include "AppComposition/AccountData/AccountDataStore.h"
#include "AppComposition/TaskDetail/TaskDetailErrorCodes.h"
#include "AppComposition/TaskDetail/TaskDetailStore.h"
#include "AppLogic/AccountData/AccountDataController.h"
#include "AppLogic/LocalRepository/ReactiveQueryRead.h"
#include "Runtime/MainQueue.h"
#include "Runtime/Observation.h"
#include "Runtime/Promise.h"

namespace quorla::app_composition {

// Hands a weak pointer to the static coroutine, so a start that is still waiting does not keep the
// store alive. The store has to be held by a shared_ptr: without one, weak_from_this() is empty
// and startObserving returns at once.
QCoro::Task<void> TaskDetailStore::start() {
    return startObserving(weak_from_this());
}

// Applies the route's workspace and list, then opens the observation and the account watch. The
// strong reference is dropped before each await and taken again after it, so the store can go away
// during a wait and the coroutine then ends.
QCoro::Task<void> TaskDetailStore::startObserving(std::weak_ptr<TaskDetailStore> weak) {
    auto self = weak.lock();
    // A second start while the store observes does nothing, so subscriptions and watches are not
    // doubled.
    if (!self || self->observing_) {
        co_return;
    }
    self->observing_ = true;
    // Callbacks capture this number when they are made. One left over from an earlier run finds a
    // different number here and drops out.
    ++self->generation_;
    // The autosave state is changed on a copy and handed to setAutosave, so clearing the left flag
    // takes the same path as other changes of that state.
    if (self->autosave_ && self->autosave_->left) {
        auto resumed = *self->autosave_;
        resumed.left = false;
        self->setAutosave(std::move(resumed));
    }
    auto controller = self->accountData_->controller();
    if (self->routeWorkspaceID_) {
        const auto* ready = self->ready();
        // Selecting is skipped when the route's workspace is the ready one. With nothing ready it
        // is selected as well.
        if (ready == nullptr || ready->workspace.id.value != *self->routeWorkspaceID_) {
            auto selecting =
                controller->selectWorkspace(domain::WorkspaceId{*self->routeWorkspaceID_});
            self.reset();
            co_await std::move(selecting);
            self = weak.lock();
            if (!self) {
                co_return;
            }
        }
    }
    if (self->routeListID_) {
        // Recorded before the selection starts, so the list to return to is known while that
        // selection is still running.
        self->returningListID_ = self->routeListID_;
        auto selecting = controller->selectList(domain::ListId{*self->routeListID_});
        self.reset();
        co_await std::move(selecting);
    } else {
        const auto* ready = self->ready();
        // Without a list in the route, the list selected now is the one to return to, or none if
        // no workspace is ready.
        self->returningListID_ = ready ? std::optional(ready->selectedList.id.value) : std::nullopt;
        self.reset();
    }
    co_await refreshObservationOf(weak);
    self = weak.lock();
    // The store may have stopped observing while the first reads ran, and then no watch is to be
    // registered.
    if (self && self->observing_) {
        self->watchAccountState();
    }
}

void TaskDetailStore::watchAccountState() {
    // Fires once; the task it starts registers the watch again while the store observes.
    runtime::observeNextChange(
        accountData_, &AccountDataStore::stateChanged, this,
        [weak = weak_from_this(), generation = generation_] {
            runtime::spawn([weak, generation]() -> QCoro::Task<void> {
                auto self = weak.lock();
                if (!self || !self->observing_ || self->generation_ != generation) {
                    co_return;
                }
                // syncAccountState leaves observing_ as it is even when nothing is ready, so the
                // watch goes on and a workspace that becomes ready later is picked up.
                self->syncAccountState();
                if (self->observing_) {
                    self->watchAccountState();
                }
            });
        });
}

// Without a ready workspace the subscriptions and the shown rows go at once. Otherwise a spawned
// refresh decides whether to subscribe anew or just read again.
void TaskDetailStore::syncAccountState() {
    if (ready() == nullptr) {
        stopObservation();
        setTask(std::nullopt);
        setComments(std::nullopt);
        return;
    }
    runtime::spawn([weak = weak_from_this()]() -> QCoro::Task<void> {
        if (weak.expired()) {
            co_return;
        }
        co_await refreshObservationOf(weak);
    });
}

void TaskDetailStore::stopObservation() {
    for (auto* subscription : {&taskSubscription_, &commentsSubscription_}) {
        if (*subscription) {
            (*subscription)->unsubscribe();
            subscription->reset();
        }
    }
    taskQuery_.reset();
    commentsQuery_.reset();
    observedWorkspaceID_.reset();
    for (auto* reads : {&taskReads_, &commentsReads_}) {
        // Counts as a read that was begun and applied on the spot. With begun 4 and applied 3,
        // both become 5: read 4, still under way, lands with an outdated number and is discarded,
        // while a wait for anything after 4 sees 5 and ends.
        reads->applied = ++reads->begun;
        reads->newest.reset();
    }
}

// False also when nothing is observed, because an empty observedWorkspaceID_ equals no workspace
// id.
bool TaskDetailStore::observesReadyWorkspace() const {
    const auto* ready = this->ready();
    return ready != nullptr && observedWorkspaceID_ == ready->workspace.id;
}

QCoro::Task<void> TaskDetailStore::refreshObservation() {
    return refreshObservationOf(weak_from_this());
}

QCoro::Task<void> TaskDetailStore::refreshObservationOf(std::weak_ptr<TaskDetailStore> weak) {
    // Again while the ready workspace changed during the reads: their rows are of the one before.
    for (;;) {
        auto self = weak.lock();
        if (!self) {
            co_return;
        }
        const auto* ready = self->ready();
        // Nothing can be read in this state, so the loading state is ended here instead of waiting
        // for a read that will not come.
        if (!self->observing_ || ready == nullptr) {
            self->setLoading(false);
            co_return;
        }
        // For the workspace already observed the queries and subscriptions stay, and the call
        // comes down to a new read of both.
        if (self->observedWorkspaceID_ != ready->workspace.id) {
            const domain::WorkspaceId workspace = ready->workspace.id;
            self->stopObservation();
            // Set after stopObservation, which clears this field. The reads below compare it with
            // the ready workspace and would give up without it.
            self->observedWorkspaceID_ = workspace;
            const auto& controller = self->accountData_->controller();
            self->taskQuery_ = controller->observeTask(domain::TaskId{self->taskID_});
            self->commentsQuery_ = controller->observeTaskComments(domain::TaskId{self->taskID_});
            if (self->taskQuery_) {
                self->taskSubscription_ = self->taskQuery_->subscribe(self->changeCallback(false));
            }
            if (self->commentsQuery_) {
                self->commentsSubscription_ =
                    self->commentsQuery_->subscribe(self->changeCallback(true));
            }
        }
        // A read begun meanwhile (a change notice) may take the place of these; waiting for one
        // begun later to land means the caller, and a write it starts, finds the stored rows shown.
        const auto taskAfter = self->taskReads_.begun;
        const auto commentsAfter = self->commentsReads_.begun;
        self.reset();
        auto readingTask = readSavedTask(weak, taskAfter);
        co_await std::move(readingTask);
        // Runs after the task read because readCommentsOf drops its result while there is no task.
        auto readingComments = readSavedComments(weak, commentsAfter);
        co_await std::move(readingComments);
        // Ends when the observed workspace is still the ready one. If the account went from
        // workspace A to B during the reads, the loop goes round, drops A's subscriptions and
        // observes B.
        self = weak.lock();
        if (!self || !self->observing_ || self->ready() == nullptr ||
            self->observesReadyWorkspace()) {
            co_return;
        }
    }
}

std::function<void()> TaskDetailStore::changeCallback(bool comments) {
    // Called on any thread: the store is looked at only on the main thread.
    return [weak = weak_from_this(), generation = generation_, comments] {
        // Even the lock of the weak pointer waits for the main thread. A lock taken elsewhere
        // could end up holding the last reference and destroy the store on that thread.
        runtime::runOnMainThread([weak, generation, comments] {
            runtime::spawn([weak, generation, comments]() -> QCoro::Task<void> {
                auto self = weak.lock();
                if (!self || !self->observing_ || self->generation_ != generation) {
                    co_return;
                }
                self.reset();
                auto reading = comments ? readCommentsOf(weak) : readTaskOf(weak);
                co_await std::move(reading);
            });
        });
    };
}

QCoro::Task<void> TaskDetailStore::readTask() {
    return readTaskOf(weak_from_this());
}

// Runs one read of the given query and gives its result only if it still counts. An empty outer
// optional means there was nothing to read or the read was outrun, and the caller leaves the
// screen alone; the expected inside tells a stored value from a failed read.
template <class Value>
QCoro::Task<std::optional<std::expected<Value, local_db::LocalRepositoryReadError>>>
TaskDetailStore::readCurrent(
    std::weak_ptr<TaskDetailStore> weak,
    std::optional<local_db::LocalInitialSyncStore::LocalQuery<Value>> TaskDetailStore::*query,
    QueryReads TaskDetailStore::*reads) {
    auto self = weak.lock();
    if (!self || !self->observing_ || !(self.get()->*query) || !self->observedWorkspaceID_) {
        co_return std::nullopt;
    }
    const auto generation = self->generation_;
    const auto workspace = *self->observedWorkspaceID_;
    // The read's number. With begun at 7 this read is 8, and if another raises begun to 9 before
    // it lands, the comparison below discards read 8.
    const auto started = ++(self.get()->*reads).begun;
    // Settled however the read ends, so no wait for it is left behind.
    struct Landing {
        runtime::Promise<> landed;
        // Covers a read that throws. On the normal path the promise is resolved right after the
        // await and once more here.
        ~Landing() { landed.resolve(); }
    } landing;
    (self.get()->*reads).newest = landing.landed;
    auto reading = app_logic::read(*(self.get()->*query));
    self.reset();
    auto result = co_await std::move(reading);
    landing.landed.resolve();
    self = weak.lock();
    if (!self) {
        co_return std::nullopt;
    }
    QueryReads& own = self.get()->*reads;
    // Just the latest read clears the promise. An earlier one landing late would otherwise take
    // away the promise that waits for the later read need.
    if (own.begun == started) {
        own.newest.reset();
    }
    // A read begun before another may hold the row as it was before a write.
    if (!self->observing_ || self->generation_ != generation || own.begun != started ||
        self->ready() == nullptr || self->ready()->workspace.id != workspace) {
        co_return std::nullopt;
    }
    // A failed read is marked as applied too, so readUntilApplied ends on an error instead of
    // reading again and again.
    own.applied = started;
    co_return std::optional(std::move(result));
}

// Returns once a read begun after savedAfter has been applied. With savedAfter 5, read 5 may hold
// the row from before a write, so read 6 is begun; if read 7 outruns it, the loop waits for 7 and
// ends when applied is 7. It also ends when the observation stops or the workspace changes, so
// returning does not prove that a row was applied.
template <class Value>
QCoro::Task<void> TaskDetailStore::readUntilApplied(
    std::weak_ptr<TaskDetailStore> weak,
    std::optional<local_db::LocalInitialSyncStore::LocalQuery<Value>> TaskDetailStore::*query,
    QueryReads TaskDetailStore::*reads, std::uint64_t savedAfter,
    QCoro::Task<void> (*read)(std::weak_ptr<TaskDetailStore>)) {
    for (;;) {
        auto self = weak.lock();
        if (!self || !self->observing_ || !(self.get()->*query) ||
            (self.get()->*reads).applied > savedAfter || !self->observesReadyWorkspace()) {
            co_return;
        }
        const auto& newest = (self.get()->*reads).newest;
        // A read that is new enough is already under way, so its landing is awaited. Starting
        // another would outrun it and discard its result.
        if (newest && (self.get()->*reads).begun > savedAfter) {
            auto landing = newest->wait();
            self.reset();
            co_await std::move(landing);
            continue;
        }
        self.reset();
        auto reading = read(weak);
        co_await std::move(reading);
    }
}

QCoro::Task<void> TaskDetailStore::readSavedTask(std::weak_ptr<TaskDetailStore> weak,
                                                 std::uint64_t savedAfter) {
    return readUntilApplied(std::move(weak), &TaskDetailStore::taskQuery_,
                            &TaskDetailStore::taskReads_, savedAfter, &TaskDetailStore::readTaskOf);
}

QCoro::Task<void> TaskDetailStore::readSavedComments(std::weak_ptr<TaskDetailStore> weak,
                                                     std::uint64_t savedAfter) {
    return readUntilApplied(std::move(weak), &TaskDetailStore::commentsQuery_,
                            &TaskDetailStore::commentsReads_, savedAfter,
                            &TaskDetailStore::readCommentsOf);
}

// Unpacks three layers: whether the read counts, whether it succeeded, and whether the task still
// has a row.
QCoro::Task<void> TaskDetailStore::readTaskOf(std::weak_ptr<TaskDetailStore> weak) {
    auto reading = readCurrent(weak, &TaskDetailStore::taskQuery_, &TaskDetailStore::taskReads_);
    auto result = co_await std::move(reading);
    auto self = weak.lock();
    if (!result || !self) {
        co_return;
    }
    // Any read that counts ends the loading state, a failed one included. An outrun read returns
    // above and leaves this to the one that replaced it.
    self->setLoading(false);
    if (!*result) {
        // A read that fails passes: the task last read stays on screen, and the user is told it
        // may be out of date. Without one there is nothing to show.
        if (self->task_) {
            self->raiseNotice(kReadFailedMessage);
        } else {
            self->setComments(std::nullopt);
        }
        co_return;
    }
    // The read succeeded but found no row, so the task no longer exists here and its comments go
    // with it.
    if (!**result) {
        self->setTask(std::nullopt);
        self->setComments(std::nullopt);
        co_return;
    }
    const domain::Task read = std::move(***result);
    self->applyTask(read);
    // The list behind the detail follows a task that was moved elsewhere.
    if (self->ready()->selectedList.id != read.listId) {
        auto selecting = self->accountData_->controller()->selectList(read.listId);
        self.reset();
        co_await std::move(selecting);
    }
}

QCoro::Task<void> TaskDetailStore::readComments() {
    return readCommentsOf(weak_from_this());
}

// Shares the read numbering scheme with the task but keeps its own counters. Unlike readTaskOf it
// leaves the loading state alone and raises no notice on failure.
QCoro::Task<void> TaskDetailStore::readCommentsOf(std::weak_ptr<TaskDetailStore> weak) {
    auto reading =
        readCurrent(weak, &TaskDetailStore::commentsQuery_, &TaskDetailStore::commentsReads_);
    auto result = co_await std::move(reading);
    auto self = weak.lock();
    // A failed read keeps the comments; comments of no task wait for the next notification.
    if (!result || !*result || !self || !self->task_) {
        co_return;
    }
    self->setComments(std::move(**result));
}

}  // namespace quorla::app_composition
