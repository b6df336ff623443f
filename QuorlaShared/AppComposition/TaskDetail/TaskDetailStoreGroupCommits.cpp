// Writing the schedule and assignee drafts.
#include <map>
#include <string_view>
#include <utility>

#include "AppComposition/TaskDetail/TaskDetailErrorCodes.h"
#include "AppComposition/TaskDetail/TaskDetailStore.h"
#include "AppComposition/TaskDetail/TaskDueTimeHistoryStore.h"
#include "AppLogic/TaskDetail/TaskDetailCommitLogic.h"
#include "AppLogic/TaskDetail/TaskDetailErrorCodes.h"
#include "AppLogic/TaskDetail/TaskRecurrenceFormLogic.h"
#include "AppLogic/TaskDetail/TaskScheduleFormLogic.h"
#include "Runtime/Observation.h"

namespace quorla::app_composition {
namespace {

// Codes the schedule editor shows beside its own fields, so no notice repeats them.
bool scheduleFormShows(std::string_view code) {
    return code.starts_with("TASK_SCHEDULE_REMINDER_") ||
           code == app_logic::kTaskScheduleDateInvalid ||
           code == app_logic::kTaskScheduleTimeInvalid ||
           code == app_logic::kTaskScheduleLocalTimeInvalid;
}

std::vector<std::int64_t> storedReminderOffsets(const domain::Task& task) {
    std::vector<std::int64_t> offsets;
    for (const domain::Reminder& reminder : task.reminders) {
        offsets.push_back(reminder.offsetSecondsBeforeDue.value);
    }
    return offsets;
}

// The plan's offsets as reminders: the stored identifier of the first reminder at an offset is
// kept, other offsets take new identifiers.
std::vector<domain::Reminder> remindersFor(const std::vector<std::int64_t>& offsets,
                                           const domain::Task& task,
                                           const std::function<std::string()>& newID) {
    // With r1 and r2 both stored at 600 and r3 at 3600, planned offsets of 600 and 900 give r1 at
    // 600 and a new identifier at 900. The emplace does not overwrite, which is what keeps r1
    // ahead of r2.
    std::map<std::int64_t, domain::ReminderId> stored;
    for (const domain::Reminder& reminder : task.reminders) {
        stored.emplace(reminder.offsetSecondsBeforeDue.value, reminder.id);
    }
    std::vector<domain::Reminder> reminders;
    for (const std::int64_t offset : offsets) {
        const auto found = stored.find(offset);
        reminders.push_back(
            {.id = found != stored.end() ? found->second : domain::ReminderId{newID()},
             .offsetSecondsBeforeDue = {static_cast<std::uint32_t>(offset)}});
    }
    return reminders;
}

}  // namespace

void TaskDetailStore::setScheduleDraft(ScheduleDraft draft) {
    runtime::assignIfChanged(scheduleDraft_, std::optional(std::move(draft)),
                             [this] { Q_EMIT scheduleDraftChanged(); });
}

void TaskDetailStore::setAssigneeDraft(AssigneeDraft draft) {
    runtime::assignIfChanged(assigneeDraft_, std::optional(std::move(draft)),
                             [this] { Q_EMIT assigneeDraftChanged(); });
}

// Commits the schedule draft in one round: begin the commit, plan it against the task, write, then
// complete it, with another round if completeCommit asks for one. A strong pointer to the store is
// held only between waits, and the store is looked up again after the wait.
QCoro::Task<void> TaskDetailStore::commitSchedule(std::weak_ptr<TaskDetailStore> weak,
                                                  app_logic::TaskDetailCommitPoint point) {
    auto self = weak.lock();
    if (!self || !self->task_ || (self->autosave_ && self->autosave_->deleted) ||
        !self->scheduleDraft_) {
        co_return;
    }
    // One copy of the task serves the plan, the comparisons and the reminder identifiers, so they
    // all see the same stored values.
    const domain::Task task = *self->task_;
    ScheduleDraft draft = *self->scheduleDraft_;
    if (draft.isDirty()) {
        const auto parsed = app_logic::TaskRecurrenceFormLogic::parse(draft.draft.recurrenceFields);
        const auto rule = parsed ? *parsed : std::nullopt;
        // When the fields describe another rule than the stored one, they are passed through
        // edited with the time of the commit instead of the time of typing. This has to come
        // before beginCommit so that the committed value includes it. Fields that do not parse
        // count as no rule here.
        if (rule != task.recurrence) {
            draft.draft.recurrenceFields = app_logic::TaskRecurrenceFormLogic::edited(
                draft.draft.recurrenceFields, self->nowMilliseconds_());
        }
    }
    const auto value = draft.beginCommit();
    // Nothing to commit right now. The copy is still stored back, because the steps above may have
    // changed it.
    if (!value) {
        self->setScheduleDraft(std::move(draft));
        co_return;
    }
    const auto plan = app_logic::TaskDetailCommitLogic::schedulePlan(
        *value, task.due, storedReminderOffsets(task), task.recurrence, task.recurrenceDue);
    if (std::holds_alternative<app_logic::TaskDetailScheduleCommitPlan::Unchanged>(plan.value)) {
        // The draft matches the stored schedule, so it is settled without a write. The commit that
        // was begun is given up first, and no notice or report follows.
        draft.abandonCommit();
        draft.acceptWithoutWrite();
        self->setScheduleDraft(std::move(draft));
        co_return;
    }
    // The draft keeps the user's input and only the begun commit is given up. The fields are
    // parsed again to learn the error code: codes the form shows itself stay silent, and for
    // others the commit point decides whether a notice is raised.
    if (std::holds_alternative<app_logic::TaskDetailScheduleCommitPlan::Invalid>(plan.value)) {
        draft.abandonCommit();
        self->setScheduleDraft(std::move(draft));
        const auto fields = app_logic::TaskScheduleFormLogic::parse(value->fields);
        if (!fields && scheduleFormShows(fields.error().code)) {
            co_return;
        }
        if (app_logic::TaskDetailCommitLogic::reportsInvalidDraft(point)) {
            self->raiseNotice(kScheduleInvalidMessage);
        }
        co_return;
    }
    const auto& planned = std::get<app_logic::TaskDetailScheduleCommitPlan::Commit>(plan.value);
    // Stored before the wait, so the member knows that a commit is running and edits made
    // meanwhile land in that same draft.
    self->setScheduleDraft(std::move(draft));
    domain::UpdateTaskScheduleInput input;
    input.due = planned.due;
    if (planned.recurrenceDue != task.recurrenceDue) {
        input.recurrenceDue.emplace(planned.recurrenceDue);
    }
    // Unset means the recurrence is left alone. A change fills the field even when the planned
    // value is empty, which is how removing a recurrence differs from not touching it.
    if (planned.recurrence != task.recurrence) {
        input.recurrence.emplace(planned.recurrence);
    }
    // Needs reminderID_ from the store, so it comes before the pointer is released.
    input.reminders = remindersFor(planned.reminderOffsetsSeconds, task, self->reminderID_);
    self.reset();
    auto writing = performReportedTaskWrite(
        weak,
        [input](app_logic::TaskActions actions, domain::Task current) {
            return actions.updateSchedule(std::move(current), input);
        },
        app_logic::ProductTaskAction::updated);
    const auto written = co_await std::move(writing);
    self = weak.lock();
    // The result has two layers. An empty outer one means there is no outcome to apply, and the
    // inner one tells whether the write succeeded.
    if (!written || !self) {
        co_return;
    }
    // Only a due that was really stored enters the history, with the time zone the form had when
    // the commit began.
    if (*written) {
        self->dueTimeHistory_->record(planned.due, value->fields.timeZone,
                                      self->nowMilliseconds_());
    }
    if (!self->scheduleDraft_) {
        co_return;
    }
    // Read from the member again instead of reusing the copy from before the wait, which would
    // discard edits made during the write.
    ScheduleDraft current = *self->scheduleDraft_;
    const bool again = current.completeCommit(written->has_value());
    self->setScheduleDraft(std::move(current));
    self->settleTaskWrite(*written, kScheduleFailedMessage);
    // Runs a further commit with the draft as it now stands. The strong pointer goes first, so the
    // next round does not keep the store alive either.
    if (again) {
        self.reset();
        co_await commitSchedule(weak, std::move(point));
    }
}

// Follows the same course as commitSchedule, but a set of users has no invalid form, so there is
// no branch for one.
QCoro::Task<void> TaskDetailStore::commitAssignees(std::weak_ptr<TaskDetailStore> weak,
                                                   app_logic::TaskDetailCommitPoint point) {
    auto self = weak.lock();
    if (!self || !self->task_ || (self->autosave_ && self->autosave_->deleted) ||
        !self->assigneeDraft_) {
        co_return;
    }
    AssigneeDraft draft = *self->assigneeDraft_;
    const auto value = draft.beginCommit();
    if (!value) {
        self->setAssigneeDraft(std::move(draft));
        co_return;
    }
    // Someone added and then removed again leaves the same assignees as stored, so the draft is
    // settled without a write.
    if (!app_logic::TaskDetailCommitLogic::assigneesChanged(*value, self->task_->assigneeUserIds)) {
        draft.abandonCommit();
        draft.acceptWithoutWrite();
        self->setAssigneeDraft(std::move(draft));
        co_return;
    }
    self->setAssigneeDraft(std::move(draft));
    self.reset();
    auto writing = performReportedTaskWrite(
        weak,
        [assignees = app_logic::TaskDetailCommitLogic::orderedAssignees(*value)](
            app_logic::TaskActions actions, domain::Task current) {
            return actions.updateAssignees(std::move(current), assignees);
        },
        app_logic::ProductTaskAction::updated);
    const auto written = co_await std::move(writing);
    self = weak.lock();
    if (!written || !self || !self->assigneeDraft_) {
        co_return;
    }
    // As with the schedule, the current draft is completed, so a toggle made during the write
    // survives and can lead to another round.
    AssigneeDraft current = *self->assigneeDraft_;
    const bool again = current.completeCommit(written->has_value());
    self->setAssigneeDraft(std::move(current));
    self->settleTaskWrite(*written, kAssigneeFailedMessage);
    if (again) {
        self.reset();
        co_await commitAssignees(weak, std::move(point));
    }
}

}  // namespace quorla::app_composition
