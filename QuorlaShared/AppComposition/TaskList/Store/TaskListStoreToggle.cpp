// A click on a row's completion control: the status saved, the row held in place for a pause and
// then let go, and the row motion window around it.
#include <algorithm>
#include <utility>

#include <QPointer>
#include <QUuid>

#include "AppComposition/AccountData/AccountDataStore.h"
#include "AppComposition/TaskList/Store/TaskListNoticeKeys.h"
#include "AppComposition/TaskList/Store/TaskListStore.h"
#include "AppLogic/AccountData/AccountDataController.h"
#include "AppLogic/LocalRepository/ReactiveQueryRead.h"
#include "Runtime/Clock.h"
#include "Runtime/TaskHandle.h"

namespace quorla::app_composition {
namespace {

using ReadyRows = app_logic::AccountTaskQueryState::Ready;
using PageRows = TaskListPageState::Ready;

// The reopen deadline: a cancelled or failed sleep counts as over.
QCoro::Task<void> sleepUntilReopenDeadline(runtime::Clock& clock, double deadline,
                                           runtime::CancellationToken token) {
    try {
        // An exception let out here would end toggleCompletion before the outcome of the save is
        // recorded.
        co_await clock.sleep(deadline, std::move(token));
    } catch (...) {
    }
}

// A held row at `index` of `rows`, with the rows after it.
TaskListCompletingTodayTask heldRowAt(const domain::Task& task,
                                      const std::vector<domain::Task>& rows, std::size_t index,
                                      const QUuid& token) {
    // For rows A, B, C and index 1, the held row gets index 1 and the following IDs [C]; for the
    // last row that list is empty.
    TaskListCompletingTodayTask held{.task = task,
                                     .index = static_cast<std::int64_t>(index),
                                     .followingTaskIDs = {},
                                     .token = token,
                                     .reopening = false,
                                     .pauseFinished = false,
                                     .departing = false};
    for (std::size_t after = index + 1; after < rows.size(); ++after) {
        held.followingTaskIDs.push_back(rows[after].id);
    }
    return held;
}

// Empty when the task is not among the rows, which callers take as "not shown" and so hold
// nothing.
std::optional<std::size_t> rowIndex(const std::vector<domain::Task>& rows,
                                    const domain::TaskId& taskID) {
    const auto found =
        std::ranges::find_if(rows, [&taskID](const domain::Task& row) { return row.id == taskID; });
    return found == rows.end() ? std::nullopt
                               : std::optional(static_cast<std::size_t>(found - rows.begin()));
}

}  // namespace

// Uses the present selection as the column that was clicked.
QCoro::Task<void> TaskListStore::toggleCompletion(std::string taskID) {
    return toggleCompletion(std::move(taskID), selection_);
}

// Resolves the task, notes the pending change, holds the row if it completes, saves, and then lets
// the row go after a pause or at once. The parameters are taken by value because the coroutine
// goes on after the caller's arguments are gone.
QCoro::Task<void> TaskListStore::toggleCompletion(std::string taskIDText, Selection column) {
    if (batchSelection_.isSelecting) {
        co_return;
    }
    const domain::TaskId taskID{taskIDText};
    // A Today row still held after a list was selected is toggled as a Today row.
    const bool today = std::holds_alternative<app_logic::TaskListRoute::Today>(column) ||
                       completingTodayTasks_.contains(taskID);
    const auto listID = taskListID(taskIDText);
    // One toggle at a time, for all rows together: a click is ignored while another save is
    // unsettled or when the task's list is unknown.
    if (updatingTaskID_ || !listID) {
        co_return;
    }
    const QPointer self(this);
    // Set before the first co_await, so a click that arrives during the wait is turned away.
    write(updatingTaskID_, std::optional(taskIDText), &TaskListStore::updatingTaskIDChanged);
    // Cleared on every path once set; the save's settling clears it first.
    struct EndUpdating {
        explicit EndUpdating(QPointer<TaskListStore> owner) : store(std::move(owner)) {}
        EndUpdating(const EndUpdating&) = delete;
        EndUpdating& operator=(const EndUpdating&) = delete;
        ~EndUpdating() { clear(); }
        // Dropping the pointer makes this work once. Otherwise the destructor, running after the
        // pause, could clear the ID that a later toggle has set in the meantime.
        void clear() {
            if (store) {
                store->write(store->updatingTaskID_, std::nullopt,
                             &TaskListStore::updatingTaskIDChanged);
            }
            store = nullptr;
        }
        QPointer<TaskListStore> store;
    };
    EndUpdating endUpdating{self};
    // A held row is one completed a moment ago, so a click on it means reopening.
    const bool secondClick = heldRows(today).contains(taskID);
    if (secondClick) {
        // Tells the first click's coroutine, which may still be in its pause, to leave the row to
        // this one.
        editHeldRow(today, taskID,
                    [](TaskListCompletingTodayTask& held) { held.reopening = true; });
    }

    auto resolving = resolveTask(taskIDText, *listID);
    auto task = co_await std::move(resolving);
    if (!self) {
        co_return;
    }
    // The reopening mark was set before the task was resolved, so it has to be taken back here.
    if (!task) {
        endUpdating.clear();
        undoSecondClick(today, taskID);
        raiseNotice(TaskListNoticeKeys::kStatusFailed);
        co_return;
    }

    // An open task is completed by a first click; a second click reopens whatever status was read.
    // A task already completed is reopened by a first click too.
    const bool completes = !secondClick && task->status == domain::TaskStatus::open;
    const domain::TaskStatus target =
        completes ? domain::TaskStatus::completed : domain::TaskStatus::open;
    // Names this one toggle. After the pause it shows whether the held row is still the one this
    // coroutine placed.
    const QUuid token = QUuid::createUuid();
    pendingCompletionChanges_.insert_or_assign(
        taskID, TaskListCompletionChange{
                    .task = *task, .status = target, .token = token, .savedTask = std::nullopt});

    std::optional<std::chrono::milliseconds> duration;
    std::optional<double> reopenDeadline;
    if (today) {
        // `today` is also true for a row that is merely still held, so the column is tested again:
        // only a completion clicked in Today places a new held row there.
        if (std::holds_alternative<app_logic::TaskListRoute::Today>(column) && completes) {
            const auto rows = todayTasks();
            if (const auto index = rowIndex(rows, taskID)) {
                auto held = completingTodayTasks_;
                held.insert_or_assign(taskID, heldRowAt(*task, rows, *index, token));
                replace(completingTodayTasks_, std::move(held),
                        &TaskListStore::completingTodayTasksChanged);
            }
        }
    } else {
        // Stays empty when the list's page is not ready; no index is found then, and the row is
        // neither held nor animated.
        std::vector<domain::Task> rows;
        if (const auto taskPage = listPageStates_.find(task->listId);
            taskPage != listPageStates_.end()) {
            if (const auto* ready = std::get_if<PageRows>(&taskPage->second.value)) {
                rows = visibleListTasks(ready->tasks, task->listId, std::nullopt);
            }
        }
        duration = rowDepartureDuration_();
        if (duration) {
            // Counted because several motions can overlap. The window opened here is ended by
            // endRowMotion, started at the bottom with the same duration.
            ++activeRowMotions_;
            write(rowMotionActive_, true, &TaskListStore::rowMotionActiveChanged);
        }
        const auto index = rowIndex(rows, taskID);
        if (completes && index) {
            auto held = completingListTasks_;
            held.insert_or_assign(taskID, heldRowAt(*task, rows, *index, token));
            replace(completingListTasks_, std::move(held),
                    &TaskListStore::completingListTasksChanged);
        }
        if (!secondClick && task->status == domain::TaskStatus::completed && index && duration) {
            // Set before the save, so both run side by side. At 1000 with a duration of 250 the
            // deadline is 1250: a save that takes 100 leaves 150 to wait, one that takes 400
            // leaves none.
            reopenDeadline = clock_.nowMilliseconds() + static_cast<double>(duration->count());
            animateRowChanges_([this, &taskID] {
                auto reopening = reopeningListTaskIDs_;
                reopening.insert(taskID);
                write(reopeningListTaskIDs_, std::move(reopening),
                      &TaskListStore::reopeningListTaskIDsChanged);
                updateVisibleTasks();
            });
        }
    }

    TaskWriteBody save = [task = *task, target](app_logic::TaskActions actions) {
        return actions.setStatus(task, target);
    };
    const auto controller = accountData_->controller();
    auto saving = controller->performTaskAction<domain::Task>(std::move(save));
    const auto saved = co_await std::move(saving);
    if (!self) {
        co_return;
    }
    // The result is held back until the motion's time is over, whether the save succeeded or not.
    if (reopenDeadline) {
        co_await sleepUntilReopenDeadline(clock_, *reopenDeadline, rowMotions_.token());
        if (!self) {
            co_return;
        }
        observeReopenResult(*task, saved.has_value());
    }

    recordCompletionResult(saved, taskID, token);
    reportTaskOperation(completes ? app_logic::ProductTaskAction::completed
                                  : app_logic::ProductTaskAction::reopened,
                        saved.has_value());
    // Cleared now and not after the pause, so that the held row can be clicked again while it
    // waits.
    endUpdating.clear();

    if (!saved) {
        // A failed completion drops the held row at once. A failed reopening restores the state
        // before the second click; if no row is held, that comes down to refreshing the list.
        if (completes) {
            auto held = heldRows(today);
            held.erase(taskID);
            setHeldRows(today, std::move(held));
        } else {
            undoSecondClick(today, taskID);
        }
        // Today is done here; a list goes on to refresh its rows and raise the same notice below.
        if (today) {
            raiseNotice(TaskListNoticeKeys::kStatusFailed);
            co_return;
        }
    } else if (heldRows(today).contains(taskID) && saved->status == domain::TaskStatus::completed) {
        // Takes over the saved task but keeps the index and following IDs from the click, so the
        // row's recorded place does not change.
        editHeldRow(today, taskID, [&saved, &token](TaskListCompletingTodayTask& held) {
            held = TaskListCompletingTodayTask{.task = *saved,
                                               .index = held.index,
                                               .followingTaskIDs = held.followingTaskIDs,
                                               .token = token,
                                               .reopening = false,
                                               .pauseFinished = false,
                                               .departing = false};
        });
        if (!today) {
            updateVisibleTasks();
        }
        auto pausing = completionPause_(rowMotions_.token());
        co_await std::move(pausing);
        if (!self) {
            co_return;
        }
        // During the pause the row may have been removed, or held anew by another toggle. The
        // token tells such a row apart, and this coroutine then leaves it alone.
        const auto held = heldRows(today).find(taskID);
        if (held != heldRows(today).end() && held->second.token == token) {
            // Marked even if a second click is under way: should that click's save fail,
            // undoSecondClick sees that the pause is over and finishes the row itself.
            editHeldRow(today, taskID,
                        [](TaskListCompletingTodayTask& row) { row.pauseFinished = true; });
            // A second click meanwhile finishes the row itself.
            if (!heldRows(today).at(taskID).reopening) {
                if (today) {
                    finishTodayCompletion(taskID);
                } else {
                    auto departing = departListRow(taskID, token);
                    co_await std::move(departing);
                    if (!self) {
                        co_return;
                    }
                }
            }
        }
        if (today) {
            co_return;
        }
    } else if (today) {
        // No pause in this case: the saved task is open again, or its row was not held.
        finishTodayCompletion(taskID);
        co_return;
    } else {
        finishListCompletion(taskID);
    }

    // Every Today path has returned by now, so the rest concerns list rows only.
    updateVisibleTasks();
    if (!saved) {
        raiseNotice(TaskListNoticeKeys::kStatusFailed);
    }
    // Spawned on its own so that this toggle can end without waiting for the motion window.
    if (duration) {
        runtime::spawn([store = QPointer(this), duration = *duration]() -> QCoro::Task<void> {
            if (store) {
                auto ending = store->endRowMotion(duration);
                co_await std::move(ending);
            }
        });
    }
}

// Looks for the task where its present state is found: a fresh read for held rows, findTask for
// the others. An empty result makes the toggle fail with a notice.
QCoro::Task<std::optional<domain::Task>> TaskListStore::resolveTask(std::string taskIDText,
                                                                    domain::ListId listID) {
    const QPointer self(this);
    const domain::TaskId taskID{taskIDText};
    const auto controller = accountData_->controller();
    const bool showsToday = std::holds_alternative<app_logic::TaskListRoute::Today>(selection_);
    const auto page = listPageStates_.find(listID);
    const bool pageReady =
        page != listPageStates_.end() && std::holds_alternative<PageRows>(page->second.value);
    if (showsToday && !std::holds_alternative<ReadyRows>(todayQueryState_.value)) {
        // Not resolvable while the shown rows are loading.
        co_return std::nullopt;
    }
    // Applies only to the selected list; a task from another list goes on to the lookups below.
    if (!showsToday && selectedListID() == listID && !pageReady) {
        co_return std::nullopt;
    }
    if (completingListTasks_.contains(taskID)) {
        // A held row shows the task as it was; the database has it as it is.
        auto query = controller->observeTask(taskID);
        if (!query) {
            co_return std::nullopt;
        }
        auto reading = app_logic::read(std::move(*query));
        auto read = co_await std::move(reading);
        // Covers three cases: the store is gone, the read failed, or the read found no task.
        if (!self || !read || !*read) {
            co_return std::nullopt;
        }
        co_return std::move(**read);
    }
    if (completingTodayTasks_.contains(taskID)) {
        auto reading = controller->readListTasks(listID);
        auto read = co_await std::move(reading);
        if (!self || !read) {
            co_return std::nullopt;
        }
        // Empty if the task is no longer in that list.
        const auto index = rowIndex(*read, taskID);
        co_return index ? std::optional(std::move((*read)[*index])) : std::nullopt;
    }
    co_return findTask(taskIDText);
}

// Returns the store's own map, not a copy. setHeldRows replaces its contents, so look a row up
// again after an edit instead of keeping an iterator.
const std::unordered_map<domain::TaskId, TaskListCompletingTodayTask>& TaskListStore::heldRows(
    bool today) const {
    return today ? completingTodayTasks_ : completingListTasks_;
}

void TaskListStore::setHeldRows(
    bool today, std::unordered_map<domain::TaskId, TaskListCompletingTodayTask> rows) {
    if (today) {
        replace(completingTodayTasks_, std::move(rows),
                &TaskListStore::completingTodayTasksChanged);
    } else {
        replace(completingListTasks_, std::move(rows), &TaskListStore::completingListTasksChanged);
    }
}

void TaskListStore::editHeldRow(bool today, const domain::TaskId& taskID,
                                const std::function<void(TaskListCompletingTodayTask&)>& edit) {
    // Edited as a copy and put back through setHeldRows, which raises the change signal; an ID
    // that is not held changes nothing and signals nothing.
    auto rows = heldRows(today);
    if (const auto found = rows.find(taskID); found != rows.end()) {
        edit(found->second);
        setHeldRows(today, std::move(rows));
    }
}

// Takes back a reopening that failed. If the pause ended meanwhile, the first click's coroutine
// has already passed the row by, so it is finished here. If the pause still runs, clearing
// `reopening` lets that coroutine finish the row as usual.
void TaskListStore::undoSecondClick(bool today, const domain::TaskId& taskID) {
    const auto held = heldRows(today).find(taskID);
    if (held != heldRows(today).end()) {
        if (held->second.pauseFinished) {
            if (today) {
                finishTodayCompletion(taskID);
            } else {
                finishListCompletion(taskID);
            }
        } else {
            editHeldRow(today, taskID,
                        [](TaskListCompletingTodayTask& row) { row.reopening = false; });
        }
    }
    // Today has no such call, as its rows are computed by todayTasks when asked for.
    if (!today) {
        updateVisibleTasks();
    }
}

}  // namespace quorla::app_composition
