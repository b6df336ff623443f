/*
 * Writes a task's due, reminders and recurrence change into an envelope as one
 * update_task_schedule command. The member is emptied first, then the three parts are written in
 * turn. A part left unwritten carries meaning: no due for an unscheduled task, no recurrence
 * member for an unchanged rule.
 */
#include "RPCContract/Mutations/ScheduleCommand.h"

#include "RPCContract/Mutations/MessageBuilding.h"
#include "RPCContract/Mutations/RecurrenceRuleMessage.h"
#include "RPCContract/TimestampConversion.h"
#include "taskapp/v1/task_mutations.pb.h"

namespace quorla::rpc_contract {

void fillUpdateTaskSchedule(taskapp::v1::TaskMutation& mutation, const domain::Due& due,
                            std::span<const domain::Reminder> reminders,
                            const RecurrenceChange& recurrence) {
    auto& command = emptied(mutation.mutable_update_task_schedule());
    if (const auto* scheduled = std::get_if<domain::ScheduledDue>(&due)) {
        auto& wireDue = *command.mutable_due();
        *wireDue.mutable_due_at() = toTimestamp(scheduled->at);
        wireDue.set_due_time_zone(scheduled->timeZone.value);
    }
    for (const auto& reminder : reminders) {
        auto& wireReminder = *command.add_reminders();
        wireReminder.mutable_reminder_id()->set_value(reminder.id.value);
        wireReminder.set_offset_seconds_before_due(reminder.offsetSecondsBeforeDue.value);
    }
    // KeepRecurrence matches neither branch, so both members stay absent. For a clear, the
    // mutable_ call is the whole write, since it makes the empty message present.
    if (std::holds_alternative<ClearRecurrence>(recurrence)) {
        command.mutable_clear_recurrence();
    } else if (const auto* change = std::get_if<SetRecurrence>(&recurrence)) {
        fillRecurrenceRule(*command.mutable_set_recurrence(), change->rule, change->due);
    }
}

}  // namespace quorla::rpc_contract
