#include "LocalServer/Wire/TaskMutationReading.h"

#include <string>
#include <utility>
#include <vector>

#include "Domain/Recurrence/RecurrenceLogic.h"
#include "Domain/Recurrence/ReminderLogic.h"
#include "Domain/Time/DueLogic.h"
#include "RPCContract/TimestampConversion.h"
#include "taskapp/v1/recurrence.pb.h"
#include "taskapp/v1/schedule.pb.h"
#include "taskapp/v1/task_commands.pb.h"
#include "taskapp/v1/task_mutations.pb.h"

namespace quorla::local_server {
namespace {

namespace v1 = taskapp::v1;
using Refusal = std::unexpected<v1::MutationRejectionReason>;
template <class T>
using Read = std::expected<T, v1::MutationRejectionReason>;

sync::ReadingLanguageHint hintOf(int wire) {
    return wire == v1::READING_LANGUAGE_HINT_JA ? sync::ReadingLanguageHint::ja
                                                : sync::ReadingLanguageHint::none;
}

sync::TaskCreationOrigin originOf(int wire) {
    switch (wire) {
        case v1::TASK_CREATION_ORIGIN_AI:
            return sync::TaskCreationOrigin::ai;
        case v1::TASK_CREATION_ORIGIN_SHARE:
            return sync::TaskCreationOrigin::share;
        case v1::TASK_CREATION_ORIGIN_SHARE_AI:
            return sync::TaskCreationOrigin::shareAI;
        default:
            return sync::TaskCreationOrigin::manual;
    }
}

std::optional<domain::TaskNote> noteOf(bool present, const std::string& note) {
    return present ? std::optional(domain::TaskNote{note}) : std::nullopt;
}

template <class Id, class Wire>
std::optional<Id> neighbourOf(bool present, const Wire& wire) {
    return present ? std::optional(Id{wire.value()}) : std::nullopt;
}

domain::RecurrenceLocalTime localTimeOf(const v1::RecurrenceLocalTime& time) {
    return {.hour = static_cast<double>(time.hour()), .minute = static_cast<double>(time.minute())};
}

domain::RecurrenceLocalDate localDateOf(const v1::RecurrenceLocalDate& date) {
    return {.day = static_cast<double>(date.day()),
            .month = static_cast<double>(date.month()),
            .year = static_cast<double>(date.year())};
}

// The anchor date, interval, time of day and zone the three scheduled kinds share.
template <class Rule, class Wire>
Rule scheduledRule(const Wire& wire) {
    Rule rule;
    rule.anchorDate = localDateOf(wire.anchor_date());
    rule.every = static_cast<double>(wire.every());
    rule.localTime = localTimeOf(wire.local_time());
    rule.timeZone = wire.time_zone();
    return rule;
}

// The rule as sent, before the domain's checks; none for a rule of no kind or an unknown unit.
std::optional<domain::RecurrenceRuleValue<std::string>> unvalidatedRule(
    const v1::TaskRecurrenceRule& wire) {
    using Zone = std::string;
    switch (wire.rule_case()) {
        case v1::TaskRecurrenceRule::kScheduledDaily:
            return domain::RecurrenceRuleValue<Zone>{
                scheduledRule<domain::ScheduledDailyRecurrenceValue<Zone>>(wire.scheduled_daily())};
        case v1::TaskRecurrenceRule::kScheduledWeekly: {
            auto rule = scheduledRule<domain::ScheduledWeeklyRecurrenceValue<Zone>>(
                wire.scheduled_weekly());
            for (const auto weekday : wire.scheduled_weekly().iso_weekdays()) {
                rule.isoWeekdays.push_back(static_cast<double>(weekday));
            }
            return domain::RecurrenceRuleValue<Zone>{std::move(rule)};
        }
        case v1::TaskRecurrenceRule::kScheduledMonthly: {
            auto rule = scheduledRule<domain::ScheduledMonthlyRecurrenceValue<Zone>>(
                wire.scheduled_monthly());
            rule.monthDay = static_cast<double>(wire.scheduled_monthly().month_day());
            return domain::RecurrenceRuleValue<Zone>{std::move(rule)};
        }
        case v1::TaskRecurrenceRule::kCompletionBased: {
            const auto& completion = wire.completion_based();
            domain::CompletionBasedRecurrenceValue<Zone> rule{
                .every = static_cast<double>(completion.every()),
                .localTime = localTimeOf(completion.local_time()),
                .timeZone = completion.time_zone()};
            switch (completion.unit()) {
                case v1::COMPLETION_RECURRENCE_UNIT_DAYS:
                    rule.unit = domain::RecurrenceUnit::days;
                    break;
                case v1::COMPLETION_RECURRENCE_UNIT_WEEKS:
                    rule.unit = domain::RecurrenceUnit::weeks;
                    break;
                case v1::COMPLETION_RECURRENCE_UNIT_MONTHS:
                    rule.unit = domain::RecurrenceUnit::months;
                    break;
                default:
                    return std::nullopt;
            }
            return domain::RecurrenceRuleValue<Zone>{std::move(rule)};
        }
        default:
            return std::nullopt;
    }
}

Read<sync::RecurrenceSchedule> recurrenceOf(const v1::TaskRecurrenceRule& wire) {
    const auto unchecked = unvalidatedRule(wire);
    if (!unchecked) {
        return Refusal(v1::MUTATION_REJECTION_REASON_TASK_DUE_INVALID);
    }
    auto rule = domain::RecurrenceLogic::createRecurrenceRule(*unchecked);
    if (!rule) {
        return Refusal(v1::MUTATION_REJECTION_REASON_TASK_DUE_INVALID);
    }
    sync::RecurrenceSchedule schedule{.rule = std::move(*rule)};
    if (wire.has_recurrence_due()) {
        schedule.due = domain::RecurrenceRelativeDue{
            .daysAfterAppearance = wire.recurrence_due().days_after_appearance(),
            .localTime = localTimeOf(wire.recurrence_due().local_time())};
    }
    return schedule;
}

Read<domain::Due> dueOf(const v1::UpdateTaskScheduleCommand& command) {
    if (!command.has_due()) {
        return domain::Due{domain::NoDue{}};
    }
    const auto& due = command.due();
    if (!due.has_due_at()) {
        return Refusal(v1::MUTATION_REJECTION_REASON_TASK_DUE_INVALID);
    }
    auto at = rpc_contract::toInstant(due.due_at());
    auto zone = domain::DueLogic::createIanaTimeZone(due.due_time_zone());
    if (!at || !zone) {
        return Refusal(v1::MUTATION_REJECTION_REASON_TASK_DUE_INVALID);
    }
    return domain::Due{domain::DueLogic::scheduleDue(*at, std::move(*zone))};
}

Read<std::vector<domain::Reminder>> remindersOf(const v1::UpdateTaskScheduleCommand& command) {
    std::vector<domain::Reminder> reminders;
    for (const auto& wire : command.reminders()) {
        auto id = domain::Identifiers::createReminderId(wire.reminder_id().value());
        auto reminder =
            id ? domain::ReminderLogic::createReminder(
                     std::move(*id), static_cast<double>(wire.offset_seconds_before_due()))
               : std::expected<domain::Reminder, domain::DomainError>(std::unexpected(id.error()));
        if (!reminder) {
            return Refusal(v1::MUTATION_REJECTION_REASON_TASK_REMINDER_INVALID);
        }
        reminders.push_back(std::move(*reminder));
    }
    return reminders;
}

Read<sync::TaskMutationCommand> scheduleCommandOf(const v1::UpdateTaskScheduleCommand& command) {
    auto due = dueOf(command);
    if (!due) {
        return Refusal(due.error());
    }
    auto reminders = remindersOf(command);
    if (!reminders) {
        return Refusal(reminders.error());
    }
    sync::UpdateTaskScheduleCommand schedule{
        .due = std::move(*due), .recurrence = std::nullopt, .reminders = std::move(*reminders)};
    if (command.has_clear_recurrence()) {
        schedule.recurrence.emplace();
    } else if (command.has_set_recurrence()) {
        auto recurrence = recurrenceOf(command.set_recurrence());
        if (!recurrence) {
            return Refusal(recurrence.error());
        }
        schedule.recurrence.emplace(std::move(*recurrence));
    }
    return sync::TaskMutationCommand{std::move(schedule)};
}

sync::TaskMutationCommand createCommandOf(const v1::CreateTaskCommand& command) {
    sync::CreateTaskCommand create{.origin = originOf(command.origin()),
                                   .listId = {command.list_id().value()},
                                   .note = noteOf(command.has_note(), command.note()),
                                   .readingLanguageHint = hintOf(command.reading_language_hint()),
                                   .title = domain::TaskTitle{command.title()},
                                   .subtasks = {}};
    for (const auto& subtask : command.subtasks()) {
        create.subtasks.push_back({.subtaskId = {subtask.subtask_id().value()},
                                   .text = domain::SubtaskText{subtask.text()}});
    }
    return {std::move(create)};
}

Read<sync::TaskMutationCommand> commandOf(const v1::TaskMutation& mutation) {
    using Wire = v1::TaskMutation;
    switch (mutation.command_case()) {
        case Wire::kCreateTask:
            return createCommandOf(mutation.create_task());
        case Wire::kUpdateTaskContent: {
            const auto& command = mutation.update_task_content();
            return sync::TaskMutationCommand{sync::UpdateTaskContentCommand{
                .note = noteOf(command.has_note(), command.note()),
                .readingLanguageHint = hintOf(command.reading_language_hint()),
                .title = domain::TaskTitle{command.title()}}};
        }
        case Wire::kMoveTask: {
            const auto& command = mutation.move_task();
            return sync::TaskMutationCommand{sync::MoveTaskCommand{
                .listId = {command.list_id().value()},
                .nextTaskId =
                    neighbourOf<domain::TaskId>(command.has_next_task_id(), command.next_task_id()),
                .previousTaskId = neighbourOf<domain::TaskId>(command.has_previous_task_id(),
                                                              command.previous_task_id()),
                .provisionalOrderKey = {}}};
        }
        case Wire::kSetTaskStatus:
            switch (mutation.set_task_status().status()) {
                case v1::TASK_STATUS_OPEN:
                    return sync::TaskMutationCommand{
                        sync::SetTaskStatusCommand{domain::TaskStatus::open}};
                case v1::TASK_STATUS_COMPLETED:
                    return sync::TaskMutationCommand{
                        sync::SetTaskStatusCommand{domain::TaskStatus::completed}};
                default:
                    return Refusal(v1::MUTATION_REJECTION_REASON_UNSPECIFIED);
            }
        case Wire::kSetTaskPinned:
            return sync::TaskMutationCommand{sync::SetTaskPinnedCommand{
                .pinned = mutation.set_task_pinned().pinned(), .provisionalPinnedAt = {}}};
        case Wire::kSetTaskAssignees: {
            sync::SetTaskAssigneesCommand command;
            for (const auto& user : mutation.set_task_assignees().assignee_user_ids()) {
                command.assigneeUserIds.push_back({user.value()});
            }
            return sync::TaskMutationCommand{std::move(command)};
        }
        case Wire::kUpdateTaskSchedule:
            return scheduleCommandOf(mutation.update_task_schedule());
        case Wire::kAddSubtask: {
            const auto& command = mutation.add_subtask();
            return sync::TaskMutationCommand{sync::AddSubtaskCommand{
                .subtaskId = {command.subtask_id().value()},
                .completed = command.completed(),
                .nextSubtaskId = neighbourOf<domain::SubtaskId>(command.has_next_subtask_id(),
                                                                command.next_subtask_id()),
                .previousSubtaskId = neighbourOf<domain::SubtaskId>(
                    command.has_previous_subtask_id(), command.previous_subtask_id()),
                .provisionalOrderKey = {},
                .readingLanguageHint = hintOf(command.reading_language_hint()),
                .text = domain::SubtaskText{command.text()}}};
        }
        case Wire::kUpdateSubtask: {
            const auto& command = mutation.update_subtask();
            return sync::TaskMutationCommand{sync::UpdateSubtaskCommand{
                .subtaskId = {command.subtask_id().value()},
                .completed = command.completed(),
                .readingLanguageHint = hintOf(command.reading_language_hint()),
                .text = domain::SubtaskText{command.text()}}};
        }
        case Wire::kMoveSubtask: {
            const auto& command = mutation.move_subtask();
            return sync::TaskMutationCommand{sync::MoveSubtaskCommand{
                .subtaskId = {command.subtask_id().value()},
                .nextSubtaskId = neighbourOf<domain::SubtaskId>(command.has_next_subtask_id(),
                                                                command.next_subtask_id()),
                .previousSubtaskId = neighbourOf<domain::SubtaskId>(
                    command.has_previous_subtask_id(), command.previous_subtask_id()),
                .provisionalOrderKey = {}}};
        }
        case Wire::kDeleteSubtask:
            return sync::TaskMutationCommand{
                sync::DeleteSubtaskCommand{{mutation.delete_subtask().subtask_id().value()}}};
        case Wire::kAddComment: {
            const auto& command = mutation.add_comment();
            return sync::TaskMutationCommand{sync::AddCommentCommand{
                domain::Comment{.authorUserId = std::nullopt,
                                .createdAt = {},
                                .id = {command.comment_id().value()},
                                .taskId = {mutation.task_id().value()},
                                .text = domain::CommentText{command.text()},
                                .updatedAt = {},
                                .workspaceId = {mutation.workspace_id().value()}}}};
        }
        case Wire::kUpdateComment: {
            const auto& command = mutation.update_comment();
            return sync::TaskMutationCommand{
                sync::UpdateCommentCommand{.commentId = {command.comment_id().value()},
                                           .text = domain::CommentText{command.text()}}};
        }
        case Wire::kDeleteComment:
            return sync::TaskMutationCommand{
                sync::DeleteCommentCommand{{mutation.delete_comment().comment_id().value()}}};
        case Wire::kRemoveAttachment:
            return sync::TaskMutationCommand{sync::RemoveAttachmentCommand{
                {mutation.remove_attachment().attachment_id().value()}}};
        case Wire::kDeleteTask:
            return sync::TaskMutationCommand{sync::DeleteTaskCommand{}};
        case Wire::COMMAND_NOT_SET:
            break;
    }
    return Refusal(v1::MUTATION_REJECTION_REASON_UNSPECIFIED);
}

}  // namespace

std::expected<sync::TaskMutation, v1::MutationRejectionReason> readTaskMutation(
    const v1::TaskMutation& mutation) {
    auto command = commandOf(mutation);
    if (!command) {
        return Refusal(command.error());
    }
    return sync::TaskMutation{.command = std::move(*command),
                              .localOperationId = {mutation.local_operation_id()},
                              .taskId = {mutation.task_id().value()},
                              .workspaceId = {mutation.workspace_id().value()}};
}

}  // namespace quorla::local_server
