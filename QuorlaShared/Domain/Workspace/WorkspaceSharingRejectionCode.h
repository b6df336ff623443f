// The vocabulary of refusals of the workspace sharing rules.
#pragma once

#include <array>
#include <string_view>

#include "Domain/Core/RawValue.h"
#include "Domain/Workspace/WorkspaceErrorCodes.h"

namespace quorla::domain {

// The numeric values are used as array indexes by toRawValue, so give no enumerator an explicit
// value. Some refusals of WorkspaceSharingLogic have no case here: kMembershipNotFound,
// kOwnerCannotBeRemoved and the two token format codes go straight into a DomainError.
enum class WorkspaceSharingRejectionCode {
    userNotFound,
    workspaceNotFound,
    ownerRequired,
    profileRequired,
    workspaceMembershipLimitExceeded,
    userWorkspaceLimitExceeded,
    duplicateMembership,
    invitationNotFound,
    invitationExpired,
    invitationAlreadyUsed,
    profileSourceNotFound,
    authLinkRequired,
    membershipRequired,
    workspaceNameRequired,
    workspaceNameTooLong,
    profileInvalid,
};

template <>
struct RawValues<WorkspaceSharingRejectionCode> {
    using enum WorkspaceSharingRejectionCode;
    // Keep the pairs in the order of the enumerators: toRawValue picks a text by position, so a
    // swapped pair would give two codes each other's text. A new code needs both an enumerator and
    // a pair at the matching place.
    static constexpr auto cases = std::to_array<RawValueCase<WorkspaceSharingRejectionCode>>({
        {userNotFound, kUserNotFound},
        {workspaceNotFound, kWorkspaceNotFound},
        {ownerRequired, kOwnerRequired},
        {profileRequired, kProfileRequired},
        {workspaceMembershipLimitExceeded, kWorkspaceMembershipLimitExceeded},
        {userWorkspaceLimitExceeded, kUserWorkspaceLimitExceeded},
        {duplicateMembership, kDuplicateMembership},
        {invitationNotFound, kInvitationNotFound},
        {invitationExpired, kInvitationExpired},
        {invitationAlreadyUsed, kInvitationAlreadyUsed},
        {profileSourceNotFound, kProfileSourceNotFound},
        {authLinkRequired, kAuthLinkRequired},
        {membershipRequired, kMembershipRequired},
        {workspaceNameRequired, kWorkspaceNameRequired},
        {workspaceNameTooLong, kWorkspaceNameTooLong},
        {profileInvalid, kProfileInvalid},
    });
    static constexpr bool codedInJson = true;
};

// The list that fromRawValue searches when it turns text back into a code.
inline constexpr auto kAllWorkspaceSharingRejectionCodes =
    allCases<WorkspaceSharingRejectionCode>();

namespace WorkspaceSharingLogic {

// The raw values of every case, in declaration order.
inline constexpr auto workspaceSharingRejectionCodes =
    allRawValues<WorkspaceSharingRejectionCode>();

}  // namespace WorkspaceSharingLogic
}  // namespace quorla::domain
