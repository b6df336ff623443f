// The vocabulary of refusals of the workspace sharing rules.
#pragma once

#include <array>
#include <string_view>

#include "Domain/Core/RawValue.h"

namespace quorla::domain {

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
    static constexpr auto cases = std::to_array<RawValueCase<WorkspaceSharingRejectionCode>>({
        {userNotFound, "USER_NOT_FOUND"},
        {workspaceNotFound, "WORKSPACE_NOT_FOUND"},
        {ownerRequired, "OWNER_REQUIRED"},
        {profileRequired, "PROFILE_REQUIRED"},
        {workspaceMembershipLimitExceeded, "WORKSPACE_MEMBERSHIP_LIMIT_EXCEEDED"},
        {userWorkspaceLimitExceeded, "USER_WORKSPACE_LIMIT_EXCEEDED"},
        {duplicateMembership, "DUPLICATE_MEMBERSHIP"},
        {invitationNotFound, "INVITATION_NOT_FOUND"},
        {invitationExpired, "INVITATION_EXPIRED"},
        {invitationAlreadyUsed, "INVITATION_ALREADY_USED"},
        {profileSourceNotFound, "PROFILE_SOURCE_NOT_FOUND"},
        {authLinkRequired, "AUTH_LINK_REQUIRED"},
        {membershipRequired, "MEMBERSHIP_REQUIRED"},
        {workspaceNameRequired, "WORKSPACE_NAME_REQUIRED"},
        {workspaceNameTooLong, "WORKSPACE_NAME_TOO_LONG"},
        {profileInvalid, "PROFILE_INVALID"},
    });
    static constexpr bool codedInJson = true;
};

inline constexpr auto kAllWorkspaceSharingRejectionCodes =
    allCases<WorkspaceSharingRejectionCode>();

namespace WorkspaceSharingLogic {

// The raw values of every case, in declaration order.
inline constexpr auto workspaceSharingRejectionCodes =
    allRawValues<WorkspaceSharingRejectionCode>();

}  // namespace WorkspaceSharingLogic
}  // namespace quorla::domain
