// Whether the workspace settings may offer leaving and deleting a workspace, and why an offered
// action cannot be carried out. The server decides again when the action is sent.
#pragma once

#include <array>
#include <optional>
#include <string_view>
#include <vector>

#include "Domain/Core/Identifiers.h"
#include "Domain/Core/RawValue.h"
#include "Domain/Workspace/Workspace.h"

namespace quorla::domain {

enum class LeaveWorkspaceRejectionCode {
    membershipNotFound,
    sharedWorkspaceRequired,
    soleOwnerCannotLeave,
    lastSharedWorkspaceLeave,
};

inline constexpr std::array kAllLeaveWorkspaceRejectionCodes{
    LeaveWorkspaceRejectionCode::membershipNotFound,
    LeaveWorkspaceRejectionCode::sharedWorkspaceRequired,
    LeaveWorkspaceRejectionCode::soleOwnerCannotLeave,
    LeaveWorkspaceRejectionCode::lastSharedWorkspaceLeave};

enum class DeleteWorkspaceRejectionCode {
    ownerRequired,
    workspaceKindUnsupported,
    lastSharedWorkspaceDelete,
    lastPersonalWorkspaceDelete,
};

inline constexpr std::array kAllDeleteWorkspaceRejectionCodes{
    DeleteWorkspaceRejectionCode::ownerRequired,
    DeleteWorkspaceRejectionCode::workspaceKindUnsupported,
    DeleteWorkspaceRejectionCode::lastSharedWorkspaceDelete,
    DeleteWorkspaceRejectionCode::lastPersonalWorkspaceDelete};

// "MEMBERSHIP_NOT_FOUND", "SHARED_WORKSPACE_REQUIRED", "SOLE_OWNER_CANNOT_LEAVE",
// "LAST_SHARED_WORKSPACE_LEAVE".
std::string_view toRawValue(LeaveWorkspaceRejectionCode code);
// "OWNER_REQUIRED", "WORKSPACE_KIND_UNSUPPORTED", "LAST_SHARED_WORKSPACE_DELETE",
// "LAST_PERSONAL_WORKSPACE_DELETE".
std::string_view toRawValue(DeleteWorkspaceRejectionCode code);

template <>
std::optional<LeaveWorkspaceRejectionCode> fromRawValue<LeaveWorkspaceRejectionCode>(
    std::string_view rawValue);
template <>
std::optional<DeleteWorkspaceRejectionCode> fromRawValue<DeleteWorkspaceRejectionCode>(
    std::string_view rawValue);

// An action may be visible and still rejected; an invisible action always carries a rejection.
template <class Code>
struct WorkspaceExitAvailability {
    bool visible = false;
    std::optional<Code> rejection;

    bool operator==(const WorkspaceExitAvailability&) const = default;
};

namespace WorkspaceExitLogic {

// Leave: hidden without the actor's membership or the workspace in `workspaceIds`
// (membershipNotFound), or for a non-shared workspace (sharedWorkspaceRequired); a sole owner's
// leave is hidden (soleOwnerCannotLeave); whenever the list holds this workspace alone the
// rejection is lastSharedWorkspaceLeave.
[[nodiscard]] WorkspaceExitAvailability<LeaveWorkspaceRejectionCode>
resolveLeaveWorkspaceAvailability(const UserId& actorUserId, const Workspace& workspace,
                                  const std::vector<WorkspaceId>& workspaceIds);

// Delete: hidden unless the actor owns the workspace and lists it (ownerRequired), and for the
// unknown kind (workspaceKindUnsupported); visible otherwise, rejected as the last personal or
// shared workspace when the list holds this workspace alone.
[[nodiscard]] WorkspaceExitAvailability<DeleteWorkspaceRejectionCode>
resolveDeleteWorkspaceAvailability(const UserId& actorUserId, const Workspace& workspace,
                                   const std::vector<WorkspaceId>& workspaceIds);

}  // namespace WorkspaceExitLogic
}  // namespace quorla::domain
