// Subtask writes: the row motion of a toggle, the child-write guard, the subtask write runner and
// the four subtask operations of the screen.
#include <algorithm>
#include <utility>
#include <variant>

#include "AppComposition/AccountData/AccountDataStore.h"
#include "AppComposition/TaskDetail/TaskDetailErrorCodes.h"
#include "AppComposition/TaskDetail/TaskDetailStore.h"
#include "AppComposition/TaskDetail/TaskDetailSubtaskLookup.h"
#include "AppComposition/TaskDetail/TaskDetailSubtaskWriteResults.h"
#include "AppLogic/AccountData/AccountDataController.h"
#include "AppLogic/Actions/SubtaskActionLogic.h"
#include "AppLogic/TaskDetail/TaskDetailChildActionLogic.h"
#include "AppLogic/TaskDetail/TaskDetailInlineComposerLogic.h"
#include "Domain/Task/TaskErrorCodes.h"
#include "Runtime/Observation.h"
#include "Runtime/TaskHandle.h"

namespace quorla::app_composition {
namespace {

// Success without a task. runSubtaskWrite takes it as nothing having been written and skips the
// report and the new read.
QCoro::Task<app_logic::AccountActionResult<std::optional<domain::Task>>> noSubtaskWrite() {
    co_return std::optional<domain::Task>();
}

// A wait of a row motion: nothing ends a motion early but the clock, and a failed wait counts as
// over.
QCoro::Task<void> waitForRowMotion(runtime::Clock& clock, double until) {
    try {
        co_await clock.sleep(until, {});
    } catch (...) {
    }
}

}  // namespace

// Wraps the task of a plain write in an optional, so that real writes, refusals and writes with
// nothing to do share one result type. Errors pass through unchanged.
QCoro::Task<app_logic::AccountActionResult<std::optional<domain::Task>>> writtenSubtaskTask(
    QCoro::Task<app_logic::AccountActionResult<domain::Task>> writing) {
    auto result = co_await std::move(writing);
    if (!result) {
        co_return std::unexpected(std::move(result.error()));
    }
    co_return std::optional(std::move(*result));
}

// Gives a refusal the same form as a failed write, so it goes through runSubtaskWrite's failure
// branch.
QCoro::Task<app_logic::AccountActionResult<std::optional<domain::Task>>> refusedSubtaskWrite(
    std::string code) {
    co_return app_logic::domainFailure({std::move(code)});
}

// Compares ids, order keys and completion, not the text. Going from A and B open to A completed
// gives true; adding a third subtask fails the size check, and two equal lists give false because
// nothing changed on display.
bool TaskDetailStore::isCompletionOnlyChange(const std::optional<domain::Task>& current,
                                             const domain::Task& next) {
    if (!current || current->id != next.id || current->listId != next.listId ||
        current->subtasks.size() != next.subtasks.size()) {
        return false;
    }
    auto before = current->subtasks;
    auto after = next.subtasks;
    // Copies are sorted, so a different storage order of the same subtasks is not taken for a
    // change.
    std::ranges::sort(before, app_logic::SubtaskActionLogic::precedes);
    std::ranges::sort(after, app_logic::SubtaskActionLogic::precedes);
    if (!std::ranges::equal(before, after, [](const domain::Subtask& a, const domain::Subtask& b) {
            return a.id == b.id && a.orderKey == b.orderKey;
        })) {
        return false;
    }
    return !std::ranges::equal(app_logic::SubtaskActionLogic::displayOrdered(current->subtasks),
                               app_logic::SubtaskActionLogic::displayOrdered(next.subtasks),
                               [](const domain::Subtask& a, const domain::Subtask& b) {
                                   return a.id == b.id && a.completed == b.completed;
                               });
}

void TaskDetailStore::startSubtaskMotion(const domain::SubtaskId& subtaskID) {
    // A row that is already departing starts no second motion, so a quick second toggle leaves the
    // running one as it is.
    if (!task_ || findTaskSubtask(*task_, subtaskID) == nullptr ||
        departingSubtaskIDs_.contains(subtaskID)) {
        return;
    }
    // No duration means no motion: the toggle is then shown without the departing state.
    const auto duration = rowDepartureDuration_();
    if (!duration) {
        return;
    }
    // Counted because motions of several rows can overlap. The active flag goes down when the last
    // of them has settled.
    ++activeSubtaskMotions_;
    runtime::assignIfChanged(subtaskMotionActive_, true,
                             [this] { Q_EMIT subtaskMotionActiveChanged(); });
    // The callback refers to the subtaskID parameter, so animateRowChanges_ has to run it before
    // this method returns.
    animateRowChanges_([this, &subtaskID] { setSubtaskDeparting(subtaskID, true); });
    // The deadline below is fixed now and not when the spawned task gets its turn. With the clock
    // at 1000 and a duration of 300 the row returns at 1300, even if the task starts at 1010.
    const auto milliseconds = static_cast<double>(duration->count());
    // Not kept: nothing cancels a motion.
    runtime::spawn([weak = weak_from_this(), clock = motionClock_, subtaskID,
                    deadline = motionClock_->nowMilliseconds() + milliseconds, milliseconds] {
        return returnSubtaskRow(weak, clock, subtaskID, deadline, milliseconds);
    });
}

void TaskDetailStore::setSubtaskDeparting(const domain::SubtaskId& subtaskID, bool departing) {
    auto departingIDs = departingSubtaskIDs_;
    if (departing) {
        departingIDs.insert(subtaskID);
    } else {
        departingIDs.erase(subtaskID);
    }
    runtime::assignIfChanged(departingSubtaskIDs_, std::move(departingIDs),
                             [this] { Q_EMIT departingSubtaskIDsChanged(); });
}

// Waits twice: until the deadline, when the row is put back, and then for the same duration while
// it settles. The clock is held by its own pointer because the first wait may outlast the store.
QCoro::Task<void> TaskDetailStore::returnSubtaskRow(std::weak_ptr<TaskDetailStore> weak,
                                                    std::shared_ptr<runtime::Clock> clock,
                                                    domain::SubtaskId subtaskID, double deadline,
                                                    double durationMilliseconds) {
    co_await waitForRowMotion(*clock, deadline);
    const auto self = weak.lock();
    if (!self) {
        co_return;
    }
    self->animateRowChanges_([&] { self->setSubtaskDeparting(subtaskID, false); });
    // The store stays while the row settles, so the count always comes down.
    co_await waitForRowMotion(*clock, clock->nowMilliseconds() + durationMilliseconds);
    // With two motions running, the first to settle takes the count from 2 to 1 and the flag
    // stays; the second takes it to 0 and clears the flag. The count is kept from going below
    // zero.
    self->activeSubtaskMotions_ = std::max<std::int64_t>(self->activeSubtaskMotions_ - 1, 0);
    if (self->activeSubtaskMotions_ == 0) {
        runtime::assignIfChanged(self->subtaskMotionActive_, false,
                                 [&] { Q_EMIT self->subtaskMotionActiveChanged(); });
    }
}

QCoro::Task<void> TaskDetailStore::beginChildWrite() {
    // As with the task write queue, a store that is gone when its turn comes passes it on at once.
    auto queue = childWriteQueue_;
    auto weak = weak_from_this();
    auto guard = co_await queue->lock();
    if (auto self = weak.lock()) {
        // The store now owns the turn, and waiting child writes stay blocked until endChildWrite
        // gives it up.
        self->childWriteGuard_ = std::move(guard);
        runtime::assignIfChanged(self->childSaving_, true,
                                 [&] { Q_EMIT self->childSavingChanged(); });
    }
}

void TaskDetailStore::endChildWrite() {
    childWriteGuard_.reset();
    // A waiting write got the guard straight away, so the store is still saving.
    runtime::assignIfChanged(childSaving_, childWriteQueue_->isLocked(),
                             [this] { Q_EMIT childSavingChanged(); });
}

// Waits for the child-write turn and returns the store, or null if it is gone. A caller that gets
// the store holds the turn and must end it with endChildWrite.
QCoro::Task<std::shared_ptr<TaskDetailStore>> TaskDetailStore::childWriteTurn(
    std::weak_ptr<TaskDetailStore> weak) {
    auto self = weak.lock();
    if (!self) {
        co_return std::shared_ptr<TaskDetailStore>();
    }
    auto guarded = self->beginChildWrite();
    self.reset();
    co_await std::move(guarded);
    co_return weak.lock();
}

// Only an error about the input itself goes to the caller, who can show it beside the field. Other
// errors, and those of callers without an onFailure, become a general notice.
void TaskDetailStore::reportChildFailure(const app_logic::AccountActionError& error,
                                         const ChildWriteFailure& onFailure,
                                         std::string_view inputCode) {
    const auto* domainError = std::get_if<domain::DomainError>(&error.value);
    if (onFailure && domainError != nullptr && domainError->code == inputCode) {
        onFailure(domainError->code);
    } else {
        raiseNotice(kChildFailedMessage);
    }
}

// Runs one subtask write from start to end: take both turns, read the stored task, run the action
// on it, read again, and give the turns back. The result is true when the write was saved or
// nothing needed writing, even if the store went away after the save.
QCoro::Task<bool> TaskDetailStore::runSubtaskWrite(std::weak_ptr<TaskDetailStore> weak,
                                                   ChildWriteFailure onFailure,
                                                   SubtaskWriteSuccess onSuccess,
                                                   SubtaskWrite action) {
    auto turn = childWriteTurn(weak);
    auto self = co_await std::move(turn);
    if (!self) {
        co_return false;
    }
    // The child turn is taken first and the task turn second, and release gives them back in
    // reverse. Another path taking both must keep this order, or two writes could wait for each
    // other.
    auto queued = self->beginTaskWrite();
    self.reset();
    co_await std::move(queued);
    if (!(self = weak.lock())) {
        co_return false;
    }
    // Starts from the task as stored now, whatever reads landed, failed or were outrun since the
    // write before saved: a write from an older task would write back without that write.
    const auto turnBegan = self->taskReads_.begun;
    self.reset();
    // With begun at 12, this waits until read 13 or a later one is applied, so a row fetched
    // before the turn began is not taken as the starting point.
    auto current = readSavedTask(weak, turnBegan);
    co_await std::move(current);
    if (!(self = weak.lock())) {
        co_return false;
    }
    // Each exit from here on that still has the store must call this, or later writes would wait
    // for their turn forever.
    const auto release = [](TaskDetailStore& store) {
        store.endTaskWrite();
        store.endChildWrite();
    };
    // The read above may have found the task gone, or it was deleted through autosave. The write
    // is dropped without a notice.
    if (!self->task_ || (self->autosave_ && self->autosave_->deleted)) {
        release(*self);
        co_return false;
    }
    // A copy, because change notices may replace task_ while the write is running. onSuccess also
    // needs the state from before the write.
    const domain::Task snapshot = *self->task_;
    auto controller = self->accountData_->controller();
    self.reset();
    auto writing = controller->performSubtaskAction<std::optional<domain::Task>>(
        [action = std::move(action), snapshot](app_logic::SubtaskActions actions) {
            return action(std::move(actions), snapshot);
        });
    auto result = co_await std::move(writing);
    if (!(self = weak.lock())) {
        co_return false;
    }
    // The action decided that nothing needed writing, so there is no update to report and no new
    // row to read.
    if (result && !*result) {
        release(*self);
        co_return true;
    }
    self->report(app_logic::ProductTaskAction::updated, result.has_value());
    if (!result) {
        self->reportChildFailure(result.error(), onFailure, domain::kSubtaskTextTooLong);
        release(*self);
        co_return false;
    }
    // Taken after the write landed: a read begun before this point may still hold the old row. The
    // turns are kept until a newer one is applied, so the next write builds on this one.
    const auto savedAfter = self->taskReads_.begun;
    self.reset();
    auto reading = readSavedTask(weak, savedAfter);
    co_await std::move(reading);
    if (!(self = weak.lock())) {
        // The write was saved even though the store is gone, so the result is still true.
        co_return true;
    }
    // Runs before the turns are given back, so what it sets is there when the next waiting write
    // runs its action.
    if (onSuccess) {
        onSuccess(snapshot, **result);
    }
    release(*self);
    co_return true;
}

void TaskDetailStore::startAddSubtask() {
    startInScope(addSubtask());
}
void TaskDetailStore::startToggleSubtask(const QString& subtaskID) {
    startInScope(toggleSubtask(subtaskID.toStdString()));
}
void TaskDetailStore::startDeleteSubtask(const QString& subtaskID) {
    startInScope(deleteSubtask(subtaskID.toStdString()));
}
void TaskDetailStore::startMoveSubtask(const QStringList& orderedIDs, const QString& movedID) {
    std::vector<std::string> ids;
    for (const QString& id : orderedIDs) {
        ids.push_back(id.toStdString());
    }
    startInScope(moveSubtask(std::move(ids), movedID.toStdString()));
}

QCoro::Task<void> TaskDetailStore::addSubtask() {
    return addSubtaskOf(weak_from_this());
}

QCoro::Task<void> TaskDetailStore::addSubtaskOf(std::weak_ptr<TaskDetailStore> weak) {
    auto self = weak.lock();
    if (!self || !app_logic::TaskDetailInlineComposerLogic::canSubmit(self->subtaskDraft_, false)) {
        co_return;
    }
    const std::string text = self->subtaskDraft_;
    // The field is emptied right away so the next subtask can be typed during the write. The text
    // is kept here in case it has to be put back.
    self->setSubtaskDraft({});
    const quint64 session = self->subtaskInputSession_;
    self.reset();
    auto failureCode = std::make_shared<std::optional<std::string>>();
    ChildWriteFailure onFailure = [failureCode](const std::string& code) { *failureCode = code; };
    SubtaskWriteSuccess onSuccess = [weak, session](const domain::Task& before,
                                                    const domain::Task& saved) {
        const auto store = weak.lock();
        // If the input session has changed since the submit, the added subtask is not recorded as
        // the place for later additions.
        if (!store || store->subtaskInputSession_ != session) {
            return;
        }
        std::optional<std::string> added;
        for (const domain::Subtask& subtask : saved.subtasks) {
            // The new subtask is the first one whose id the task did not have before the write. If
            // there is none, the stored id is cleared.
            if (findTaskSubtask(before, subtask.id) == nullptr) {
                added = subtask.id.value;
                break;
            }
        }
        runtime::assignIfChanged(store->lastAddedSubtaskID_, std::move(added),
                                 [&] { Q_EMIT store->lastAddedSubtaskIDChanged(); });
    };
    SubtaskWrite action = [weak, session, text](app_logic::SubtaskActions actions,
                                                domain::Task snapshot) {
        std::optional<std::string> after;
        if (const auto store = weak.lock(); store && store->subtaskInputSession_ == session) {
            // Looked up when the write's turn comes, not at submit. If "Milk" and "Eggs" are
            // submitted quickly in one session, the action for "Eggs" runs after "Milk" was
            // recorded and gets its id as the place to add after.
            after = store->lastAddedSubtaskID_;
        }
        auto placement = app_logic::TaskDetailChildActionLogic::additionPlacement(snapshot, after);
        return writtenSubtaskTask(actions.add(std::move(snapshot), text, std::move(placement)));
    };
    auto writing =
        runSubtaskWrite(weak, std::move(onFailure), std::move(onSuccess), std::move(action));
    const bool written = co_await std::move(writing);
    if (!(self = weak.lock())) {
        co_return;
    }
    // The text of a failed add comes back only into an empty field, so anything typed meanwhile is
    // not overwritten.
    if (!written && self->subtaskDraft_.empty()) {
        self->setSubtaskDraft(text);
    }
    // The code belongs to this text, so it is set only while the field shows it. Without a code,
    // an older error is cleared.
    if (self->subtaskDraft_ == text) {
        runtime::assignIfChanged(self->subtaskErrorCode_, *failureCode,
                                 [&] { Q_EMIT self->subtaskErrorCodeChanged(); });
    }
}

QCoro::Task<void> TaskDetailStore::toggleSubtask(std::string subtaskID) {
    domain::SubtaskId id{std::move(subtaskID)};
    // Started before the write, so the row moves at once and does not wait for the queues.
    startSubtaskMotion(id);
    SubtaskWrite action = [id](app_logic::SubtaskActions actions, domain::Task snapshot) {
        const auto* subtask = findTaskSubtask(snapshot, id);
        if (subtask == nullptr) {
            return refusedSubtaskWrite(domain::kSubtaskNotFound);
        }
        // Flips the state found in the snapshot, not the one on screen at the tap. Two quick
        // toggles of an open subtask therefore complete it and open it again.
        const bool completed = !subtask->completed;
        std::string text = subtask->text.value;
        return writtenSubtaskTask(
            actions.update(std::move(snapshot), id, completed, std::move(text)));
    };
    auto writing = runSubtaskWrite(weak_from_this(), {}, {}, std::move(action));
    co_await std::move(writing);
}

QCoro::Task<void> TaskDetailStore::deleteSubtask(std::string subtaskID) {
    SubtaskWrite action = [id = domain::SubtaskId{std::move(subtaskID)}](
                              app_logic::SubtaskActions actions, domain::Task snapshot) {
        return writtenSubtaskTask(actions.remove(std::move(snapshot), id));
    };
    auto writing = runSubtaskWrite(weak_from_this(), {}, {}, std::move(action));
    co_await std::move(writing);
}

// The order on screen may be out of date by the time the write runs, so the placement is worked
// out against the current snapshot.
QCoro::Task<void> TaskDetailStore::moveSubtask(std::vector<std::string> orderedIDs,
                                               std::string movedID) {
    SubtaskWrite action = [orderedIDs = std::move(orderedIDs), movedID = std::move(movedID)](
                              app_logic::SubtaskActions actions, domain::Task snapshot) {
        auto placement =
            app_logic::TaskDetailChildActionLogic::placement(snapshot, movedID, orderedIDs);
        // An error here means no placement could be worked out, and its code is passed on as a
        // refusal.
        if (!placement) {
            return refusedSubtaskWrite(std::string(app_logic::code(placement.error())));
        }
        // A placement was asked for successfully but is empty: there is nothing to move, and the
        // call still counts as a success.
        if (!*placement) {
            return noSubtaskWrite();
        }
        return writtenSubtaskTask(
            actions.move(std::move(snapshot), domain::SubtaskId{movedID}, **placement));
    };
    auto writing = runSubtaskWrite(weak_from_this(), {}, {}, std::move(action));
    co_await std::move(writing);
}

}  // namespace quorla::app_composition
