// The calls that change a workspace as a whole: creating a shared workspace, renaming a
// workspace and switching its image compression, and what their answers mean.
#pragma once

#include <expected>
#include <string_view>

#include "Domain/Core/DomainError.h"
#include "Domain/Core/Identifiers.h"
#include "RPCContract/Common/BootstrapLocale.h"
#include "RPCContract/Common/ContractEnumDeclarations.h"
#include "RPCContract/Sharing/MembershipProfileSources.h"
#include "RPCContract/Sharing/SharingAnswer.h"

namespace taskapp::v1 {
class CreateSharedWorkspaceRequest;
class CreateSharedWorkspaceResponse;
class RenameWorkspaceRequest;
class RenameWorkspaceResponse;
class UpdateWorkspaceImageCompressionRequest;
class UpdateWorkspaceImageCompressionResponse;
}  // namespace taskapp::v1

namespace quorla::rpc_contract {

template <class Value>
using WorkspaceSharingAnswer = SharingAnswer<Value, taskapp::v1::WorkspaceSharingRejectionReason>;

// A new shared workspace named `name` in its one-line form (line-break runs become one space,
// nothing trimmed), with the creator's profile. Refused with the workspace-name codes when the
// name is blank or longer than 50 scalars, then with the profile source's codes.
[[nodiscard]] std::expected<taskapp::v1::CreateSharedWorkspaceRequest, domain::DomainError>
makeCreateSharedWorkspaceRequest(BootstrapLocale initialLocale, std::string_view name,
                                 const ProfileChoice& creatorProfile);

// The new name of a workspace, in its one-line form and refused as for creation.
[[nodiscard]] std::expected<taskapp::v1::RenameWorkspaceRequest, domain::DomainError>
makeRenameWorkspaceRequest(const domain::WorkspaceId& workspaceId, std::string_view name);

// Whether images attached to the workspace's tasks are compressed before upload.
[[nodiscard]] taskapp::v1::UpdateWorkspaceImageCompressionRequest
makeUpdateWorkspaceImageCompressionRequest(const domain::WorkspaceId& workspaceId,
                                           bool compressAttachmentImages);

// The new workspace of `created` (its id checked by readAnsweredWorkspaceId); a refusal for any
// reason but 0; "INVALID_RESPONSE" otherwise.
[[nodiscard]] WorkspaceSharingAnswer<domain::WorkspaceId> readCreateSharedWorkspaceResponse(
    const taskapp::v1::CreateSharedWorkspaceResponse& response);

// Success for `renamed`; a refusal for any reason but 0; "INVALID_RESPONSE" otherwise.
[[nodiscard]] WorkspaceSharingAnswer<void> readRenameWorkspaceResponse(
    const taskapp::v1::RenameWorkspaceResponse& response);

// Success for `updated`; a refusal for any reason but 0; "INVALID_RESPONSE" otherwise.
[[nodiscard]] WorkspaceSharingAnswer<void> readUpdateWorkspaceImageCompressionResponse(
    const taskapp::v1::UpdateWorkspaceImageCompressionResponse& response);

}  // namespace quorla::rpc_contract
