// The rules of workspace sharing: invitation tokens, creating a shared workspace, issuing and
// accepting invitations, changing a member's profile and removing a member. Refusals come back as
// a DomainError naming the first failing check; a value built after all checks that breaks the
// workspace or user rules throws WorkspaceSharingInvariantError.
#pragma once

#include <cstdint>
#include <expected>
#include <string>

#include "Domain/Core/DomainError.h"
#include "Domain/Workspace/Invitation.h"
#include "Domain/Workspace/WorkspaceSharingInvariantError.h"
#include "Domain/Workspace/WorkspaceSharingRejectionCode.h"
#include "Domain/Workspace/WorkspaceSharingValues.h"

namespace quorla::domain::WorkspaceSharingLogic {

inline constexpr std::int64_t INVITATION_TOKEN_BYTE_LENGTH = 32;
inline constexpr std::int64_t INVITATION_VALIDITY_SECONDS = 259200;

// Accepts exactly the canonical unpadded base64url text of 32 bytes: 43 bytes of the URL-safe
// alphabet, the last one of "AEIMQUYcgkosw048" so no bits beyond the 256 are set. The string is
// wrapped unchanged; anything else gives "INVALID_INVITATION_TOKEN".
[[nodiscard]] std::expected<InvitationToken, DomainError> createInvitationToken(std::string value);

// The same format check, refused with "INVALID_INVITATION_TOKEN_DIGEST".
[[nodiscard]] std::expected<InvitationTokenDigest, DomainError> createInvitationTokenDigest(
    std::string value);

// Refuses a bad name (the name rule's code), a missing owner display name ("PROFILE_REQUIRED") and
// a workspace the user already lists ("DUPLICATE_MEMBERSHIP"); then builds the shared workspace
// with its creator as sole owner and image compression on, and appends it to the user's list
// ("USER_WORKSPACE_LIMIT_EXCEEDED" past 100). Throws invalidNewSharedWorkspace.
[[nodiscard]] std::expected<CreatedSharedWorkspace, DomainError> createSharedWorkspace(
    const CreateSharedWorkspaceInput& input);

// Refuses an issuer who is not an owner ("OWNER_REQUIRED") or has no display name
// ("PROFILE_REQUIRED"), and a workspace with 8 or more memberships
// ("WORKSPACE_MEMBERSHIP_LIMIT_EXCEEDED"). The invitation expires 259200 seconds after
// `createdAt`, nanoseconds kept; a non-shared workspace turns shared, and an issuer whose personal
// workspace it was loses that reference. Throws invitationExpirationOverflow when the expiry
// leaves the instant range, and the conversion errors.
[[nodiscard]] std::expected<CreatedWorkspaceInvitation, DomainError> createWorkspaceInvitation(
    const CreateWorkspaceInvitationInput& input);

// Refuses, in this order: an invitation of another workspace ("INVITATION_NOT_FOUND"), one already
// used ("INVITATION_ALREADY_USED"), acceptance at or after expiry ("INVITATION_EXPIRED"), a
// profile without display name ("PROFILE_REQUIRED"), a member already present on either side
// ("DUPLICATE_MEMBERSHIP"), a full workspace and a full user list. Appends the member last with
// the role member. Throws invalidMembershipAddition when the result is not a valid shared
// workspace.
[[nodiscard]] std::expected<AcceptedWorkspaceInvitation, DomainError> acceptWorkspaceInvitation(
    const AcceptWorkspaceInvitationInput& input);

// Replaces the profile of the member `userId` in place ("MEMBERSHIP_NOT_FOUND",
// "PROFILE_REQUIRED" without display name). Throws invalidProfileUpdate.
[[nodiscard]] std::expected<Workspace, DomainError> updateWorkspaceMembershipProfile(
    const UpdateWorkspaceMembershipProfileInput& input);

// An owner removes a non-owner ("OWNER_REQUIRED", "MEMBERSHIP_NOT_FOUND",
// "OWNER_CANNOT_BE_REMOVED"); the other memberships keep their order. Throws invalidMemberRemoval.
[[nodiscard]] std::expected<Workspace, DomainError> removeWorkspaceMember(
    const RemoveWorkspaceMemberInput& input);

}  // namespace quorla::domain::WorkspaceSharingLogic
