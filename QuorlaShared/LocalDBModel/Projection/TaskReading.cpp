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

// The guide lives in two nullable columns that stand or fall together: both empty means no guide,
// and just one filled is an error, not an absent guide. Neither value is judged here; both travel
// in the input to createTaskFromStored.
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

// The three due columns are one value. All empty means no due; any other gap is an error, so
// seconds and nanoseconds without a zone give kIncompleteTaskDue and not a task without a due.
StepResult<domain::Due> readDue(const TaskProjectionRecord& row) {
    if (!row.dueAtSeconds && !row.dueAtNanoseconds && !row.dueTimeZone) {
        return domain::Due{domain::NoDue{}};
    }
    if (!row.dueAtSeconds || !row.dueAtNanoseconds || !row.dueTimeZone) {
        return std::unexpected(std::string(kIncompleteTaskDue));
    }
    const auto at = conversion_steps::readInstant(*row.dueAtSeconds, *row.dueAtNanoseconds);
    if (!at) {
        // readInstant already reports in the form a step returns, so its error passes on as it is,
        // while the zone's error below comes from the domain and goes through withDomainReason
        // first.
        return std::unexpected(at.error());
    }
    auto timeZone = withDomainReason(domain::DueLogic::createIanaTimeZone(row.dueTimeZone->value));
    if (!timeZone) {
        return std::unexpected(std::move(timeZone.error()));
    }
    return domain::Due{domain::DueLogic::scheduleDue(*at, std::move(*timeZone))};
}

// A child row belongs to the task row when version, workspace and task match. Identifiers compare
// as bytes: the rows' texts compare under canonical equivalence, which would let "te\u0301" own
// the children of "t\u00E9".
template <class ChildRow>
bool matchesTask(const ChildRow& child, const TaskProjectionRecord& task) {
    // All four tests must hold. The comparisons go through `.value` to reach the underlying
    // strings; comparing the column texts themselves would bring back the looser equality
    // described above.
    return isValidProjectionVersion(child.projectionVersion) &&
           child.projectionVersion == task.projectionVersion &&
           child.workspaceId.value == task.workspaceId.value && child.taskId.value == task.id.value;
}

// The subtasks in row order; a failure's entity is `subtask`.
ConversionResult<std::vector<domain::Subtask>> readSubtasks(
    const TaskProjectionRecord& task, const std::vector<SubtaskProjectionRecord>& rows) {
    using conversion_steps::conversionFailure;
    // Subtask failures name their own entity, so this function returns finished conversion errors.
    // The reminder and assignee readers return bare reasons, to which readTaskInput adds the task
    // entity.
    constexpr auto entity = ProjectionEntity::subtask;
    std::vector<domain::Subtask> subtasks;
    subtasks.reserve(rows.size());
    for (const SubtaskProjectionRecord& row : rows) {
        // Ownership is tested before the row's contents, so a row of another task reports the
        // mismatch even if its id is malformed too. No row is skipped: the first bad one ends the
        // conversion.
        if (!matchesTask(row, task)) {
            return conversionFailure(entity, kMismatchedSubtaskProjection);
        }
        auto id = domain::Identifiers::createSubtaskId(row.id.value);
        if (!id) {
            return conversionFailure(entity, id.error().code);
        }
        // The row is const, so its texts are copied in and only the freshly built id is moved.
        auto subtask = domain::SubtaskLogic::createSubtaskFromStored(
            domain::CreateSubtaskInput{.completed = row.completed,
                                       .id = std::move(*id),
                                       .orderKey = domain::OrderKey{row.orderKey.value},
                                       .text = row.text.value,
                                       .textReadingJa = domain::plainText(row.textReadingJa)});
        if (!subtask) {
            return conversionFailure(entity, subtask.error().code);
        }
        subtasks.push_back(std::move(*subtask));
    }
    return subtasks;
}

// Keeps the order of the rows, and no rows give an empty list, not an error. Failures carry only a
// reason; the caller supplies the entity.
StepResult<std::vector<domain::Reminder>> readReminders(
    const TaskProjectionRecord& task, const std::vector<TaskReminderProjectionRecord>& rows) {
    std::vector<domain::Reminder> reminders;
    reminders.reserve(rows.size());
    for (const TaskReminderProjectionRecord& row : rows) {
        if (!matchesTask(row, task)) {
            return std::unexpected(std::string(kMismatchedTaskReminderProjection));
        }
        auto id = withDomainReason(domain::Identifiers::createReminderId(row.id.value));
        if (!id) {
            return std::unexpected(std::move(id.error()));
        }
        auto reminder = withDomainReason(domain::ReminderLogic::createReminder(
            std::move(*id), static_cast<double>(row.offsetSecondsBeforeDue)));
        if (!reminder) {
            return std::unexpected(std::move(reminder.error()));
        }
        reminders.push_back(std::move(*reminder));
    }
    return reminders;
}

