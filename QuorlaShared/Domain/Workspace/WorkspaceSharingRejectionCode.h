// The vocabulary of refusals of the workspace sharing rules.
#pragma once

#include <array>
#include <optional>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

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

inline constexpr std::array kAllWorkspaceSharingRejectionCodes{
    WorkspaceSharingRejectionCode::userNotFound,
    WorkspaceSharingRejectionCode::workspaceNotFound,
    WorkspaceSharingRejectionCode::ownerRequired,
    WorkspaceSharingRejectionCode::profileRequired,
    WorkspaceSharingRejectionCode::workspaceMembershipLimitExceeded,
    WorkspaceSharingRejectionCode::userWorkspaceLimitExceeded,
    WorkspaceSharingRejectionCode::duplicateMembership,
    WorkspaceSharingRejectionCode::invitationNotFound,
    WorkspaceSharingRejectionCode::invitationExpired,
    WorkspaceSharingRejectionCode::invitationAlreadyUsed,
    WorkspaceSharingRejectionCode::profileSourceNotFound,
    WorkspaceSharingRejectionCode::authLinkRequired,
    WorkspaceSharingRejectionCode::membershipRequired,
    WorkspaceSharingRejectionCode::workspaceNameRequired,
    WorkspaceSharingRejectionCode::workspaceNameTooLong,
    WorkspaceSharingRejectionCode::profileInvalid};

// The upper-snake-case spelling of the case ("OWNER_REQUIRED", "INVITATION_EXPIRED", ...).
std::string_view toRawValue(WorkspaceSharingRejectionCode code);

template <>
std::optional<WorkspaceSharingRejectionCode> fromRawValue<WorkspaceSharingRejectionCode>(
    std::string_view rawValue);

// The raw value; any other string fails to decode.
void to_json(nlohmann::json& json, WorkspaceSharingRejectionCode code);
void from_json(const nlohmann::json& json, WorkspaceSharingRejectionCode& code);

namespace WorkspaceSharingLogic {

// The raw values of every case, in declaration order.
inline constexpr std::array<std::string_view, 16> workspaceSharingRejectionCodes{
    "USER_NOT_FOUND",
    "WORKSPACE_NOT_FOUND",
    "OWNER_REQUIRED",
    "PROFILE_REQUIRED",
    "WORKSPACE_MEMBERSHIP_LIMIT_EXCEEDED",
    "USER_WORKSPACE_LIMIT_EXCEEDED",
    "DUPLICATE_MEMBERSHIP",
    "INVITATION_NOT_FOUND",
    "INVITATION_EXPIRED",
    "INVITATION_ALREADY_USED",
    "PROFILE_SOURCE_NOT_FOUND",
    "AUTH_LINK_REQUIRED",
    "MEMBERSHIP_REQUIRED",
    "WORKSPACE_NAME_REQUIRED",
    "WORKSPACE_NAME_TOO_LONG",
    "PROFILE_INVALID"};

}  // namespace WorkspaceSharingLogic
}  // namespace quorla::domain
