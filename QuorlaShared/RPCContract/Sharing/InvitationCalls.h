// The invitation calls: creating an invitation link to a workspace and accepting one with its
// token, and what their answers mean.
#pragma once

#include <expected>
#include <optional>
#include <string>

#include "Domain/Core/DomainError.h"
#include "Domain/Core/Identifiers.h"
#include "Domain/Time/Instant.h"
#include "Domain/Workspace/Workspace.h"
#include "RPCContract/Sharing/MembershipProfileSources.h"
#include "RPCContract/Sharing/SharedWorkspaceCalls.h"

namespace taskapp::v1 {
class AcceptInvitationRequest;
class AcceptInvitationResponse;
class CreateInvitationRequest;
class CreateInvitationResponse;
}  // namespace taskapp::v1

namespace quorla::rpc_contract {

// What an invitation is created for: the workspace, the inviting user's profile when they have
// none there yet or changed it, and the name a personal workspace bears once shared.
struct InvitationInput {
    domain::WorkspaceId workspaceId;
    domain::WorkspaceKind workspaceKind = domain::WorkspaceKind::shared;
    std::optional<ProfileChoice> inviterProfile{};
    std::optional<std::string> sharedWorkspaceName{};

    bool operator==(const InvitationInput&) const = default;
};

// The link to hand to the invitee and the moment the invitation expires.
struct CreatedInvitationLink {
    std::string url;
    domain::Instant expiresAt;

    bool operator==(const CreatedInvitationLink&) const = default;
};

// The invitation request. The shared name goes exactly as given, the empty one included, and only
// for a personal workspace ("SHARED_WORKSPACE_NAME_NOT_ALLOWED" otherwise); a profile is refused
// with the profile source's codes.
[[nodiscard]] std::expected<taskapp::v1::CreateInvitationRequest, domain::DomainError>
makeCreateInvitationRequest(const InvitationInput& input);

// The link of `created`, first failure winning: `expires_at` missing or a `url` that is not
// absolute with the scheme exactly "https" and a non-empty host is "INVALID_RESPONSE", an expiry
// out of the instant range gives the instant's code. A refusal for any reason but 0;
// "INVALID_RESPONSE" otherwise.
[[nodiscard]] WorkspaceSharingAnswer<CreatedInvitationLink> readCreateInvitationResponse(
    const taskapp::v1::CreateInvitationResponse& response);

// The acceptance of the invitation `token`, sent unchanged and only in its 43-character form
// ("INVALID_INVITATION_TOKEN" otherwise), with the profile the user takes in the workspace.
[[nodiscard]] std::expected<taskapp::v1::AcceptInvitationRequest, domain::DomainError>
makeAcceptInvitationRequest(std::string token, const ProfileChoice& memberProfile);

// The joined workspace of `accepted` (its id checked by readAnsweredWorkspaceId); a refusal for
// any reason but 0; "INVALID_RESPONSE" otherwise.
[[nodiscard]] WorkspaceSharingAnswer<domain::WorkspaceId> readAcceptInvitationResponse(
    const taskapp::v1::AcceptInvitationResponse& response);

}  // namespace quorla::rpc_contract
