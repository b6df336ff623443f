/*
 * Builds the projection records for tasks, their parts, lists, members, users and workspaces from
 * database rows. Each record has one function template that serves both row types, so the column
 * list exists once. A call enters through `ProjectionRowsDecoder`, `recordOf` picks the template
 * for the record type at compile time, and a cursor reads the columns in a fixed order. The
 * cursor's column positions outlive the call in thread-local storage, which is how later rows
 * profit from the first.
 */
#include "Persistence/Rows/ProjectionRowDecoders.h"

#include <concepts>

#include "Domain/Text/CanonicalText.h"
#include "Persistence/Access/SqlColumnCursor.h"

namespace quorla::persistence {
namespace {

// Keeps a null column as none, distinct from an empty text, and wraps a present value as canonical
// text. The name is passed on to the cursor, so this read takes its turn in the column order like
// a direct one.
template <class Row>
std::optional<domain::CanonicalText> optionalProjectionText(BasicSqlColumnCursor<Row>& columns,
                                                            std::string_view column) {
    return domain::toCanonicalText(columns.optionalText(column));
}

// Braced initialisers run in order, so each record below reads its columns in the same order on
// every row, and the cursor finds them by position after the first row of a statement.

template <class Row>
local_db::TaskProjectionRecord taskRecord(const Row& row) {
    // One instance exists per thread and per `Row` type, because each instantiation of the
    // template has its own. Threads therefore need no lock, and positions learned from one row
    // type are not applied to the other. It must not become a plain local: the positions would be
    // lost after every row.
    thread_local SqlColumnPositions positions;
    BasicSqlColumnCursor<Row> columns(row, positions);
    // An instant is stored as two columns, seconds and nanoseconds, and each half is read on its
    // own; whether both are present or both null is not checked here. The JSON columns are passed
    // on as text without being parsed, so malformed JSON surfaces at whoever parses it. Designated
    // initialisers must also follow the record's declaration order, so reordering its fields means
    // reordering these reads.
    return {
        .appearedAtNanoseconds = columns.optionalInteger("appeared_at_nanoseconds"),
        .appearedAtSeconds = columns.optionalInteger("appeared_at_seconds"),
        .attachmentsJson = columns.text("attachments_json"),
        .completedAtNanoseconds = columns.optionalInteger("completed_at_nanoseconds"),
        .completedAtSeconds = columns.optionalInteger("completed_at_seconds"),
        .pinnedAtNanoseconds = columns.optionalInteger("pinned_at_nanoseconds"),
        .pinnedAtSeconds = columns.optionalInteger("pinned_at_seconds"),
        .createdByUserId = columns.text("created_by_user_id"),
        .dueAtNanoseconds = columns.optionalInteger("due_at_nanoseconds"),
        .dueAtSeconds = columns.optionalInteger("due_at_seconds"),
        .dueTimeZone = optionalProjectionText(columns, "due_time_zone"),
        .id = columns.text("id"),
        .listId = columns.text("list_id"),
        .note = optionalProjectionText(columns, "note"),
        .noteNormalized = optionalProjectionText(columns, "note_normalized"),
        .onboardingGuideKey = optionalProjectionText(columns, "onboarding_guide_key"),
        .onboardingGuideVersion = columns.optionalInteger("onboarding_guide_version"),
        .orderKey = columns.text("order_key"),
        .projectionVersion = columns.integer("projection_version"),
        .recurrenceDueJson = optionalProjectionText(columns, "recurrence_due_json"),
        .recurrenceJson = optionalProjectionText(columns, "recurrence_json"),
        .recurrenceEditedAtNanoseconds =
            columns.optionalInteger("recurrence_edited_at_nanoseconds"),
        .recurrenceEditedAtSeconds = columns.optionalInteger("recurrence_edited_at_seconds"),
        .scheduleGeneration = columns.integer("schedule_generation"),
        .status = columns.text("status"),
        .title = columns.text("title"),
        .titleNormalized = columns.text("title_normalized"),
        .titleReadingJa = optionalProjectionText(columns, "title_reading_ja"),
        .titleReadingJaNormalized = optionalProjectionText(columns, "title_reading_ja_normalized"),
        .workspaceId = columns.text("workspace_id"),
    };
}

template <class Row>
local_db::SubtaskProjectionRecord subtaskRecord(const Row& row) {
    // This `positions` is separate from the one in `taskRecord` despite the shared name; sharing
    // one would mix the columns of two different tables.
    thread_local SqlColumnPositions positions;
    BasicSqlColumnCursor<Row> columns(row, positions);
    // The two reading columns may be null, while the text and its normalized form are read as
    // required.
    return {
        .completed = columns.flag("completed"),
        .id = columns.text("id"),
        .orderKey = columns.text("order_key"),
        .projectionVersion = columns.integer("projection_version"),
        .taskId = columns.text("task_id"),
        .text = columns.text("text"),
        .textNormalized = columns.text("text_normalized"),
        .textReadingJa = optionalProjectionText(columns, "text_reading_ja"),
        .textReadingJaNormalized = optionalProjectionText(columns, "text_reading_ja_normalized"),
        .workspaceId = columns.text("workspace_id"),
    };
}

template <class Row>
local_db::TaskAssigneeProjectionRecord taskAssigneeRecord(const Row& row) {
    thread_local SqlColumnPositions positions;
    BasicSqlColumnCursor<Row> columns(row, positions);
    // No column of this record is optional: besides the projection version it holds just the ids
    // that link a user to a task in a workspace.
    return {
        .projectionVersion = columns.integer("projection_version"),
        .taskId = columns.text("task_id"),
        .userId = columns.text("user_id"),
        .workspaceId = columns.text("workspace_id"),
    };
}

template <class Row>
local_db::TaskReminderProjectionRecord taskReminderRecord(const Row& row) {
    thread_local SqlColumnPositions positions;
    BasicSqlColumnCursor<Row> columns(row, positions);
    // The offset is taken as a plain integer, and no range or sign is checked here.
    return {
        .id = columns.text("id"),
        .offsetSecondsBeforeDue = columns.integer("offset_seconds_before_due"),
        .projectionVersion = columns.integer("projection_version"),
        .taskId = columns.text("task_id"),
        .workspaceId = columns.text("workspace_id"),
    };
}

template <class Row>
local_db::CommentProjectionRecord commentRecord(const Row& row) {
    thread_local SqlColumnPositions positions;
    BasicSqlColumnCursor<Row> columns(row, positions);
    // The author is the one column that may be null, so a comment without an author still decodes.
    // Both timestamps use the required reader for seconds and nanoseconds alike, unlike the
    // optional instants of a task.
    return {
        .authorUserId = optionalProjectionText(columns, "author_user_id"),
        .createdAtNanoseconds = columns.integer("created_at_nanoseconds"),
        .createdAtSeconds = columns.integer("created_at_seconds"),
        .id = columns.text("id"),
        .projectionVersion = columns.integer("projection_version"),
        .taskId = columns.text("task_id"),
        .text = columns.text("text"),
        .updatedAtNanoseconds = columns.integer("updated_at_nanoseconds"),
        .updatedAtSeconds = columns.integer("updated_at_seconds"),
        .workspaceId = columns.text("workspace_id"),
    };
}

template <class Row>
local_db::ListProjectionRecord listRecord(const Row& row) {
    thread_local SqlColumnPositions positions;
    BasicSqlColumnCursor<Row> columns(row, positions);
    // All five columns use the required readers, so this record has no none values for callers to
    // handle.
    return {
        .id = columns.text("id"),
        .name = columns.text("name"),
        .orderKey = columns.text("order_key"),
        .projectionVersion = columns.integer("projection_version"),
        .workspaceId = columns.text("workspace_id"),
    };
}

template <class Row>
local_db::MembershipProjectionRecord membershipRecord(const Row& row) {
    thread_local SqlColumnPositions positions;
    BasicSqlColumnCursor<Row> columns(row, positions);
    // `avatar_kind` is the one required avatar column; the emoji, object key, type, version and
    // sizes may each be null. Whether the filled columns suit the kind is not checked here, so a
    // caller has to handle a kind whose details are absent.
    return {
        .avatarByteSize = columns.optionalInteger("avatar_byte_size"),
        .avatarEmoji = optionalProjectionText(columns, "avatar_emoji"),
        .avatarHeight = columns.optionalInteger("avatar_height"),
        .avatarKind = columns.text("avatar_kind"),
        .avatarMimeType = optionalProjectionText(columns, "avatar_mime_type"),
        .avatarObjectKey = optionalProjectionText(columns, "avatar_object_key"),
        .avatarVersion = columns.optionalInteger("avatar_version"),
        .avatarWidth = columns.optionalInteger("avatar_width"),
        .displayName = optionalProjectionText(columns, "display_name"),
        .joinedAtNanoseconds = columns.integer("joined_at_nanoseconds"),
        .joinedAtSeconds = columns.integer("joined_at_seconds"),
        .notificationMuted = columns.flag("notification_muted"),
        .notificationOverridesJson = columns.text("notification_overrides_json"),
        .projectionVersion = columns.integer("projection_version"),
        .role = columns.text("role"),
        .userId = columns.text("user_id"),
        .workspaceId = columns.text("workspace_id"),
    };
}

template <class Row>
local_db::UserProjectionRecord userRecord(const Row& row) {
    thread_local SqlColumnPositions positions;
    BasicSqlColumnCursor<Row> columns(row, positions);
    // A user without a personal workspace decodes with none in that field.
    return {
        .id = columns.text("id"),
        .personalWorkspaceId = optionalProjectionText(columns, "personal_workspace_id"),
        .projectionVersion = columns.integer("projection_version"),
    };
}

template <class Row>
local_db::WorkspaceProjectionRecord workspaceRecord(const Row& row) {
    // Three columns below are read and their values dropped, as the record has no field for them:
    // `completed_task_retention_days` and the two `lifecycle_` columns. These reads still take
    // their place in the sequence the cursor follows.
    thread_local SqlColumnPositions positions;
    BasicSqlColumnCursor<Row> columns(row, positions);
    // The record's fields are not in the table's order, so the columns are read one by one.
    const std::int64_t attachmentBytesUsed = columns.integer("attachment_bytes_used");
    (void)columns.optionalInteger("completed_task_retention_days");
    std::string id = columns.text("id");
    std::string kind = columns.text("kind");
    (void)columns.integer("lifecycle_handled_version");
    (void)columns.text("lifecycle_pending_transitions_json");
    std::string name = columns.text("name");
    const bool compressAttachmentImages = columns.flag("compress_attachment_images");
    const std::int64_t projectionVersion = columns.integer("projection_version");
    std::string limitsJson = columns.text("limits_json");
    std::optional<domain::CanonicalText> aiExtractionUsageJson =
        optionalProjectionText(columns, "ai_extraction_usage_json");
    // `attachment_bytes_used` shows why the locals are needed: it is the first column read but the
    // sixth field set, and designated initialisers cannot be written out of declaration order. The
    // texts are moved, so the locals are spent after this.
    return {
        .id = std::move(id),
        .kind = std::move(kind),
        .name = std::move(name),
        .compressAttachmentImages = compressAttachmentImages,
        .projectionVersion = projectionVersion,
        .attachmentBytesUsed = attachmentBytesUsed,
        .limitsJson = std::move(limitsJson),
        .aiExtractionUsageJson = std::move(aiExtractionUsageJson),
    };
}

// Just the matching branch is compiled for a given record. A plain `if` would not build, because
// every branch would then have to convert its own record type to `Record`.
template <class Record, class Row>
Record recordOf(const Row& row) {
    if constexpr (std::same_as<Record, local_db::TaskProjectionRecord>) {
        return taskRecord(row);
    } else if constexpr (std::same_as<Record, local_db::SubtaskProjectionRecord>) {
        return subtaskRecord(row);
    } else if constexpr (std::same_as<Record, local_db::TaskAssigneeProjectionRecord>) {
        return taskAssigneeRecord(row);
    } else if constexpr (std::same_as<Record, local_db::TaskReminderProjectionRecord>) {
        return taskReminderRecord(row);
    } else if constexpr (std::same_as<Record, local_db::CommentProjectionRecord>) {
        return commentRecord(row);
    } else if constexpr (std::same_as<Record, local_db::ListProjectionRecord>) {
        return listRecord(row);
    } else if constexpr (std::same_as<Record, local_db::MembershipProjectionRecord>) {
        return membershipRecord(row);
    } else if constexpr (std::same_as<Record, local_db::UserProjectionRecord>) {
        return userRecord(row);
    } else {
        // Stops the build for a record type that has no branch above; without it the mistake would
        // show up as a failed conversion from the workspace record.
        static_assert(std::same_as<Record, local_db::WorkspaceProjectionRecord>);
        return workspaceRecord(row);
    }
}

}  // namespace

// Both overloads end in `recordOf`, so a record read from either row type has the same columns and
// the same checks. Change a column in the record's template, not here.
template <class Record>
Record ProjectionRowsDecoder<Record>::operator()(const SqlRow& row) const {
    return recordOf<Record>(row);
}

template <class Record>
Record ProjectionRowsDecoder<Record>::operator()(const SqlStatementRow& row) const {
    return recordOf<Record>(row);
}

// The operators are defined in this source file, so other files can link just the instantiations
// listed here. A new record type needs a line here as well as a branch in `recordOf`; with the
// line left out, its users compile but fail to link.
template struct ProjectionRowsDecoder<local_db::TaskProjectionRecord>;
template struct ProjectionRowsDecoder<local_db::SubtaskProjectionRecord>;
template struct ProjectionRowsDecoder<local_db::TaskAssigneeProjectionRecord>;
template struct ProjectionRowsDecoder<local_db::TaskReminderProjectionRecord>;
template struct ProjectionRowsDecoder<local_db::CommentProjectionRecord>;
template struct ProjectionRowsDecoder<local_db::ListProjectionRecord>;
template struct ProjectionRowsDecoder<local_db::MembershipProjectionRecord>;
template struct ProjectionRowsDecoder<local_db::UserProjectionRecord>;
template struct ProjectionRowsDecoder<local_db::WorkspaceProjectionRecord>;

}  // namespace quorla::persistence
