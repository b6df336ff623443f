/*
 * Builds the requests that remove a member, leave a workspace or delete it, copying the ids into
 * new messages without checking them, and reads the three answers. Success has no value to return,
 * so each reader passes emptySuccess to readSharingResult.
 */
#include "RPCContract/Sharing/MembershipExit.h"

#include "taskapp/v1/workspace.pb.h"

namespace quorla::rpc_contract {
namespace {

namespace v1 = taskapp::v1;

}  // namespace

v1::RemoveWorkspaceMemberRequest makeRemoveWorkspaceMemberRequest(
    const domain::WorkspaceId& workspaceId, const domain::UserId& memberUserId) {
    v1::RemoveWorkspaceMemberRequest request;
    // The mutable accessor creates the nested message, so the id field is present even if its
    // value is empty.
    request.mutable_workspace_id()->set_value(workspaceId.value);
    request.mutable_member_user_id()->set_value(memberUserId.value);
    return request;
}

v1::LeaveWorkspaceRequest makeLeaveWorkspaceRequest(const domain::WorkspaceId& workspaceId) {
    v1::LeaveWorkspaceRequest request;
    request.mutable_workspace_id()->set_value(workspaceId.value);
    return request;
}

v1::DeleteWorkspaceRequest makeDeleteWorkspaceRequest(const domain::WorkspaceId& workspaceId) {
    v1::DeleteWorkspaceRequest request;
    request.mutable_workspace_id()->set_value(workspaceId.value);
    return request;
}

// This reason type satisfies ReasonRequiringSpecifiedValue, which is why a refusal with number 0
// is an invalid answer here but not for leaving or deleting.
SharingAnswer<void, v1::RemoveWorkspaceMemberRejectionReason> readRemoveWorkspaceMemberResponse(
    const v1::RemoveWorkspaceMemberResponse& response) {
    return readSharingResult(response, emptySuccess);
}

SharingAnswer<void, v1::LeaveWorkspaceRejectionReason> readLeaveWorkspaceResponse(
    const v1::LeaveWorkspaceResponse& response) {
    return readSharingResult(response, emptySuccess);
}

SharingAnswer<void, v1::DeleteWorkspaceRejectionReason> readDeleteWorkspaceResponse(
    const v1::DeleteWorkspaceResponse& response) {
    return readSharingResult(response, emptySuccess);
}

}  // namespace quorla::rpc_contract