// Checks each row's owner and user id but does not look for a user listed twice; the list goes on
// to createTaskFromStored as the rows gave it.
StepResult<std::vector<domain::UserId>> readAssignees(
    const TaskProjectionRecord& task, const std::vector<TaskAssigneeProjectionRecord>& rows) {
    std::vector<domain::UserId> assignees;
    assignees.reserve(rows.size());
    for (const TaskAssigneeProjectionRecord& row : rows) {
        if (!matchesTask(row, task)) {
            return std::unexpected(std::string(kMismatchedTaskAssigneeProjection));
        }
        auto assignee = withDomainReason(domain::Identifiers::createUserId(row.userId.value));
        if (!assignee) {
            return std::unexpected(std::move(assignee.error()));
        }
        assignees.push_back(std::move(*assignee));
    }
    return assignees;
}

// Everything up to the schedule generation, read into the input of the stored-task validator but
// for the attachments, which go to `attachments`; a failure's entity is `subtask` for subtask rows
// and `task` otherwise. Filled in place: the input is large and most rows convert.
ConversionResult<void> readTaskInput(const TaskProjectionRecord& row,
                                     const std::vector<SubtaskProjectionRecord>& subtaskRows,
                                     const std::vector<TaskReminderProjectionRecord>& reminderRows,
                                     const std::vector<TaskAssigneeProjectionRecord>& assigneeRows,
                                     domain::CreateTaskInput& input,
                                     std::vector<domain::TaskAttachment>& attachments) {
    using conversion_steps::conversionFailure;
    constexpr auto task = ProjectionEntity::task;
    // Comes first because matchesTask later measures every child row against this version.
    if (!isValidProjectionVersion(row.projectionVersion)) {
        return conversionFailure(task, kInvalidProjectionVersion);
    }
    // Each step below returns on failure before the next one starts, so the order of the blocks
    // decides which fault is reported when a row has several. With both an unknown status and a
    // bad id, the result is kUnknownTaskStatus. Moving a block changes the reported error even
    // where it leaves the task unchanged.
    const auto status = domain::fromRawValue<domain::TaskStatus>(row.status.value);
    if (!status) {
        return conversionFailure(task, kUnknownTaskStatus);
    }
    input.status = *status;
    auto guide = readOnboardingGuide(row);
    if (!guide) {
        return conversionFailure(task, guide.error());
    }
    input.onboardingGuide = std::move(*guide);
    auto id = withDomainReason(domain::Identifiers::createTaskId(row.id.value));
    if (!id) {
        return conversionFailure(task, id.error());
    }
    input.id = std::move(*id);
    auto workspaceId =
        withDomainReason(domain::Identifiers::createWorkspaceId(row.workspaceId.value));
    if (!workspaceId) {
        return conversionFailure(task, workspaceId.error());
    }
    input.workspaceId = std::move(*workspaceId);
    auto listId = withDomainReason(domain::Identifiers::createListId(row.listId.value));
    if (!listId) {
        return conversionFailure(task, listId.error());
    }
    input.listId = std::move(*listId);
    auto creator = withDomainReason(domain::Identifiers::createUserId(row.createdByUserId.value));
    if (!creator) {
        return conversionFailure(task, creator.error());
    }
    input.createdByUserId = std::move(*creator);
    // The due comes after the ids and before the optional instants, so a half-filled due wins over
    // a half-filled appearance time.
    auto due = readDue(row);
    if (!due) {
        return conversionFailure(task, due.error());
    }
    input.due = std::move(*due);
    // This pair and the three that follow are optional instants in two columns. Each call passes
    // its own code for a half-filled pair, so the error tells which of the four was incomplete.
    const auto appearedAt = conversion_steps::readOptionalInstant(
        row.appearedAtSeconds, row.appearedAtNanoseconds, kIncompleteTaskAppearedAt);
    if (!appearedAt) {
        return conversionFailure(task, appearedAt.error());
    }
    input.appearedAt = *appearedAt;
    const auto pinnedAt = conversion_steps::readOptionalInstant(
        row.pinnedAtSeconds, row.pinnedAtNanoseconds, kIncompleteTaskPinnedAt);
    if (!pinnedAt) {
        return conversionFailure(task, pinnedAt.error());
    }
    input.pinnedAt = *pinnedAt;
    const auto completedAt = conversion_steps::readOptionalInstant(
        row.completedAtSeconds, row.completedAtNanoseconds, kIncompleteTaskCompletedAt);
    if (!completedAt) {
        return conversionFailure(task, completedAt.error());
    }
    input.completedAt = *completedAt;
    const auto recurrenceEditedAt = conversion_steps::readOptionalInstant(
        row.recurrenceEditedAtSeconds, row.recurrenceEditedAtNanoseconds,
        kIncompleteTaskRecurrenceEditedAt);
    if (!recurrenceEditedAt) {
        return conversionFailure(task, recurrenceEditedAt.error());
    }
    input.recurrenceEditedAt = *recurrenceEditedAt;
    // Has to come before the relative due, which is checked against this rule. A row without a
    // rule gives an empty optional here and carries on.
    auto recurrence = task_json_columns::readRecurrence(domain::plainText(row.recurrenceJson));
    if (!recurrence) {
        return conversionFailure(task, recurrence.error());
    }
    auto recurrenceDue =
        task_json_columns::readRecurrenceDue(domain::plainText(row.recurrenceDueJson), *recurrence);
    if (!recurrenceDue) {
        return conversionFailure(task, recurrenceDue.error());
    }
    // The rule is moved only now because readRecurrenceDue has just read it; moving it earlier
    // would have the due checked against an emptied rule.
    input.recurrence = std::move(*recurrence);
    input.recurrenceDue = *recurrenceDue;
    // Kept out of `input` on purpose: fromTaskProjection puts the list on the finished task, so
    // `input` reaches the task rules without it.
    auto readAttachments = task_json_columns::readAttachments(row.attachmentsJson.value);
    if (!readAttachments) {
        return conversionFailure(task, readAttachments.error());
    }
    attachments = std::move(*readAttachments);

    auto subtasks = readSubtasks(row, subtaskRows);
    if (!subtasks) {
        // Forwarded untouched, since the error already names the subtask entity; wrapping it as
        // the others are would report it under the task.
        return std::unexpected(std::move(subtasks.error()));
    }
    input.subtasks = std::move(*subtasks);
    auto reminders = readReminders(row, reminderRows);
    if (!reminders) {
        return conversionFailure(task, reminders.error());
    }
    input.reminders = std::move(*reminders);
    auto assignees = readAssignees(row, assigneeRows);
    if (!assignees) {
        return conversionFailure(task, assignees.error());
    }
    input.assigneeUserIds = std::move(*assignees);
    // The generation is the last column that can fail in this function, so child row faults are
    // reported ahead of it. It is cast to double for the same reason as the reminder offset.
    const auto generation = withDomainReason(domain::ReminderLogic::createScheduleGeneration(
        static_cast<double>(row.scheduleGeneration)));
    if (!generation) {
        return conversionFailure(task, generation.error());
    }
    input.scheduleGeneration = *generation;
    // These are copied as stored and cannot fail here; any rule about them is applied when
    // createTaskFromStored sees the whole input.
    input.note = domain::plainText(row.note);
    input.orderKey = domain::OrderKey{row.orderKey.value};
    input.title = row.title.value;
    input.titleReadingJa = domain::plainText(row.titleReadingJa);
    // Success carries no value, as the results are in the two output parameters. After a failure
    // they hold only what the earlier steps filled in, so the caller must not use them.
    return {};
}

}  // namespace

