// The error codes of the rules on users, workspaces, memberships, profiles, invitations, sharing
// and migration. Codes are stable texts shared with the server: each is written here once and used
// through its constant.
#pragma once

namespace quorla::domain {

inline constexpr char kAuthLinkRequired[] = "AUTH_LINK_REQUIRED";
inline constexpr char kDuplicateMembership[] = "DUPLICATE_MEMBERSHIP";
// UserLogic gives this when a workspace id is repeated in a user's list, even if the list is also
// over the limit.
inline constexpr char kDuplicateUserWorkspace[] = "DUPLICATE_USER_WORKSPACE";
// WorkspaceLogic gives this when two memberships of one workspace carry the same user id.
inline constexpr char kDuplicateWorkspaceMembership[] = "DUPLICATE_WORKSPACE_MEMBERSHIP";
inline constexpr char kEmojiUtf8ByteLimitExceeded[] = "EMOJI_UTF8_BYTE_LIMIT_EXCEEDED";
inline constexpr char kEmptyImageAvatarObjectKey[] = "EMPTY_IMAGE_AVATAR_OBJECT_KEY";
inline constexpr char kImageAvatarByteLimitExceeded[] = "IMAGE_AVATAR_BYTE_LIMIT_EXCEEDED";
inline constexpr char kInvalidDisplayNameCodePointLength[] =
    "INVALID_DISPLAY_NAME_CODE_POINT_LENGTH";
inline constexpr char kInvalidEmojiCharacter[] = "INVALID_EMOJI_CHARACTER";
inline constexpr char kInvalidEmojiGraphemeCount[] = "INVALID_EMOJI_GRAPHEME_COUNT";
inline constexpr char kInvalidImageAvatarByteSize[] = "INVALID_IMAGE_AVATAR_BYTE_SIZE";
inline constexpr char kInvalidImageAvatarDimensions[] = "INVALID_IMAGE_AVATAR_DIMENSIONS";
inline constexpr char kInvalidImageAvatarMimeType[] = "INVALID_IMAGE_AVATAR_MIME_TYPE";
inline constexpr char kInvalidImageAvatarVersion[] = "INVALID_IMAGE_AVATAR_VERSION";
inline constexpr char kInvalidInvitationToken[] = "INVALID_INVITATION_TOKEN";
inline constexpr char kInvalidInvitationTokenDigest[] = "INVALID_INVITATION_TOKEN_DIGEST";
inline constexpr char kInvalidLegacyUserId[] = "INVALID_LEGACY_USER_ID";
inline constexpr char kInvitationAlreadyUsed[] = "INVITATION_ALREADY_USED";
inline constexpr char kInvitationExpired[] = "INVITATION_EXPIRED";
inline constexpr char kInvitationNotFound[] = "INVITATION_NOT_FOUND";
// Goes with a delete action that is still visible: the personal workspace is the only one listed.
inline constexpr char kLastPersonalWorkspaceDelete[] = "LAST_PERSONAL_WORKSPACE_DELETE";
inline constexpr char kLastSharedWorkspaceDelete[] = "LAST_SHARED_WORKSPACE_DELETE";
// Goes with a visible leave, or with a hidden one when the actor is also the sole owner; it then
// takes the place of "SOLE_OWNER_CANNOT_LEAVE".
inline constexpr char kLastSharedWorkspaceLeave[] = "LAST_SHARED_WORKSPACE_LEAVE";
inline constexpr char kLegacyMigrationMembershipLimitExceeded[] =
    "LEGACY_MIGRATION_MEMBERSHIP_LIMIT_EXCEEDED";
inline constexpr char kLegacyMigrationRequiresOwner[] = "LEGACY_MIGRATION_REQUIRES_OWNER";
inline constexpr char kLegacyMigrationUserDuplicated[] = "LEGACY_MIGRATION_USER_DUPLICATED";
inline constexpr char kLegacyPendingMemberKeyDuplicated[] = "LEGACY_PENDING_MEMBER_KEY_DUPLICATED";
inline constexpr char kLegacyPendingMemberNotFound[] = "LEGACY_PENDING_MEMBER_NOT_FOUND";
// For leaving, this covers both an actor without a membership and a workspace absent from the
// given list.
inline constexpr char kMembershipNotFound[] = "MEMBERSHIP_NOT_FOUND";
inline constexpr char kMembershipRequired[] = "MEMBERSHIP_REQUIRED";
// A membership names a workspace other than the one that holds it.
inline constexpr char kMembershipWorkspaceMismatch[] = "MEMBERSHIP_WORKSPACE_MISMATCH";
// The JSON form of a PersonalWorkspaceRejectionCode is this text, so changing it changes what is
// written and what can be read.
inline constexpr char kMultiplePersonalWorkspaces[] = "MULTIPLE_PERSONAL_WORKSPACES";
inline constexpr char kOwnerCannotBeRemoved[] = "OWNER_CANNOT_BE_REMOVED";
// For deleting, an owner gets this too when the workspace is absent from the given list.
inline constexpr char kOwnerRequired[] = "OWNER_REQUIRED";
inline constexpr char kPersonalWorkspaceNotJoined[] = "PERSONAL_WORKSPACE_NOT_JOINED";
// Covers a personal workspace with no membership, with several, or with one that is not an
// owner's.
inline constexpr char kPersonalWorkspaceRequiresSingleOwner[] =
    "PERSONAL_WORKSPACE_REQUIRES_SINGLE_OWNER";
inline constexpr char kProfileInvalid[] = "PROFILE_INVALID";
inline constexpr char kProfileRequired[] = "PROFILE_REQUIRED";
inline constexpr char kProfileSourceNotFound[] = "PROFILE_SOURCE_NOT_FOUND";
inline constexpr char kSharedWorkspaceRequired[] = "SHARED_WORKSPACE_REQUIRED";
inline constexpr char kSoleOwnerCannotLeave[] = "SOLE_OWNER_CANNOT_LEAVE";
inline constexpr char kStalePersonalWorkspacePointer[] = "STALE_PERSONAL_WORKSPACE_POINTER";
// Refuses creating a workspace of the unknown kind; deleting one is refused with
// "WORKSPACE_KIND_UNSUPPORTED" instead.
inline constexpr char kUnknownWorkspaceKind[] = "UNKNOWN_WORKSPACE_KIND";
inline constexpr char kUserNotFound[] = "USER_NOT_FOUND";
// Used in two places: by UserLogic for a new user with too many workspaces, and as a
// PersonalWorkspaceRejectionCode.
inline constexpr char kUserWorkspaceLimitExceeded[] = "USER_WORKSPACE_LIMIT_EXCEEDED";
inline constexpr char kWorkspaceKindUnsupported[] = "WORKSPACE_KIND_UNSUPPORTED";
inline constexpr char kWorkspaceMembershipLimitExceeded[] = "WORKSPACE_MEMBERSHIP_LIMIT_EXCEEDED";
inline constexpr char kWorkspaceNameRequired[] = "WORKSPACE_NAME_REQUIRED";
inline constexpr char kWorkspaceNameTooLong[] = "WORKSPACE_NAME_TOO_LONG";
inline constexpr char kWorkspaceNotFound[] = "WORKSPACE_NOT_FOUND";
// Applies to workspaces that are not personal; those have their own single owner code.
inline constexpr char kWorkspaceRequiresOwner[] = "WORKSPACE_REQUIRES_OWNER";

}  // namespace quorla::domain
