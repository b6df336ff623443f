// The code and the reasons of local projection conversion failures.
#pragma once

namespace quorla::local_db {

// A plain char array, so it can be passed as the `const char*` reason that `readOptionalInstant`
// takes as well as where a `std::string` is expected. Two such arrays compared with `==` compare
// addresses; compare against a `std::string`, such as an error's `reason`, to compare the text.
inline constexpr char kIncompleteTaskAppearedAt[] = "INCOMPLETE_TASK_APPEARED_AT";
inline constexpr char kIncompleteTaskCompletedAt[] = "INCOMPLETE_TASK_COMPLETED_AT";
inline constexpr char kIncompleteTaskDue[] = "INCOMPLETE_TASK_DUE";
inline constexpr char kIncompleteTaskOnboardingGuide[] = "INCOMPLETE_TASK_ONBOARDING_GUIDE";
inline constexpr char kIncompleteTaskPinnedAt[] = "INCOMPLETE_TASK_PINNED_AT";
inline constexpr char kIncompleteTaskRecurrenceEditedAt[] = "INCOMPLETE_TASK_RECURRENCE_EDITED_AT";
// Not a reason: the constructor of `LocalProjectionConversionError` puts it in `code`, and
// `conversionReason` prints it first, as in "INVALID_LOCAL_PROJECTION: INVALID_TASK_ATTACHMENTS".
inline constexpr char kInvalidLocalProjection[] = "INVALID_LOCAL_PROJECTION";
inline constexpr char kInvalidMembershipAvatarProjection[] = "INVALID_MEMBERSHIP_AVATAR_PROJECTION";
inline constexpr char kInvalidNotificationOverridesProjection[] =
    "INVALID_NOTIFICATION_OVERRIDES_PROJECTION";
// Serves in two places: as the `reason` when a stored row's version is out of range, and as the
// `code` of the error `createProjectionVersion` answers.
inline constexpr char kInvalidProjectionVersion[] = "INVALID_PROJECTION_VERSION";
inline constexpr char kInvalidTaskAttachments[] = "INVALID_TASK_ATTACHMENTS";
inline constexpr char kInvalidTaskRecurrence[] = "INVALID_TASK_RECURRENCE";
inline constexpr char kInvalidTaskRecurrenceDue[] = "INVALID_TASK_RECURRENCE_DUE";
inline constexpr char kMismatchedSubtaskProjection[] = "MISMATCHED_SUBTASK_PROJECTION";
inline constexpr char kMismatchedTaskAssigneeProjection[] = "MISMATCHED_TASK_ASSIGNEE_PROJECTION";
inline constexpr char kMismatchedTaskReminderProjection[] = "MISMATCHED_TASK_REMINDER_PROJECTION";
inline constexpr char kMismatchedUserProjection[] = "MISMATCHED_USER_PROJECTION";
inline constexpr char kMismatchedWorkspaceProjection[] = "MISMATCHED_WORKSPACE_PROJECTION";
inline constexpr char kUnknownMembershipRole[] = "UNKNOWN_MEMBERSHIP_ROLE";
inline constexpr char kUnknownTaskStatus[] = "UNKNOWN_TASK_STATUS";

}  // namespace quorla::local_db
