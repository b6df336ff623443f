// The error codes of the rules on tasks, subtasks, comments and attachments. Codes are stable texts
// shared with the server: each is written here once and used through its constant.
#pragma once

namespace quorla::domain {

inline constexpr char kAttachmentByteSizeInvalid[] = "ATTACHMENT_BYTE_SIZE_INVALID";
inline constexpr char kAttachmentContentHashInvalid[] = "ATTACHMENT_CONTENT_HASH_INVALID";
inline constexpr char kAttachmentCreatedAtInvalid[] = "ATTACHMENT_CREATED_AT_INVALID";
inline constexpr char kAttachmentFileNameInvalid[] = "ATTACHMENT_FILE_NAME_INVALID";
// Distinct from kAttachmentByteSizeInvalid, so a size over a limit and a malformed size can be
// told apart.
inline constexpr char kAttachmentFileSizeLimitExceeded[] = "ATTACHMENT_FILE_SIZE_LIMIT_EXCEEDED";
inline constexpr char kAttachmentIdInvalid[] = "ATTACHMENT_ID_INVALID";
inline constexpr char kAttachmentMembershipRequired[] = "ATTACHMENT_MEMBERSHIP_REQUIRED";
inline constexpr char kAttachmentMimeTypeUnsupported[] = "ATTACHMENT_MIME_TYPE_UNSUPPORTED";
inline constexpr char kAttachmentObjectKeyInvalid[] = "ATTACHMENT_OBJECT_KEY_INVALID";
inline constexpr char kAttachmentPolicyInvalid[] = "ATTACHMENT_POLICY_INVALID";
inline constexpr char kAttachmentTaskCountLimitExceeded[] = "ATTACHMENT_TASK_COUNT_LIMIT_EXCEEDED";
inline constexpr char kAttachmentWorkspaceStorageLimitExceeded[] =
    "ATTACHMENT_WORKSPACE_STORAGE_LIMIT_EXCEEDED";
inline constexpr char kAttachmentWorkspaceUsageInvalid[] = "ATTACHMENT_WORKSPACE_USAGE_INVALID";
inline constexpr char kCommentAuthorRequired[] = "COMMENT_AUTHOR_REQUIRED";
inline constexpr char kCommentIdDuplicated[] = "COMMENT_ID_DUPLICATED";
inline constexpr char kCommentLimitExceeded[] = "COMMENT_LIMIT_EXCEEDED";
inline constexpr char kCommentNotFound[] = "COMMENT_NOT_FOUND";
inline constexpr char kCommentTargetMismatch[] = "COMMENT_TARGET_MISMATCH";
inline constexpr char kCommentTextRequired[] = "COMMENT_TEXT_REQUIRED";
inline constexpr char kCommentTextTooLong[] = "COMMENT_TEXT_TOO_LONG";
// Applies to new and stored tasks alike, unlike kSubtaskLimitExceeded, which stored tasks never
// meet in TaskLogic.
inline constexpr char kSubtaskIdDuplicated[] = "SUBTASK_ID_DUPLICATED";
inline constexpr char kSubtaskLimitExceeded[] = "SUBTASK_LIMIT_EXCEEDED";
inline constexpr char kSubtaskNotFound[] = "SUBTASK_NOT_FOUND";
inline constexpr char kSubtaskTextRequired[] = "SUBTASK_TEXT_REQUIRED";
inline constexpr char kSubtaskTextTooLong[] = "SUBTASK_TEXT_TOO_LONG";
// Comes from creation, from the rebuilding of stored tasks and from setTaskAssignees, which share
// one check.
inline constexpr char kTaskAssigneeIdDuplicated[] = "TASK_ASSIGNEE_ID_DUPLICATED";
// Reported only after the second record has passed the attachment rules itself, so a malformed
// duplicate gives its own error instead.
inline constexpr char kTaskAttachmentIdDuplicated[] = "TASK_ATTACHMENT_ID_DUPLICATED";
// Ten attachments on a new task pass and eleven fail; a stored task may hold more.
inline constexpr char kTaskAttachmentLimitExceeded[] = "TASK_ATTACHMENT_LIMIT_EXCEEDED";
inline constexpr char kTaskNoteTooLong[] = "TASK_NOTE_TOO_LONG";
// Covers an empty key, a key that trimming would change, and a version that is not a whole number
// from 1 up.
inline constexpr char kTaskOnboardingGuideInvalid[] = "TASK_ONBOARDING_GUIDE_INVALID";
// A schedule change meets this too, when it clears the rule but keeps the relative due.
inline constexpr char kTaskRecurrenceDueRequiresRule[] = "TASK_RECURRENCE_DUE_REQUIRES_RULE";
inline constexpr char kTaskReminderIdDuplicated[] = "TASK_REMINDER_ID_DUPLICATED";
// Stored tasks are rebuilt without this limit, but a schedule change applies it to the reminders
// it is given.
inline constexpr char kTaskReminderLimitExceeded[] = "TASK_REMINDER_LIMIT_EXCEEDED";
// A relative due is enough to satisfy this rule, even while the task has no due.
inline constexpr char kTaskReminderRequiresDue[] = "TASK_REMINDER_REQUIRES_DUE";
// Means a reading that is present but empty; an absent reading is accepted.
inline constexpr char kTaskTitleReadingJaRequired[] = "TASK_TITLE_READING_JA_REQUIRED";
inline constexpr char kTaskTitleReadingJaTooLong[] = "TASK_TITLE_READING_JA_TOO_LONG";
inline constexpr char kTaskTitleRequired[] = "TASK_TITLE_REQUIRED";
inline constexpr char kTaskTitleTooLong[] = "TASK_TITLE_TOO_LONG";

}  // namespace quorla::domain
