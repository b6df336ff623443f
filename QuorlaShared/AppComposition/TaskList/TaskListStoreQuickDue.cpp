// A row menu's one-step due changes: today or tomorrow, or no due.
#include <utility>

#include <QPointer>

#include "AppComposition/AccountData/AccountDataStore.h"
#include "AppComposition/TaskDetail/TaskDueTimeHistoryStore.h"
#include "AppComposition/TaskList/TaskListNoticeKeys.h"
#include "AppComposition/TaskList/TaskListStore.h"
#include "AppLogic/AccountData/AccountDataController.h"
#include "AppLogic/TaskList/TaskQuickDueLogic.h"

namespace quorla::app_composition {

// Saves the new due through the account's controller. An unknown or unresolved task ends the call
// silently, while a repeating task or a day that yields no due raises the failure notice without
// any write.
QCoro::Task<void> TaskListStore::quickDue(std::string taskID, app_logic::QuickDueDay day) {
    refreshClock();
    // The store may be destroyed while this coroutine is suspended, so self is tested after each
    // co_await before a member is used.
    const QPointer self(this);
    const auto listID = taskListID(taskID);
    if (!listID) {
        co_return;
    }
    auto resolving = resolveTask(taskID, *listID);
    const auto task = co_await std::move(resolving);
    if (!self || !task) {
        co_return;
    }
    if (task->recurrence) {
        raiseNotice(TaskListNoticeKeys::kDueFailed);
        co_return;
    }
    // The task's present due goes in along with the day, the current time and the device's zone,
    // so the result can depend on all four.
    auto due =
        app_logic::TaskQuickDueLogic::create(day, task->due, nowMilliseconds_(), deviceTimeZone());
    if (!due) {
        raiseNotice(TaskListNoticeKeys::kDueFailed);
        co_return;
    }
    // The recurrence and its relative due stay as they are (none); the reminders stay.
    TaskWriteBody schedule = [task = *task, due = *due](app_logic::TaskActions actions) {
        // The body owns copies of the task and the due, so it does not refer to this coroutine's
        // locals when the controller runs it.
        return actions.updateSchedule(
            task, domain::UpdateTaskScheduleInput(due, std::nullopt, std::nullopt, task.reminders));
    };
    // Read before the save, so a zone change during the wait does not reach the history entry
    // below.
    const std::string zone = deviceTimeZone();
    const auto controller = accountData_->controller();
    auto saving = controller->performTaskAction<domain::Task>(std::move(schedule));
    const auto saved = co_await std::move(saving);
    if (!self) {
        co_return;
    }
    // Only a due that was really saved enters the history; the outcome is reported either way.
    if (saved) {
        dueTimeHistory_->record(*due, zone, nowMilliseconds_());
    }
    reportOutcome(saved.has_value(), app_logic::ProductTaskAction::updated,
                  TaskListNoticeKeys::kDueFailed);
}

// Follows the same path as quickDue(), with the same silent ends and the same refusal of repeating
// tasks. There is no new due to work out, so neither the clock nor the due history is involved.
QCoro::Task<void> TaskListStore::clearDue(std::string taskID) {
    const QPointer self(this);
    const auto listID = taskListID(taskID);
    if (!listID) {
        co_return;
    }
    auto resolving = resolveTask(taskID, *listID);
    const auto task = co_await std::move(resolving);
    if (!self || !task) {
        co_return;
    }
    if (task->recurrence) {
        raiseNotice(TaskListNoticeKeys::kDueFailed);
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
    const auto controller = accountData_->controller();
    auto saving = controller->performTaskAction<domain::Task>(std::move(schedule));
    const auto saved = co_await std::move(saving);
    if (!self) {
        co_return;
    }
    reportOutcome(saved.has_value(), app_logic::ProductTaskAction::updated,
                  TaskListNoticeKeys::kDueFailed);
}

// Both outcomes are reported as an operation, but only a failure raises the notice. The refusals
// above raise their notice directly, so a change that was never tried is not reported as an
// operation.
void TaskListStore::reportOutcome(bool succeeded, app_logic::ProductTaskAction action,
                                  const char* noticeKey) {
    reportTaskOperation(action, succeeded);
    if (!succeeded) {
        raiseNotice(noticeKey);
    }
}

}  // namespace quorla::app_composition
