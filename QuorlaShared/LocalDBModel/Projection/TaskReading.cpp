// The reading half of the task conversion: a task row and its child rows back to a task.
#include <optional>
#include <string>
#include <utility>

#include "Domain/Core/Identifiers.h"
#include "Domain/Core/RawValue.h"
#include "Domain/Recurrence/ReminderLogic.h"
#include "Domain/Task/SubtaskLogic.h"
#include "Domain/Task/TaskLogic.h"
#include "Domain/Time/DueLogic.h"
#include "LocalDBModel/Projection/ConversionSteps.h"
#include "LocalDBModel/Projection/ProjectionErrorCodes.h"
#include "LocalDBModel/Projection/TaskJsonColumns.h"
#include "LocalDBModel/Projection/TaskProjectionConverter.h"

namespace quorla::local_db::ProjectionConverter {

namespace {

using conversion_steps::StepResult;
using conversion_steps::withDomainReason;

StepResult<std::optional<domain::OnboardingGuideReference>> readOnboardingGuide(
    const TaskProjectionRecord& row) {
    if (!row.onboardingGuideKey && !row.onboardingGuideVersion) {
        return std::optional<domain::OnboardingGuideReference>{};
    }
    if (!row.onboardingGuideKey || !row.onboardingGuideVersion) {
        return std::unexpected(std::string(kIncompleteTaskOnboardingGuide));
    }
    return std::optional(domain::OnboardingGuideReference{
        .key = {*row.onboardingGuideKey},
        .version = static_cast<double>(*row.onboardingGuideVersion)});
}

StepResult<domain::Due> readDue(const TaskProjectionRecord& row) {
    if (!row.dueAtSeconds && !row.dueAtNanoseconds && !row.dueTimeZone) {
        return domain::Due{domain::NoDue{}};
    }
    if (!row.dueAtSeconds || !row.dueAtNanoseconds || !row.dueTimeZone) {
        return std::unexpected(std::string(kIncompleteTaskDue));
    }
    const auto at = conversion_steps::readInstant(*row.dueAtSeconds, *row.dueAtNanoseconds);
    if (!at) {
        return std::unexpected(at.error());
    }
    auto timeZone = withDomainReason(domain::DueLogic::createIanaTimeZone(*row.dueTimeZone));
    if (!timeZone) {
        return std::unexpected(std::move(timeZone.error()));
    }
    return domain::Due{domain::DueLogic::scheduleDue(*at, std::move(*timeZone))};
}

// A child row belongs to the task row when version, workspace and task match, texts as bytes.
template <class ChildRow>
bool matchesTask(const ChildRow& child, const TaskProjectionRecord& task) {
    return isValidProjectionVersion(child.projectionVersion) &&
           child.projectionVersion == task.projectionVersion &&
           child.workspaceId == task.workspaceId && child.taskId == task.id;
}

// Everything up to the schedule generation, as the input of the stored-task validator; a
// failure's entity is `subtask` for subtask rows and `task` otherwise.
ConversionResult<domain::CreateTaskInput> readTaskInput(
    const TaskProjectionRecord& row, const std::vector<SubtaskProjectionRecord>& subtaskRows,
    const std::vector<TaskReminderProjectionRecord>& reminderRows,
    const std::vector<TaskAssigneeProjectionRecord>& assigneeRows) {
    using conversion_steps::conversionFailure;
    constexpr auto task = ProjectionEntity::task;
    if (!isValidProjectionVersion(row.projectionVersion)) {
        return conversionFailure(task, kInvalidProjectionVersion);
    }
    const auto status = domain::fromRawValue<domain::TaskStatus>(row.status);
    if (!status) {
        return conversionFailure(task, kUnknownTaskStatus);
    }
    auto guide = readOnboardingGuide(row);
    if (!guide) {
        return conversionFailure(task, guide.error());
    }
    auto id = withDomainReason(domain::Identifiers::createTaskId(row.id));
    if (!id) {
        return conversionFailure(task, id.error());
    }
    auto workspaceId = withDomainReason(domain::Identifiers::createWorkspaceId(row.workspaceId));
    if (!workspaceId) {
        return conversionFailure(task, workspaceId.error());
    }
    auto listId = withDomainReason(domain::Identifiers::createListId(row.listId));
    if (!listId) {
        return conversionFailure(task, listId.error());
    }
    auto creator = withDomainReason(domain::Identifiers::createUserId(row.createdByUserId));
    if (!creator) {
        return conversionFailure(task, creator.error());
    }
    auto due = readDue(row);
    if (!due) {
        return conversionFailure(task, due.error());
    }
    const auto appearedAt = conversion_steps::readOptionalInstant(
        row.appearedAtSeconds, row.appearedAtNanoseconds, kIncompleteTaskAppearedAt);
    if (!appearedAt) {
        return conversionFailure(task, appearedAt.error());
    }
    const auto pinnedAt = conversion_steps::readOptionalInstant(
        row.pinnedAtSeconds, row.pinnedAtNanoseconds, kIncompleteTaskPinnedAt);
    if (!pinnedAt) {
        return conversionFailure(task, pinnedAt.error());
    }
    const auto completedAt = conversion_steps::readOptionalInstant(
        row.completedAtSeconds, row.completedAtNanoseconds, kIncompleteTaskCompletedAt);
    if (!completedAt) {
        return conversionFailure(task, completedAt.error());
    }
    const auto recurrenceEditedAt = conversion_steps::readOptionalInstant(
        row.recurrenceEditedAtSeconds, row.recurrenceEditedAtNanoseconds,
        kIncompleteTaskRecurrenceEditedAt);
    if (!recurrenceEditedAt) {
        return conversionFailure(task, recurrenceEditedAt.error());
    }
    auto recurrence = task_json_columns::readRecurrence(row.recurrenceJson);
    if (!recurrence) {
        return conversionFailure(task, recurrence.error());
    }
    auto recurrenceDue = task_json_columns::readRecurrenceDue(row.recurrenceDueJson, *recurrence);
    if (!recurrenceDue) {
        return conversionFailure(task, recurrenceDue.error());
    }
    auto attachments = task_json_columns::readAttachments(row.attachmentsJson);
    if (!attachments) {
        return conversionFailure(task, attachments.error());
    }

    std::vector<domain::Subtask> subtasks;
    subtasks.reserve(subtaskRows.size());
    for (const SubtaskProjectionRecord& subtaskRow : subtaskRows) {
        if (!matchesTask(subtaskRow, row)) {
            return conversionFailure(ProjectionEntity::subtask, kMismatchedSubtaskProjection);
        }
        auto subtaskId = domain::Identifiers::createSubtaskId(subtaskRow.id);
        if (!subtaskId) {
            return conversionFailure(ProjectionEntity::subtask, subtaskId.error().code);
        }
        auto subtask = domain::SubtaskLogic::createSubtaskFromStored(
            domain::CreateSubtaskInput{.completed = subtaskRow.completed,
                                       .id = std::move(*subtaskId),
                                       .orderKey = domain::OrderKey{subtaskRow.orderKey},
                                       .text = subtaskRow.text,
                                       .textReadingJa = subtaskRow.textReadingJa});
        if (!subtask) {
            return conversionFailure(ProjectionEntity::subtask, subtask.error().code);
        }
        subtasks.push_back(std::move(*subtask));
    }

    std::vector<domain::Reminder> reminders;
    reminders.reserve(reminderRows.size());
    for (const TaskReminderProjectionRecord& reminderRow : reminderRows) {
        if (!matchesTask(reminderRow, row)) {
            return conversionFailure(task, kMismatchedTaskReminderProjection);
        }
        auto reminderId = withDomainReason(domain::Identifiers::createReminderId(reminderRow.id));
        if (!reminderId) {
            return conversionFailure(task, reminderId.error());
        }
        auto reminder = withDomainReason(domain::ReminderLogic::createReminder(
            std::move(*reminderId), static_cast<double>(reminderRow.offsetSecondsBeforeDue)));
        if (!reminder) {
            return conversionFailure(task, reminder.error());
        }
        reminders.push_back(std::move(*reminder));
    }

    std::vector<domain::UserId> assignees;
    assignees.reserve(assigneeRows.size());
    for (const TaskAssigneeProjectionRecord& assigneeRow : assigneeRows) {
        if (!matchesTask(assigneeRow, row)) {
            return conversionFailure(task, kMismatchedTaskAssigneeProjection);
        }
        auto assignee = withDomainReason(domain::Identifiers::createUserId(assigneeRow.userId));
        if (!assignee) {
            return conversionFailure(task, assignee.error());
        }
        assignees.push_back(std::move(*assignee));
    }

    const auto generation = withDomainReason(domain::ReminderLogic::createScheduleGeneration(
        static_cast<double>(row.scheduleGeneration)));
    if (!generation) {
        return conversionFailure(task, generation.error());
    }
    return domain::CreateTaskInput{.appearedAt = *appearedAt,
                                   .recurrenceDue = *recurrenceDue,
                                   .assigneeUserIds = std::move(assignees),
                                   .attachments = std::move(*attachments),
                                   .subtasks = std::move(subtasks),
                                   .completedAt = *completedAt,
                                   .pinnedAt = *pinnedAt,
                                   .createdByUserId = std::move(*creator),
                                   .due = std::move(*due),
                                   .id = std::move(*id),
                                   .listId = std::move(*listId),
                                   .note = row.note,
                                   .onboardingGuide = std::move(*guide),
                                   .orderKey = domain::OrderKey{row.orderKey},
                                   .recurrence = std::move(*recurrence),
                                   .recurrenceEditedAt = *recurrenceEditedAt,
                                   .reminders = std::move(reminders),
                                   .scheduleGeneration = *generation,
                                   .status = *status,
                                   .title = row.title,
                                   .titleReadingJa = row.titleReadingJa,
                                   .workspaceId = std::move(*workspaceId)};
}

}  // namespace

ConversionResult<domain::Task> fromTaskProjection(
    const TaskProjectionRecord& row, const std::vector<SubtaskProjectionRecord>& subtasks,
    const std::vector<TaskReminderProjectionRecord>& reminders,
    const std::vector<TaskAssigneeProjectionRecord>& assignees) {
    auto input = readTaskInput(row, subtasks, reminders, assignees);
    if (!input) {
        return std::unexpected(std::move(input.error()));
    }
    auto task = domain::TaskLogic::createTaskFromStored(std::move(*input));
    if (!task) {
        return conversion_steps::conversionFailure(ProjectionEntity::task, task.error().code);
    }
    return std::move(*task);
}

}  // namespace quorla::local_db::ProjectionConverter
