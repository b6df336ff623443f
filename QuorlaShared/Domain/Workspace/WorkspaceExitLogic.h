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
#include "Domain/Workspace/WorkspaceErrorCodes.h"

namespace quorla::domain {

enum class LeaveWorkspaceRejectionCode {
    membershipNotFound,
    sharedWorkspaceRequired,
    soleOwnerCannotLeave,
    lastSharedWorkspaceLeave,
};

template <>
struct RawValues<LeaveWorkspaceRejectionCode> {
    using enum LeaveWorkspaceRejectionCode;
    static constexpr auto cases = std::to_array<RawValueCase<LeaveWorkspaceRejectionCode>>({
        {membershipNotFound, kMembershipNotFound},
        {sharedWorkspaceRequired, kSharedWorkspaceRequired},
        {soleOwnerCannotLeave, kSoleOwnerCannotLeave},
        {lastSharedWorkspaceLeave, kLastSharedWorkspaceLeave},
    });
};

inline constexpr auto kAllLeaveWorkspaceRejectionCodes = allCases<LeaveWorkspaceRejectionCode>();

enum class DeleteWorkspaceRejectionCode {
    ownerRequired,
    workspaceKindUnsupported,
    lastSharedWorkspaceDelete,
    lastPersonalWorkspaceDelete,
};

template <>
struct RawValues<DeleteWorkspaceRejectionCode> {
    using enum DeleteWorkspaceRejectionCode;
    static constexpr auto cases = std::to_array<RawValueCase<DeleteWorkspaceRejectionCode>>({
        {ownerRequired, kOwnerRequired},
        {workspaceKindUnsupported, kWorkspaceKindUnsupported},
        {lastSharedWorkspaceDelete, kLastSharedWorkspaceDelete},
        {lastPersonalWorkspaceDelete, kLastPersonalWorkspaceDelete},
    });
};

inline constexpr auto kAllDeleteWorkspaceRejectionCodes = allCases<DeleteWorkspaceRejectionCode>();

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
