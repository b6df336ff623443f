/*
 * Ends the temporary states of rows whose task was completed or reopened. A pending completion is
 * dropped once its save has succeeded and the loaded query results show the saved task, or at once
 * if the save failed. A completed row held in place may first play a departure and is then
 * released, while a reopened row stays marked until its page shows it open or its save fails.
 * Releases that would change the row order run through animateRowChanges_, others happen directly.
 * The coroutines sleep on the store's clock and check afterwards that the store still exists.
 */
#include <algorithm>
#include <utility>

#include <QPointer>

#include "AppComposition/Settings/DisplayTimeZoneStore.h"
#include "AppComposition/TaskList/Store/TaskListStore.h"
#include "AppLogic/TaskList/TaskListTodayLogic.h"
#include "Runtime/Clock.h"

namespace quorla::app_composition {
namespace {

using ReadyResult = app_logic::AccountTaskQueryState::Ready;
using PageRows = TaskListPageState::Ready;

// The pointer refers into the vector and holds only while that vector is unchanged; null means no
// match.
const domain::Task* taskWithID(const std::vector<domain::Task>& tasks, const domain::TaskId& id) {
    const auto found =
        std::ranges::find_if(tasks, [&id](const domain::Task& task) { return task.id == id; });
    return found == tasks.end() ? nullptr : &*found;
}

// The same for shared tasks: the raw pointer does not keep the task alive, so the page's rows must
// outlive its use.
const domain::Task* taskWithID(const TaskListPageState::SharedTasks& tasks,
                               const domain::TaskId& id) {
    const auto found =
        std::ranges::find_if(tasks, [&id](const auto& task) { return task->id == id; });
    return found == tasks.end() ? nullptr : found->get();
}

// A motion's wait: a cancelled or failed sleep counts as over, so no row stays held.
// Ends early when `token` is cancelled (the store went): a motion still sleeping would hold its
// task's frame past the end of the program.
QCoro::Task<void> waitForListRowMotion(runtime::Clock& clock, std::chrono::milliseconds duration,
                                       runtime::CancellationToken token) {
    try {
        // The clock is given a point in time, not a length: at 1000 ms with a duration of 250 ms
        // it sleeps until 1250.
        co_await clock.sleep(clock.nowMilliseconds() + static_cast<double>(duration.count()),
                             std::move(token));
    } catch (...) {
    }
}

}  // namespace

// Keeps a change until each view that is in use agrees with the saved task. A list without a page
// entry and a Today without a subscription are not waited for; one that is in use but not ready
// keeps the change pending. A change whose save has not returned stays as well.
void TaskListStore::settlePendingCompletions() {
    const double now = nowMilliseconds_();
    const std::string& zone = displayTimeZone_->identifierText();
    const auto* today = std::get_if<ReadyResult>(&todayQueryState_.value);
    const bool hidesImmediately = visibility_ == domain::CompletedTaskVisibility::immediately;
    std::erase_if(pendingCompletionChanges_, [&](const auto& pending) {
        const auto& saved = pending.second.savedTask;
        if (!saved) {
            return false;
        }
        if (const auto page = listPageStates_.find(saved->listId); page != listPageStates_.end()) {
            const auto* rows = std::get_if<PageRows>(&page->second.value);
            if (rows == nullptr) {
                return false;
            }
            const domain::Task* shown = taskWithID(rows->tasks, saved->id);
            // With immediate hiding, a completed task agrees by being absent. In every other case
            // it must be shown with the saved status: a reopened task missing from the page stays
            // pending, and so does a completed one the page still shows as open.
            const bool listAgrees =
                saved->status == domain::TaskStatus::completed && hidesImmediately
                    ? shown == nullptr
                    : shown != nullptr && shown->status == saved->status;
            if (!listAgrees) {
                return false;
            }
        }
        if (todaySubscription_) {
            if (today == nullptr) {
                return false;
            }
            // Running the Today logic on the saved task alone tells whether it belongs there. If
            // it belongs but the result lacks it, or the reverse, the result predates the save and
            // the change waits.
            const bool belongs = !app_logic::TaskListTodayLogic::tasks({*saved}, now, zone).empty();
            if (belongs != (taskWithID(today->tasks, saved->id) != nullptr)) {
                return false;
            }
        }
        return true;
    });
}

void TaskListStore::recordCompletionResult(
    const app_logic::AccountActionResult<domain::Task>& result, const domain::TaskId& taskID,
    const QUuid& token) {
    const auto change = pendingCompletionChanges_.find(taskID);
    // A later toggle of the same task replaced the token: this result is not its.
    if (change == pendingCompletionChanges_.end() || change->second.token != token) {
        return;
    }
    // A failed save drops the change at once, without waiting for a query result.
    if (!result) {
        pendingCompletionChanges_.erase(change);
        return;
    }
    change->second.savedTask = *result;
    // Settled right away because the query results may already show the saved task.
    settlePendingCompletions();
}

// Takes the ID and token by value, as both are needed after the sleep. Without an entry, without a
// duration or without a row that stays visible, the completion is finished at once.
QCoro::Task<void> TaskListStore::departListRow(domain::TaskId taskID, QUuid token) {
    const QPointer<TaskListStore> self(this);
    const auto entry = completingListTasks_.find(taskID);
    std::optional<std::chrono::milliseconds> duration;
    if (entry != completingListTasks_.end()) {
        // None when the system reduces motion: the row is released at once.
        duration = rowDepartureDuration_();
    }
    if (duration) {
        const domain::ListId listID = entry->second.task.listId;
        const PageRows* rows = nullptr;
        if (const auto page = listPageStates_.find(listID); page != listPageStates_.end()) {
            rows = std::get_if<PageRows>(&page->second.value);
        }
        // taskID is passed where finishListCompletion passes nullopt for the present rows, so this
        // asks about the rows once the task is released. A row that then disappears plays no
        // departure.
        const bool staysVisible =
            rows != nullptr &&
            std::ranges::any_of(visibleListRows(rows->tasks, listID, taskID),
                                [&taskID](const domain::Task* row) { return row->id == taskID; });
        if (staysVisible) {
            animateRowChanges_([this, &taskID] {
                auto completing = completingListTasks_;
                // at() relies on the entry found above; this coroutine has not suspended since.
                completing.at(taskID).departing = true;
                replace(completingListTasks_, std::move(completing),
                        &TaskListStore::completingListTasksChanged);
                updateVisibleTasks();
            });
            co_await waitForListRowMotion(clock_, *duration, rowMotions_.token());
            if (!self) {
                co_return;
            }
            // Looked up anew, since the map was replaced and `entry` no longer holds. A missing
            // entry means the row was already released; another token means a later toggle holds
            // it, and that toggle must release it.
            const auto after = completingListTasks_.find(taskID);
            if (after == completingListTasks_.end() || after->second.token != token) {
                co_return;
            }
        }
    }
    finishListCompletion(taskID);
}

// Compares the row placements as they are with those after the release and animates only if they
// differ. With no ready page there is nothing to compare, so the entry is removed directly. A
// second call for the same task finds no entry and does nothing.
void TaskListStore::finishListCompletion(const domain::TaskId& taskID) {
    const auto entry = completingListTasks_.find(taskID);
    if (entry == completingListTasks_.end()) {
        return;
    }
    const domain::ListId listID = entry->second.task.listId;
    bool moves = false;
    if (const auto page = listPageStates_.find(listID); page != listPageStates_.end()) {
        if (const auto* rows = std::get_if<PageRows>(&page->second.value)) {
            moves = rowPlacements(rows->tasks, listID, std::nullopt) !=
                    rowPlacements(rows->tasks, listID, taskID);
        }
    }
    if (moves) {
        animateRowChanges_([this, &taskID] { removeCompletingListTask(taskID); });
    } else {
        removeCompletingListTask(taskID);
    }
}

// The visible tasks are updated after the map is replaced, so that they are computed without the
// released task.
void TaskListStore::removeCompletingListTask(const domain::TaskId& taskID) {
    auto completing = completingListTasks_;
    completing.erase(taskID);
    replace(completingListTasks_, std::move(completing),
            &TaskListStore::completingListTasksChanged);
    updateVisibleTasks();
}

// The Today counterpart of finishListCompletion: if the IDs go from A, B to B once A is released,
// the removal is animated; if they stay the same, it is not.
void TaskListStore::finishTodayCompletion(const domain::TaskId& taskID) {
    if (!completingTodayTasks_.contains(taskID)) {
        return;
    }
    const auto remove = [this, &taskID] {
        auto completing = completingTodayTasks_;
        completing.erase(taskID);
        replace(completingTodayTasks_, std::move(completing),
                &TaskListStore::completingTodayTasksChanged);
    };
    const auto* rows = std::get_if<ReadyResult>(&todayQueryState_.value);
    if (rows != nullptr &&
        todayTaskIDs(rows->tasks, std::nullopt) != todayTaskIDs(rows->tasks, taskID)) {
        animateRowChanges_(remove);
    } else {
        remove();
    }
}

QCoro::Task<void> TaskListStore::endRowMotion(std::chrono::milliseconds duration) {
    const QPointer<TaskListStore> self(this);
    co_await waitForListRowMotion(clock_, duration, rowMotions_.token());
    if (!self) {
        co_return;
    }
    // Motions may overlap, and only the last to end clears the flag: from 2 the count drops to 1
    // and the flag stays, from 1 it drops to 0 and the flag falls. The lower bound keeps the count
    // from going negative.
    activeRowMotions_ = std::max(activeRowMotions_ - 1, 0);
    if (activeRowMotions_ == 0) {
        write(rowMotionActive_, false, &TaskListStore::rowMotionActiveChanged);
    }
}

void TaskListStore::observeReopenResult(const domain::Task& task, bool saved) {
    if (!reopeningListTaskIDs_.contains(task.id)) {
        return;
    }
    // Stays false when the page is absent or not ready, which then counts as not yet shown open.
    bool shownOpen = false;
    if (const auto page = listPageStates_.find(task.listId); page != listPageStates_.end()) {
        if (const auto* rows = std::get_if<PageRows>(&page->second.value)) {
            const domain::Task* shown = taskWithID(rows->tasks, task.id);
            shownOpen = shown != nullptr && shown->status == domain::TaskStatus::open;
        }
    }
    if (!shownOpen && saved) {
        // The next result that shows it open brings it back.
        reopeningAwaitingObservation_.insert(task.id);
        return;
    }
    // Reached when the page already shows the task open, or when the save failed and no such
    // result is to be expected.
    revealReopenedRow(task.id);
}

void TaskListStore::revealReopenedRow(const domain::TaskId& taskID) {
    // Removing the mark and updating the visible tasks form one animated change, in that order, so
    // the update already sees the row as released.
    animateRowChanges_([this, &taskID] {
        auto reopening = reopeningListTaskIDs_;
        reopening.erase(taskID);
        write(reopeningListTaskIDs_, std::move(reopening),
              &TaskListStore::reopeningListTaskIDsChanged);
        updateVisibleTasks();
    });
}

}  // namespace quorla::app_composition
