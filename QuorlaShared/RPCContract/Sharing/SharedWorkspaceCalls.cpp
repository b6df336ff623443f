/*
 * Turns the arguments of each call into a request message, and each response into a success or a
 * failure. The two calls that carry a name put it through createWorkspaceName first and return its
 * error before a message exists; the compression request has no check that can fail. The three
 * readers share readSharingResult and differ only in what they make of a success.
 */
#include "RPCContract/Sharing/SharedWorkspaceCalls.h"

#include "Domain/Workspace/WorkspaceLogic.h"
#include "taskapp/v1/workspace.pb.h"

namespace quorla::rpc_contract {
namespace {

namespace v1 = taskapp::v1;
using domain::DomainError;

}  // namespace

std::expected<v1::CreateSharedWorkspaceRequest, DomainError> makeCreateSharedWorkspaceRequest(
    BootstrapLocale initialLocale, std::string_view name, const ProfileChoice& creatorProfile) {
    auto oneLineName = domain::WorkspaceLogic::createWorkspaceName(name);
    if (!oneLineName) {
        return std::unexpected(oneLineName.error());
    }
    // A bad name has already returned, so when the name and the profile are both bad the caller
    // sees only the name's code.
    auto profileSource = makeMembershipProfileSource(creatorProfile);
    if (!profileSource) {
        return std::unexpected(profileSource.error());
    }
    v1::CreateSharedWorkspaceRequest request;
    request.set_initial_locale(rpcValue(initialLocale));
    *request.mutable_profile_source() = std::move(*profileSource);
    request.set_name(std::move(*oneLineName));
    return request;
}

std::expected<v1::RenameWorkspaceRequest, DomainError> makeRenameWorkspaceRequest(
    const domain::WorkspaceId& workspaceId, std::string_view name) {
    auto oneLineName = domain::WorkspaceLogic::createWorkspaceName(name);
    if (!oneLineName) {
        return std::unexpected(oneLineName.error());
    }
    v1::RenameWorkspaceRequest request;
    request.mutable_workspace_id()->set_value(workspaceId.value);
    // The checked one-line form goes out, not `name` as passed in: "Home\nteam" is sent as "Home
    // team".
    request.set_name(std::move(*oneLineName));
    return request;
}

v1::UpdateWorkspaceImageCompressionRequest makeUpdateWorkspaceImageCompressionRequest(
    const domain::WorkspaceId& workspaceId, bool compressAttachmentImages) {
    v1::UpdateWorkspaceImageCompressionRequest request;
    request.mutable_workspace_id()->set_value(workspaceId.value);
    request.set_compress_attachment_images(compressAttachmentImages);
    return request;
}

WorkspaceSharingAnswer<domain::WorkspaceId> readCreateSharedWorkspaceResponse(
    const v1::CreateSharedWorkspaceResponse& response) {
    return readSharingResult(response, [&] { return readAnsweredWorkspaceId(response.created()); });
}

WorkspaceSharingAnswer<void> readRenameWorkspaceResponse(
    const v1::RenameWorkspaceResponse& response) {
    // The content of `renamed` is not looked at: emptySuccess yields a void value, so the member
    // being set is the whole success.
    return readSharingResult(response, emptySuccess);
}

WorkspaceSharingAnswer<void> readUpdateWorkspaceImageCompressionResponse(
    const v1::UpdateWorkspaceImageCompressionResponse& response) {
    return readSharingResult(response, emptySuccess);
}

}  // namespace quorla::rpc_contract
