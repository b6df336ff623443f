#include "Persistence/Rows/ProjectionRowDecoders.h"

#include "Domain/Text/CanonicalText.h"
#include "Persistence/Access/SqlColumnReaders.h"

namespace quorla::persistence {
namespace {

std::optional<domain::CanonicalText> optionalProjectionText(const SqlRow& row,
                                                            std::string_view column) {
    return domain::toCanonicalText(readOptionalTextColumn(row, column));
}

}  // namespace

// Braced initialisers run in order, so each record below is read in its table's column order.

local_db::TaskProjectionRecord decodeTaskRow(const SqlRow& row) {
    return {
        .appearedAtNanoseconds = readOptionalIntegerColumn(row, "appeared_at_nanoseconds"),
        .appearedAtSeconds = readOptionalIntegerColumn(row, "appeared_at_seconds"),
        .attachmentsJson = readTextColumn(row, "attachments_json"),
        .completedAtNanoseconds = readOptionalIntegerColumn(row, "completed_at_nanoseconds"),
        .completedAtSeconds = readOptionalIntegerColumn(row, "completed_at_seconds"),
        .pinnedAtNanoseconds = readOptionalIntegerColumn(row, "pinned_at_nanoseconds"),
        .pinnedAtSeconds = readOptionalIntegerColumn(row, "pinned_at_seconds"),
        .createdByUserId = readTextColumn(row, "created_by_user_id"),
        .dueAtNanoseconds = readOptionalIntegerColumn(row, "due_at_nanoseconds"),
        .dueAtSeconds = readOptionalIntegerColumn(row, "due_at_seconds"),
        .dueTimeZone = optionalProjectionText(row, "due_time_zone"),
        .id = readTextColumn(row, "id"),
        .listId = readTextColumn(row, "list_id"),
        .note = optionalProjectionText(row, "note"),
        .noteNormalized = optionalProjectionText(row, "note_normalized"),
        .onboardingGuideKey = optionalProjectionText(row, "onboarding_guide_key"),
        .onboardingGuideVersion = readOptionalIntegerColumn(row, "onboarding_guide_version"),
        .orderKey = readTextColumn(row, "order_key"),
        .projectionVersion = readIntegerColumn(row, "projection_version"),
        .recurrenceDueJson = optionalProjectionText(row, "recurrence_due_json"),
        .recurrenceJson = optionalProjectionText(row, "recurrence_json"),
        .recurrenceEditedAtNanoseconds =
            readOptionalIntegerColumn(row, "recurrence_edited_at_nanoseconds"),
        .recurrenceEditedAtSeconds = readOptionalIntegerColumn(row, "recurrence_edited_at_seconds"),
        .scheduleGeneration = readIntegerColumn(row, "schedule_generation"),
        .status = readTextColumn(row, "status"),
        .title = readTextColumn(row, "title"),
        .titleNormalized = readTextColumn(row, "title_normalized"),
        .titleReadingJa = optionalProjectionText(row, "title_reading_ja"),
        .titleReadingJaNormalized = optionalProjectionText(row, "title_reading_ja_normalized"),
        .workspaceId = readTextColumn(row, "workspace_id"),
    };
}

local_db::SubtaskProjectionRecord decodeSubtaskRow(const SqlRow& row) {
    return {
        .completed = readFlagColumn(row, "completed"),
        .id = readTextColumn(row, "id"),
        .orderKey = readTextColumn(row, "order_key"),
        .projectionVersion = readIntegerColumn(row, "projection_version"),
        .taskId = readTextColumn(row, "task_id"),
        .text = readTextColumn(row, "text"),
        .textNormalized = readTextColumn(row, "text_normalized"),
        .textReadingJa = optionalProjectionText(row, "text_reading_ja"),
        .textReadingJaNormalized = optionalProjectionText(row, "text_reading_ja_normalized"),
        .workspaceId = readTextColumn(row, "workspace_id"),
    };
}

local_db::TaskAssigneeProjectionRecord decodeTaskAssigneeRow(const SqlRow& row) {
    return {
        .projectionVersion = readIntegerColumn(row, "projection_version"),
        .taskId = readTextColumn(row, "task_id"),
        .userId = readTextColumn(row, "user_id"),
        .workspaceId = readTextColumn(row, "workspace_id"),
    };
}

local_db::TaskReminderProjectionRecord decodeTaskReminderRow(const SqlRow& row) {
    return {
        .id = readTextColumn(row, "id"),
        .offsetSecondsBeforeDue = readIntegerColumn(row, "offset_seconds_before_due"),
        .projectionVersion = readIntegerColumn(row, "projection_version"),
        .taskId = readTextColumn(row, "task_id"),
        .workspaceId = readTextColumn(row, "workspace_id"),
    };
}

local_db::CommentProjectionRecord decodeCommentRow(const SqlRow& row) {
    return {
        .authorUserId = optionalProjectionText(row, "author_user_id"),
        .createdAtNanoseconds = readIntegerColumn(row, "created_at_nanoseconds"),
        .createdAtSeconds = readIntegerColumn(row, "created_at_seconds"),
        .id = readTextColumn(row, "id"),
        .projectionVersion = readIntegerColumn(row, "projection_version"),
        .taskId = readTextColumn(row, "task_id"),
        .text = readTextColumn(row, "text"),
        .updatedAtNanoseconds = readIntegerColumn(row, "updated_at_nanoseconds"),
        .updatedAtSeconds = readIntegerColumn(row, "updated_at_seconds"),
        .workspaceId = readTextColumn(row, "workspace_id"),
    };
}

local_db::ListProjectionRecord decodeListRow(const SqlRow& row) {
    return {
        .id = readTextColumn(row, "id"),
        .name = readTextColumn(row, "name"),
        .orderKey = readTextColumn(row, "order_key"),
        .projectionVersion = readIntegerColumn(row, "projection_version"),
        .workspaceId = readTextColumn(row, "workspace_id"),
    };
}

local_db::MembershipProjectionRecord decodeMembershipRow(const SqlRow& row) {
    return {
        .avatarByteSize = readOptionalIntegerColumn(row, "avatar_byte_size"),
        .avatarEmoji = optionalProjectionText(row, "avatar_emoji"),
        .avatarHeight = readOptionalIntegerColumn(row, "avatar_height"),
        .avatarKind = readTextColumn(row, "avatar_kind"),
        .avatarMimeType = optionalProjectionText(row, "avatar_mime_type"),
        .avatarObjectKey = optionalProjectionText(row, "avatar_object_key"),
        .avatarVersion = readOptionalIntegerColumn(row, "avatar_version"),
        .avatarWidth = readOptionalIntegerColumn(row, "avatar_width"),
        .displayName = optionalProjectionText(row, "display_name"),
        .joinedAtNanoseconds = readIntegerColumn(row, "joined_at_nanoseconds"),
        .joinedAtSeconds = readIntegerColumn(row, "joined_at_seconds"),
        .notificationMuted = readFlagColumn(row, "notification_muted"),
        .notificationOverridesJson = readTextColumn(row, "notification_overrides_json"),
        .projectionVersion = readIntegerColumn(row, "projection_version"),
        .role = readTextColumn(row, "role"),
        .userId = readTextColumn(row, "user_id"),
        .workspaceId = readTextColumn(row, "workspace_id"),
    };
}

local_db::UserProjectionRecord decodeUserRow(const SqlRow& row) {
    return {
        .id = readTextColumn(row, "id"),
        .personalWorkspaceId = optionalProjectionText(row, "personal_workspace_id"),
        .projectionVersion = readIntegerColumn(row, "projection_version"),
    };
}

local_db::WorkspaceProjectionRecord decodeWorkspaceRow(const SqlRow& row) {
    // The record's fields are not in the table's order, so the columns are read one by one.
    (void)readIntegerColumn(row, "attachment_bytes_used");
    (void)readOptionalIntegerColumn(row, "completed_task_retention_days");
    std::string id = readTextColumn(row, "id");
    std::string kind = readTextColumn(row, "kind");
    (void)readIntegerColumn(row, "lifecycle_handled_version");
    (void)readTextColumn(row, "lifecycle_pending_transitions_json");
    std::string name = readTextColumn(row, "name");
    const bool compressAttachmentImages = readFlagColumn(row, "compress_attachment_images");
    return {
        .id = std::move(id),
        .kind = std::move(kind),
        .name = std::move(name),
        .compressAttachmentImages = compressAttachmentImages,
        .projectionVersion = readIntegerColumn(row, "projection_version"),
    };
}

}  // namespace quorla::persistence
