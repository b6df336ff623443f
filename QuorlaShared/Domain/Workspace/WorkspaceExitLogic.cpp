/*
 * Works out from the actor's membership, the workspace's kind and a list of workspace ids whether
 * leaving or deleting is shown and what blocks it. Both functions return at the first hidden case,
 * so the order of the tests decides which reason is given.
 */
#include "Domain/Workspace/WorkspaceExitLogic.h"

#include <algorithm>

namespace quorla::domain {
namespace {

bool lists(const std::vector<WorkspaceId>& workspaceIds, const WorkspaceId& id) {
    return std::ranges::find(workspaceIds, id) != workspaceIds.end();
}

// A bare count: it means "this workspace alone" only because the callers have already found the
// workspace in the list. An id listed twice counts as two.
bool isOnlyWorkspace(const std::vector<WorkspaceId>& workspaceIds) {
    return workspaceIds.size() == 1;
}

}  // namespace

WorkspaceExitAvailability<LeaveWorkspaceRejectionCode>
WorkspaceExitLogic::resolveLeaveWorkspaceAvailability(
    const UserId& actorUserId, const Workspace& workspace,
    const std::vector<WorkspaceId>& workspaceIds) {
    using Code = LeaveWorkspaceRejectionCode;
    const Membership* actor = findMembership(workspace, actorUserId);
    if (actor == nullptr || !lists(workspaceIds, workspace.id)) {
        return {false, Code::membershipNotFound};
    }
    if (workspace.kind != WorkspaceKind::shared) {
        return {false, Code::sharedWorkspaceRequired};
    }
    // The actor is left out because the question is who would still own the workspace afterwards:
    // with owners A and B, A may leave; with owner A and member B, A may not.
    const bool anotherOwner = std::ranges::any_of(workspace.memberships, [&](const auto& m) {
        return m.userId != actorUserId && m.role == MembershipRole::owner;
    });
    const bool only = isOnlyWorkspace(workspaceIds);
    if (actor->role == MembershipRole::member || anotherOwner) {
        return {true, only ? std::optional(Code::lastSharedWorkspaceLeave) : std::nullopt};
    }
    // For a sole owner, a list of one id gives lastSharedWorkspaceLeave and a list of two gives
    // soleOwnerCannotLeave.
    return {false, only ? Code::lastSharedWorkspaceLeave : Code::soleOwnerCannotLeave};
}

WorkspaceExitAvailability<DeleteWorkspaceRejectionCode>
WorkspaceExitLogic::resolveDeleteWorkspaceAvailability(
    const UserId& actorUserId, const Workspace& workspace,
    const std::vector<WorkspaceId>& workspaceIds) {
    using Code = DeleteWorkspaceRejectionCode;
    const Membership* actor = findMembership(workspace, actorUserId);
    if (actor == nullptr || actor->role == MembershipRole::member ||
        !lists(workspaceIds, workspace.id)) {
        return {false, Code::ownerRequired};
    }
    if (workspace.kind == WorkspaceKind::unknown) {
        return {false, Code::workspaceKindUnsupported};
    }
    if (!isOnlyWorkspace(workspaceIds)) {
        return {true, std::nullopt};
    }
    // The unknown kind has returned above, so whatever is not personal here is shared.
    return {true, workspace.kind == WorkspaceKind::personal ? Code::lastPersonalWorkspaceDelete
                                                            : Code::lastSharedWorkspaceDelete};
}

}  // namespace quorla::domain
