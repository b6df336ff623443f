/*
 * Builds the requests that create and accept an invitation and reads their answers. Each builder
 * returns either a complete message or the first error it meets, with the profile choice converted
 * by makeMembershipProfileSource. The readers give readSharingResult a callable for the success
 * member, so that member's content is read only when the callable is run.
 */
#include "RPCContract/Sharing/InvitationCalls.h"

#include "Domain/Workspace/WorkspaceSharingLogic.h"
#include "RPCContract/Common/UrlParts.h"
#include "RPCContract/TimestampConversion.h"
#include "taskapp/v1/workspace.pb.h"

namespace quorla::rpc_contract {
namespace {

namespace v1 = taskapp::v1;
using domain::DomainError;

bool isHttpsLinkWithHost(const std::string& url) {
    const auto parts = parseUrlParts(url);
    // The operands run from left to right, so the parts and the host are dereferenced only once
    // they are known to be present.
    return parts && parts->scheme == "https" && parts->host && !parts->host->empty();
}

std::expected<CreatedInvitationLink, DomainError> readCreatedInvitation(
    const v1::CreatedInvitation& created) {
    // Presence is tested first because an unset timestamp would read as 0 seconds, the start of
    // 1970, and not as missing.
    if (!created.has_expires_at() || !isHttpsLinkWithHost(created.url())) {
        return std::unexpected(DomainError{kInvalidResponse});
    }
    auto expiresAt = toInstant(created.expires_at());
    if (!expiresAt) {
        return std::unexpected(expiresAt.error());
    }
    return CreatedInvitationLink{.url = created.url(), .expiresAt = *expiresAt};
}

}  // namespace

std::expected<v1::CreateInvitationRequest, DomainError> makeCreateInvitationRequest(
    const InvitationInput& input) {
    // The optional is tested, not its text, so even an empty name is refused for a workspace that
    // is not personal.
    if (input.sharedWorkspaceName && input.workspaceKind != domain::WorkspaceKind::personal) {
        return std::unexpected(DomainError{kSharedWorkspaceNameNotAllowed});
    }
    v1::CreateInvitationRequest request;
    if (input.inviterProfile) {
        auto profileSource = makeMembershipProfileSource(*input.inviterProfile);
        if (!profileSource) {
            return std::unexpected(profileSource.error());
        }
        *request.mutable_profile_source() = std::move(*profileSource);
    }
    request.mutable_workspace_id()->set_value(input.workspaceId.value);
    if (input.sharedWorkspaceName) {
        request.set_shared_workspace_name(*input.sharedWorkspaceName);
    }
    return request;
}

WorkspaceSharingAnswer<CreatedInvitationLink> readCreateInvitationResponse(
    const v1::CreateInvitationResponse& response) {
    return readSharingResult(response, [&] { return readCreatedInvitation(response.created()); });
}

std::expected<v1::AcceptInvitationRequest, DomainError> makeAcceptInvitationRequest(
    std::string token, const ProfileChoice& memberProfile) {
    // The token is checked before the profile, so its error is the one reported when both are
    // wrong. After the move, only the value inside invitationToken may be used.
    auto invitationToken = domain::WorkspaceSharingLogic::createInvitationToken(std::move(token));
    if (!invitationToken) {
        return std::unexpected(invitationToken.error());
    }
    auto profileSource = makeMembershipProfileSource(memberProfile);
    if (!profileSource) {
        return std::unexpected(profileSource.error());
    }
    v1::AcceptInvitationRequest request;
    request.set_token(std::move(invitationToken->value));
    *request.mutable_profile_source() = std::move(*profileSource);
    return request;
}

WorkspaceSharingAnswer<domain::WorkspaceId> readAcceptInvitationResponse(
    const v1::AcceptInvitationResponse& response) {
    return readSharingResult(response,
                             [&] { return readAnsweredWorkspaceId(response.accepted()); });
}

}  // namespace quorla::rpc_contract