ConversionResult<domain::Task> fromTaskProjection(
    const TaskProjectionRecord& row, const std::vector<SubtaskProjectionRecord>& subtasks,
    const std::vector<TaskReminderProjectionRecord>& reminders,
    const std::vector<TaskAssigneeProjectionRecord>& assignees) {
    // Both are local to this call, so when readTaskInput stops halfway the partly filled input is
    // discarded with them and no partial task gets out.
    domain::CreateTaskInput input;
    std::vector<domain::TaskAttachment> attachments;
    if (auto read = readTaskInput(row, subtasks, reminders, assignees, input, attachments); !read) {
        return std::unexpected(std::move(read.error()));
    }
    // The task rules would build each attachment again by the rule readAttachments applied, which
    // keeps what it built, and look again for a repeated id, which readAttachments refused by its
    // bytes (the ids are ASCII): that step cannot fail nor change them, and nothing else in the
    // rules looks at them, so they join the task after.
    auto task = domain::TaskLogic::createTaskFromStored(std::move(input));
    if (!task) {
        // By now each column has been read on its own, so a refusal here comes from the rules for
        // the task as a whole and is reported under the task entity with the domain's code.
        return conversion_steps::conversionFailure(ProjectionEntity::task, task.error().code);
    }
    // Must follow the check above, as there is a task to assign to only on success. Leaving this
    // out would return the task without the attachments read from its row.
    task->attachments = std::move(attachments);
    // Moves the task itself out, because the local result pairs it with a domain error while this
    // function returns a conversion error.
    return std::move(*task);
}

}  // namespace quorla::local_db::ProjectionConverter
