// A row menu's one-step due changes: today or tomorrow, or no due.
#include <utility>

#include <QPointer>

#include "AppComposition/AccountData/AccountDataStore.h"
#include "AppComposition/TaskDetail/TaskDueTimeHistoryStore.h"
#include "AppComposition/TaskList/Store/TaskListNoticeKeys.h"
#include "AppComposition/TaskList/Store/TaskListStore.h"
#include "AppLogic/AccountData/AccountDataController.h"
#include "AppLogic/TaskList/TaskQuickDueLogic.h"

namespace quorla::app_composition {

// Moves a task's due to the chosen day and adds it to the due time history only once the save
// succeeded. The store is checked after each suspension, since it may be gone by then.
QCoro::Task<void> TaskListStore::quickDue(std::string taskID, app_logic::QuickDueDay day) {
    refreshClock();
    const QPointer self(this);
    auto resolving = resolveDueRowTask(std::move(taskID));
    const auto task = co_await std::move(resolving);
    if (!self || !task) {
        co_return;
    }
    // The task's current due is passed along with the day, so the new due is derived from both.
    auto due =
        app_logic::TaskQuickDueLogic::create(day, task->due, nowMilliseconds_(), deviceTimeZone());
    if (!due) {
        raiseNotice(TaskListNoticeKeys::kDueFailed);
        co_return;
    }
    // The recurrence and its relative due stay as they are (none); the reminders stay.
    TaskWriteBody schedule = [task = *task, due = *due](app_logic::TaskActions actions) {
        return actions.updateSchedule(
            task, domain::UpdateTaskScheduleInput(due, std::nullopt, std::nullopt, task.reminders));
    };
    // Read before the save suspends, so the history gets the zone as it was when the change was
    // made.
    const std::string zone = deviceTimeZone();
    auto saving = saveReported(std::move(schedule), app_logic::ProductTaskAction::updated,
                               TaskListNoticeKeys::kDueFailed);
    const bool saved = co_await std::move(saving);
    if (self && saved) {
        dueTimeHistory_->record(*due, zone, nowMilliseconds_());
    }
}

// Removes the due through the same steps as quickDue, but records no history. The result of the
// save isn't needed here because saveReported has already reported it.
QCoro::Task<void> TaskListStore::clearDue(std::string taskID) {
    const QPointer self(this);
    auto resolving = resolveDueRowTask(std::move(taskID));
    const auto task = co_await std::move(resolving);
    if (!self || !task) {
        co_return;
    }
    // The recurrence is replaced by an explicit none; the reminders go with the due.
    TaskWriteBody schedule = [task = *task](app_logic::TaskActions actions) {
        return actions.updateSchedule(
            task,
            domain::UpdateTaskScheduleInput(
                domain::NoDue{},
                std::optional{std::optional<domain::RecurrenceRuleValue<domain::IanaTimeZone>>{}},
                std::nullopt, {}));
    };
    auto saving = saveReported(std::move(schedule), app_logic::ProductTaskAction::updated,
                               TaskListNoticeKeys::kDueFailed);
    co_await std::move(saving);
}

// Returns nothing both for a task that can't be resolved and for a repeating one, but raises the
// notice only for the latter. Callers can therefore stop without a notice of their own.
QCoro::Task<std::optional<domain::Task>> TaskListStore::resolveDueRowTask(std::string taskID) {
    const QPointer self(this);
    auto resolving = resolveRowTask(std::move(taskID));
    auto task = co_await std::move(resolving);
    if (!self || !task) {
        co_return std::nullopt;
    }
    // A repeating task's due follows its recurrence: a one-step change is refused.
    if (task->recurrence) {
        raiseNotice(TaskListNoticeKeys::kDueFailed);
        co_return std::nullopt;
    }
    co_return task;
}

// The list is looked up first because resolveTask needs it; a task id that belongs to no known
// list ends here.
QCoro::Task<std::optional<domain::Task>> TaskListStore::resolveRowTask(std::string taskID) {
    const auto listID = taskListID(taskID);
    if (!listID) {
        co_return std::nullopt;
    }
    auto resolving = resolveTask(std::move(taskID), *listID);
    co_return co_await std::move(resolving);
}

// Performs the write and reports its outcome if the store still exists; the returned value tells
// the outcome either way. The notice key is a plain pointer used after the suspension, so it must
// outlive the save, as the constants passed here do.
QCoro::Task<bool> TaskListStore::saveReported(TaskWriteBody body,
                                              app_logic::ProductTaskAction action,
                                              const char* noticeKey) {
    const QPointer self(this);
    const auto controller = accountData_->controller();
    auto saving = controller->performTaskAction<domain::Task>(std::move(body));
    const auto saved = co_await std::move(saving);
    if (self) {
        reportOutcome(saved.has_value(), action, noticeKey);
    }
    co_return saved.has_value();
}

// Success and failure are both reported as operations, while the user sees a notice only on
// failure.
void TaskListStore::reportOutcome(bool succeeded, app_logic::ProductTaskAction action,
                                  const char* noticeKey) {
    reportTaskOperation(action, succeeded);
    if (!succeeded) {
        raiseNotice(noticeKey);
    }
}

}  // namespace quorla::app_composition
