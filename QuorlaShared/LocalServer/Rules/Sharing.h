// The workspace sharing calls: personal and shared workspaces, their names and image compression,
// invitations, members leaving or removed, deletion and the member's own profile and
// notification settings. Each is one transaction deciding with the domain's sharing rules on the
// stored user and workspace documents; a refusal changes nothing.
#pragma once

#include <expected>

#include "LocalServer/Rules/RuleCall.h"
#include "LocalServer/Wire/RpcStatus.h"
#include "RPCContract/ServiceMessageDeclarations.h"

namespace quorla::local_server {

// The caller's personal workspace, made with its first list in the request's language when the
// user has none: USER_NOT_FOUND before the bootstrap, STALE_PERSONAL_WORKSPACE_POINTER for a
// pointer to no workspace, MULTIPLE_PERSONAL_WORKSPACES when several could be it, the workspace
// limit for a user who cannot take another.
[[nodiscard]] taskapp::v1::EnsurePersonalWorkspaceResponse ensurePersonalWorkspaceCall(
    const RuleCall& call, const taskapp::v1::EnsurePersonalWorkspaceRequest& request);
// A new shared workspace owned by the caller, with its first list in the request's language.
[[nodiscard]] taskapp::v1::CreateSharedWorkspaceResponse createSharedWorkspaceCall(
    const RuleCall& call, const taskapp::v1::CreateSharedWorkspaceRequest& request);
// Only an owner renames (the name rules of the domain) or switches image compression.
[[nodiscard]] taskapp::v1::RenameWorkspaceResponse renameWorkspaceCall(
    const RuleCall& call, const taskapp::v1::RenameWorkspaceRequest& request);
[[nodiscard]] taskapp::v1::UpdateWorkspaceImageCompressionResponse
updateWorkspaceImageCompressionCall(
    const RuleCall& call, const taskapp::v1::UpdateWorkspaceImageCompressionRequest& request);

// An owner removes a member who is no owner; the member's user document loses the workspace.
[[nodiscard]] taskapp::v1::RemoveWorkspaceMemberResponse removeWorkspaceMemberCall(
    const RuleCall& call, const taskapp::v1::RemoveWorkspaceMemberRequest& request);
// As the domain's exit rules allow: the caller leaves; an owner deletes the workspace with every
// document below it and its invitations, and every member's user document loses it.
[[nodiscard]] taskapp::v1::LeaveWorkspaceResponse leaveWorkspaceCall(
    const RuleCall& call, const taskapp::v1::LeaveWorkspaceRequest& request);
[[nodiscard]] taskapp::v1::DeleteWorkspaceResponse deleteWorkspaceCall(
    const RuleCall& call, const taskapp::v1::DeleteWorkspaceRequest& request);

// An invitation of a linked account (AUTH_LINK_REQUIRED for an anonymous one): a random token of
// 32 bytes travels in the link "<invitation origin>/i?code=<token>" only; the invitation is kept
// under its token's SHA-256 and its preview written at "invitationPreviews/<that digest in
// hex>". Without an invitation origin the call ends with 9.
[[nodiscard]] std::expected<taskapp::v1::CreateInvitationResponse, RpcStatus> createInvitationCall(
    const RuleCall& call, const taskapp::v1::CreateInvitationRequest& request);
// A linked account joins with a pending invitation in time; the invitation and its preview are
// used from then on. A token of no invitation is INVITATION_NOT_FOUND.
[[nodiscard]] taskapp::v1::AcceptInvitationResponse acceptInvitationCall(
    const RuleCall& call, const taskapp::v1::AcceptInvitationRequest& request);

// The caller's own membership. A profile change under an operation id of the lower-case UUID form
// is kept with that id: the same change again answers `updated` and changes nothing, another
// change under it is IDEMPOTENCY_CONFLICT. A notification change of a non-member ends with 7, one
// without a known setting with 3.
[[nodiscard]] taskapp::v1::UpdateMembershipProfileResponse updateMembershipProfileCall(
    const RuleCall& call, const taskapp::v1::UpdateMembershipProfileRequest& request);
[[nodiscard]] std::expected<taskapp::v1::UpdateMembershipNotificationSettingsResponse, RpcStatus>
updateMembershipNotificationSettingsCall(
    const RuleCall& call, const taskapp::v1::UpdateMembershipNotificationSettingsRequest& request);

}  // namespace quorla::local_server
