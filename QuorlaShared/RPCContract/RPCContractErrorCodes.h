// The failure codes that reading the contract's answers and building its requests produce, sorted
// by code.
#pragma once

namespace quorla::rpc_contract {

// Holds the codes as named constants, so that code producing a failure and code testing for it
// share one spelling. They are inline constexpr arrays, which lets many source files include them
// without duplicate definitions. Compare them by content, for example through std::string or
// std::string_view, as == between two char arrays compares addresses.
inline constexpr char kAIImageLimitExceeded[] = "AI_IMAGE_LIMIT_EXCEEDED";
inline constexpr char kAITaskCreationOriginNotAllowed[] = "AI_TASK_CREATION_ORIGIN_NOT_ALLOWED";
inline constexpr char kAuthDeletionFailed[] = "AUTH_DELETION_FAILED";
inline constexpr char kBlankDisplayName[] = "BLANK_DISPLAY_NAME";
inline constexpr char kDataDeletionFailed[] = "DATA_DELETION_FAILED";
inline constexpr char kDeletionInProgress[] = "DELETION_IN_PROGRESS";
inline constexpr char kInvalidAvatarObjectKey[] = "INVALID_AVATAR_OBJECT_KEY";
inline constexpr char kInvalidResponse[] = "INVALID_RESPONSE";
inline constexpr char kKeptAvatarNotAllowed[] = "KEPT_AVATAR_NOT_ALLOWED";
inline constexpr char kReauthRequired[] = "REAUTH_REQUIRED";
inline constexpr char kRenamedCopyNotAllowed[] = "RENAMED_COPY_NOT_ALLOWED";
inline constexpr char kSharedWorkspaceNameNotAllowed[] = "SHARED_WORKSPACE_NAME_NOT_ALLOWED";
inline constexpr char kSoleOwnerTransferRequired[] = "SOLE_OWNER_TRANSFER_REQUIRED";
// rejectionCode returns this for a reason it can't name.
inline constexpr char kUnknown[] = "UNKNOWN";
inline constexpr char kUnknownNotificationKey[] = "UNKNOWN_NOTIFICATION_KEY";

}  // namespace quorla::rpc_contract
