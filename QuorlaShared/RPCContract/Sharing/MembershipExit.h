// The calls that end memberships or a workspace: removing a member, leaving and deleting a
// workspace, and what their answers mean.
#pragma once

#include "Domain/Core/Identifiers.h"
#include "RPCContract/Common/ContractEnumDeclarations.h"
#include "RPCContract/Sharing/SharingAnswer.h"

namespace taskapp::v1 {
class DeleteWorkspaceRequest;
class DeleteWorkspaceResponse;
class LeaveWorkspaceRequest;
class LeaveWorkspaceResponse;
class RemoveWorkspaceMemberRequest;
class RemoveWorkspaceMemberResponse;
}  // namespace taskapp::v1

namespace quorla::rpc_contract {

// Takes the member `memberUserId` out of the workspace.
[[nodiscard]] taskapp::v1::RemoveWorkspaceMemberRequest makeRemoveWorkspaceMemberRequest(
    const domain::WorkspaceId& workspaceId, const domain::UserId& memberUserId);

// Takes the calling user out of the workspace.
[[nodiscard]] taskapp::v1::LeaveWorkspaceRequest makeLeaveWorkspaceRequest(
    const domain::WorkspaceId& workspaceId);

// Deletes the workspace.
[[nodiscard]] taskapp::v1::DeleteWorkspaceRequest makeDeleteWorkspaceRequest(
    const domain::WorkspaceId& workspaceId);

// Success for `removed`; a refusal for any reason but 0; "INVALID_RESPONSE" otherwise.
[[nodiscard]] SharingAnswer<void, taskapp::v1::RemoveWorkspaceMemberRejectionReason>
readRemoveWorkspaceMemberResponse(const taskapp::v1::RemoveWorkspaceMemberResponse& response);

// Success for `left`; a refusal for every reason, 0 included; "INVALID_RESPONSE" without a member.
[[nodiscard]] SharingAnswer<void, taskapp::v1::LeaveWorkspaceRejectionReason>
readLeaveWorkspaceResponse(const taskapp::v1::LeaveWorkspaceResponse& response);

// Success for `deleted`; a refusal for every reason, 0 included; "INVALID_RESPONSE" without a
// member.
[[nodiscard]] SharingAnswer<void, taskapp::v1::DeleteWorkspaceRejectionReason>
readDeleteWorkspaceResponse(const taskapp::v1::DeleteWorkspaceResponse& response);

}  // namespace quorla::rpc_contract
