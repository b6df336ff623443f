// The writing half of the task conversion: a task to its row and its child rows.
#include <optional>
#include <variant>

#include "Domain/Core/InvariantError.h"
#include "Domain/Core/NumberChecks.h"
#include "Domain/Core/RawValue.h"
#include "LocalDBModel/Projection/TaskJsonColumns.h"
#include "LocalDBModel/Projection/TaskProjectionConverter.h"
#include "LocalDBModel/Search/LocalTaskSearchText.h"

namespace quorla::local_db::ProjectionConverter {

namespace {

// Both fields are set or both are empty, because instantColumns builds them from one optional
// instant.
struct InstantColumns {
    std::optional<std::int64_t> seconds;
    std::optional<std::int64_t> nanoseconds;
};

// An absent instant leaves both columns empty instead of writing zeros, so it stays distinct from
// a real instant of 0 seconds and 0 nanoseconds.
InstantColumns instantColumns(const std::optional<domain::Instant>& instant) {
    if (!instant) {
        return {};
    }
    return {instant->seconds, instant->nanoseconds};
}

// No text gives no folded text, so a folded column is empty exactly when its source column is. A
// text that is present but empty still goes through the normalizer and stays present.
std::optional<domain::CanonicalText> foldedOrNone(
    const std::optional<domain::CanonicalText>& text) {
    if (!text) {
        return std::nullopt;
    }
    return domain::CanonicalText{normalizeLocalTaskSearchText(text->value)};
}

// A guide's version is a whole number of the signed 64-bit range in every validated task.
std::int64_t guideVersionColumn(double version) {
    // The largest signed 64-bit value, 2^63 - 1, has no exact double, so the limit is written as
    // 2^63, which does.
    constexpr double kTwoToThe63 = 9223372036854775808.0;
    // The range test takes 2^63 as its upper end, so the equality test shuts out that one value,
    // whose cast to a 64-bit integer would be undefined. For example 3.0 passes and becomes 3,
    // -2^63 passes because it fits, and 2.5 or 2^63 itself throws.
    if (!domain::isIntegralWithin(version, -kTwoToThe63, kTwoToThe63) || version == kTwoToThe63) {
        throw domain::InvariantError("an onboarding guide version is not a 64-bit whole number");
    }
    return static_cast<std::int64_t>(version);
}

}  // namespace

// Subtasks, reminders and assignees are not part of this row; the three functions below write
// them. Each function stamps the version it is given, so a caller that wants one consistent set
// passes the same version to all four. A guide version that does not fit its column makes this
// function throw.
TaskProjectionRecord toTaskProjection(const domain::Task& task, ProjectionVersion version) {
    const auto appearedAt = instantColumns(task.appearedAt);
    const auto completedAt = instantColumns(task.completedAt);
    const auto pinnedAt = instantColumns(task.pinnedAt);
    const auto recurrenceEditedAt = instantColumns(task.recurrenceEditedAt);
    // The pointer is null when the due value holds another alternative. The due instant and the
    // time zone both depend on it, so the three due columns are filled together or left empty
    // together.
    const auto* scheduled = std::get_if<domain::ScheduledDue>(&task.due);
    const auto dueAt = instantColumns(scheduled ? std::optional(scheduled->at) : std::nullopt);
    // The note is wrapped once here because two columns need it: the text as written and its
    // folded form.
    const auto note =
        task.note ? std::optional(domain::CanonicalText{task.note->value}) : std::nullopt;
    const auto& titleReadingJa = task.titleReadingJa;
    // Designated initializers must follow the order in which the record declares its fields, so a
    // field added here has to go in its declared place. Optional parts become empty columns, while
    // the attachments are written as JSON in every case, even when the task has none. The guide's
    // key and version come from the same optional and are present together.
    return TaskProjectionRecord{
        .appearedAtNanoseconds = appearedAt.nanoseconds,
        .appearedAtSeconds = appearedAt.seconds,
        .attachmentsJson = task_json_columns::writeAttachments(task.attachments),
        .completedAtNanoseconds = completedAt.nanoseconds,
        .completedAtSeconds = completedAt.seconds,
        .pinnedAtNanoseconds = pinnedAt.nanoseconds,
        .pinnedAtSeconds = pinnedAt.seconds,
        .createdByUserId = task.createdByUserId.value,
        .dueAtNanoseconds = dueAt.nanoseconds,
        .dueAtSeconds = dueAt.seconds,
        .dueTimeZone = scheduled ? std::optional(domain::CanonicalText{scheduled->timeZone.value})
                                 : std::nullopt,
        .id = task.id.value,
        .listId = task.listId.value,
        .note = note,
        .noteNormalized = foldedOrNone(note),
        .onboardingGuideKey =
            task.onboardingGuide
                ? std::optional(domain::CanonicalText{task.onboardingGuide->key.value})
                : std::nullopt,
        .onboardingGuideVersion =
            task.onboardingGuide ? std::optional(guideVersionColumn(task.onboardingGuide->version))
                                 : std::nullopt,
        .orderKey = task.orderKey.value,
        .projectionVersion = version.rawValue,
        .recurrenceDueJson = task.recurrenceDue
                                 ? std::optional(domain::CanonicalText{
                                       task_json_columns::writeRecurrenceDue(*task.recurrenceDue)})
                                 : std::nullopt,
        .recurrenceJson = task.recurrence
                              ? std::optional(domain::CanonicalText{
                                    task_json_columns::writeRecurrence(*task.recurrence)})
                              : std::nullopt,
        .recurrenceEditedAtNanoseconds = recurrenceEditedAt.nanoseconds,
        .recurrenceEditedAtSeconds = recurrenceEditedAt.seconds,
        .scheduleGeneration = task.scheduleGeneration.value,
        .status = std::string(domain::toRawValue(task.status)),
        .title = task.title.value,
        .titleNormalized = normalizeLocalTaskSearchText(task.title.value),
        .titleReadingJa = titleReadingJa,
        .titleReadingJaNormalized = foldedOrNone(titleReadingJa),
        .workspaceId = task.workspaceId.value};
}

// The rows keep the order of the task's subtasks, but no row stores its position; the order key is
// what a row carries. A task without subtasks gives an empty vector.
std::vector<SubtaskProjectionRecord> toSubtaskProjections(const domain::Task& task,
                                                          ProjectionVersion version) {
    std::vector<SubtaskProjectionRecord> rows;
    rows.reserve(task.subtasks.size());
    for (const domain::Subtask& subtask : task.subtasks) {
        const auto& reading = subtask.textReadingJa;
        // The task and workspace ids are repeated in each row, so a row names its owner without
        // the task row. Text and reading are folded by the same normalizer as the task's title,
        // which keeps the normalized columns of both tables comparable.
        rows.push_back(SubtaskProjectionRecord{
            .completed = subtask.completed,
            .id = subtask.id.value,
            .orderKey = subtask.orderKey.value,
            .projectionVersion = version.rawValue,
            .taskId = task.id.value,
            .text = subtask.text.value,
            .textNormalized = normalizeLocalTaskSearchText(subtask.text.value),
            .textReadingJa = reading,
            .textReadingJaNormalized = foldedOrNone(reading),
            .workspaceId = task.workspaceId.value});
    }
    return rows;
}

// A reminder row stores the offset before the due time, not a computed moment. An offset of 600 is
// written as 600 whatever the task's due time is, so moving the due time does not change this
// value.
std::vector<TaskReminderProjectionRecord> toTaskReminderProjections(const domain::Task& task,
                                                                    ProjectionVersion version) {
    std::vector<TaskReminderProjectionRecord> rows;
    rows.reserve(task.reminders.size());
    for (const domain::Reminder& reminder : task.reminders) {
        rows.push_back(TaskReminderProjectionRecord{
            .id = reminder.id.value,
            .offsetSecondsBeforeDue = reminder.offsetSecondsBeforeDue.value,
            .projectionVersion = version.rawValue,
            .taskId = task.id.value,
            .workspaceId = task.workspaceId.value});
    }
    return rows;
}

// An assignee row has no id of its own and is just the link between task, user and workspace.
// Duplicates are not merged here: a user id listed twice gives two equal rows.
std::vector<TaskAssigneeProjectionRecord> toTaskAssigneeProjections(const domain::Task& task,
                                                                    ProjectionVersion version) {
    std::vector<TaskAssigneeProjectionRecord> rows;
    rows.reserve(task.assigneeUserIds.size());
    for (const domain::UserId& userId : task.assigneeUserIds) {
        rows.push_back(TaskAssigneeProjectionRecord{.projectionVersion = version.rawValue,
                                                    .taskId = task.id.value,
                                                    .userId = userId.value,
                                                    .workspaceId = task.workspaceId.value});
    }
    return rows;
}

}  // namespace quorla::local_db::ProjectionConverter
