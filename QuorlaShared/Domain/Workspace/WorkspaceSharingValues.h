// The inputs and results of the workspace sharing rules. All are built unchecked; their JSON forms
// are objects keyed by field name in field order, with an absent profile left out (and read
// missing or null).
#pragma once

#include <optional>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "Domain/Core/Hashing.h"
#include "Domain/Core/Identifiers.h"
#include "Domain/Time/Instant.h"
#include "Domain/Workspace/Invitation.h"
#include "Domain/Workspace/MembershipProfile.h"
#include "Domain/Workspace/User.h"
#include "Domain/Workspace/Workspace.h"

namespace quorla::domain {

// Input of createSharedWorkspace. The caller supplies the new id and the time, so the rule needs
// neither a clock nor an id generator.
struct CreateSharedWorkspaceInput {
    Instant createdAt;
    std::string name;
    // Optional so that a missing profile can reach the rule, which answers it with
    // PROFILE_REQUIRED.
    std::optional<MembershipProfile> ownerProfile;
    // The creator as currently stored; the result holds a changed copy with the new workspace
    // appended.
    User user;
    WorkspaceId workspaceId;

    bool operator==(const CreateSharedWorkspaceInput&) const = default;
};

// Both halves record the new membership: the user lists the workspace id and the workspace holds
// the owner. Storing only one would leave them in disagreement.
struct CreatedSharedWorkspace {
    User user;
    Workspace workspace;

    bool operator==(const CreatedSharedWorkspace&) const = default;
};

// Input of createWorkspaceInvitation, with the workspace as it is before a possible conversion to
// shared.
struct CreateWorkspaceInvitationInput {
    Instant createdAt;
    User issuer;
    // The digest and not the token; it is copied into the pending invitation.
    InvitationTokenDigest tokenDigest;
    Workspace workspace;

    bool operator==(const CreateWorkspaceInvitationInput&) const = default;
};

// The user is the issuer, possibly without the personal workspace reference, and the workspace is
// shared. Both can differ from the input, so they are returned along with the invitation.
struct CreatedWorkspaceInvitation {
    PendingInvitation invitation;
    User user;
    Workspace workspace;

    bool operator==(const CreatedWorkspaceInvitation&) const = default;
};

// Input of acceptWorkspaceInvitation.
struct AcceptWorkspaceInvitationInput {
    // Compared with the invitation's expiry, and on success also the join time of the new
    // membership.
    Instant acceptedAt;
    // Pending or already used; the rule tells the two apart and accepts only the pending form.
    Invitation invitation;
    User member;
    std::optional<MembershipProfile> memberProfile;
    Workspace workspace;

    bool operator==(const AcceptWorkspaceInvitationInput&) const = default;
};

// The used invitation, the joining user with the workspace listed, and the workspace with the new
// member in last place.
struct AcceptedWorkspaceInvitation {
    AcceptedInvitation invitation;
    User user;
    Workspace workspace;

    bool operator==(const AcceptedWorkspaceInvitation&) const = default;
};

// Input of updateWorkspaceMembershipProfile. The profile is not optional, so only its display name
// can be missing.
struct UpdateWorkspaceMembershipProfileInput {
    MembershipProfile profile;
    UserId userId;
    Workspace workspace;

    bool operator==(const UpdateWorkspaceMembershipProfileInput&) const = default;
};

// Input of removeWorkspaceMember. The two ids may be equal, which ends in a refusal whatever the
// actor's role.
struct RemoveWorkspaceMemberInput {
    // The user who asks for the removal; has to be an owner in the workspace.
    UserId actorUserId;
    UserId memberUserId;
    Workspace workspace;

    bool operator==(const RemoveWorkspaceMemberInput&) const = default;
};

// Declared against json_fwd.hpp, so including this header does not pull in the whole JSON library.
// The overloads stand in the namespace of the structs, where nlohmann finds them by
// argument-dependent lookup.
void to_json(nlohmann::ordered_json& json, const CreateSharedWorkspaceInput& value);
void from_json(const nlohmann::ordered_json& json, CreateSharedWorkspaceInput& value);
void to_json(nlohmann::ordered_json& json, const CreatedSharedWorkspace& value);
void from_json(const nlohmann::ordered_json& json, CreatedSharedWorkspace& value);
void to_json(nlohmann::ordered_json& json, const CreateWorkspaceInvitationInput& value);
void from_json(const nlohmann::ordered_json& json, CreateWorkspaceInvitationInput& value);
void to_json(nlohmann::ordered_json& json, const CreatedWorkspaceInvitation& value);
void from_json(const nlohmann::ordered_json& json, CreatedWorkspaceInvitation& value);
void to_json(nlohmann::ordered_json& json, const AcceptWorkspaceInvitationInput& value);
void from_json(const nlohmann::ordered_json& json, AcceptWorkspaceInvitationInput& value);
void to_json(nlohmann::ordered_json& json, const AcceptedWorkspaceInvitation& value);
void from_json(const nlohmann::ordered_json& json, AcceptedWorkspaceInvitation& value);
void to_json(nlohmann::ordered_json& json, const UpdateWorkspaceMembershipProfileInput& value);
void from_json(const nlohmann::ordered_json& json, UpdateWorkspaceMembershipProfileInput& value);
void to_json(nlohmann::ordered_json& json, const RemoveWorkspaceMemberInput& value);
void from_json(const nlohmann::ordered_json& json, RemoveWorkspaceMemberInput& value);

}  // namespace quorla::domain

// Each hash below takes in the same fields as the defaulted equality, so equal values hash alike.
// A field added to a struct joins the equality by itself but has to be added to hashFields by
// hand; if left out, values differing only there collide.
template <>
struct std::hash<quorla::domain::CreateSharedWorkspaceInput> {
    // Being noexcept, an exception from hashing a field would end the program through
    // std::terminate.
    std::size_t operator()(const quorla::domain::CreateSharedWorkspaceInput& value) const noexcept {
        return quorla::domain::hashFields(value.createdAt, value.name, value.ownerProfile,
                                          value.user, value.workspaceId);
    }
};

template <>
struct std::hash<quorla::domain::CreatedSharedWorkspace> {
    std::size_t operator()(const quorla::domain::CreatedSharedWorkspace& value) const noexcept {
        return quorla::domain::hashFields(value.user, value.workspace);
    }
};

template <>
struct std::hash<quorla::domain::CreateWorkspaceInvitationInput> {
    std::size_t operator()(
        const quorla::domain::CreateWorkspaceInvitationInput& value) const noexcept {
        return quorla::domain::hashFields(value.createdAt, value.issuer, value.tokenDigest,
                                          value.workspace);
    }
};

template <>
struct std::hash<quorla::domain::CreatedWorkspaceInvitation> {
    std::size_t operator()(const quorla::domain::CreatedWorkspaceInvitation& value) const noexcept {
        return quorla::domain::hashFields(value.invitation, value.user, value.workspace);
    }
};

template <>
struct std::hash<quorla::domain::AcceptWorkspaceInvitationInput> {
    std::size_t operator()(
        const quorla::domain::AcceptWorkspaceInvitationInput& value) const noexcept {
        return quorla::domain::hashFields(value.acceptedAt, value.invitation, value.member,
                                          value.memberProfile, value.workspace);
    }
};

template <>
struct std::hash<quorla::domain::AcceptedWorkspaceInvitation> {
    std::size_t operator()(
        const quorla::domain::AcceptedWorkspaceInvitation& value) const noexcept {
        return quorla::domain::hashFields(value.invitation, value.user, value.workspace);
    }
};

template <>
struct std::hash<quorla::domain::UpdateWorkspaceMembershipProfileInput> {
    std::size_t operator()(
        const quorla::domain::UpdateWorkspaceMembershipProfileInput& value) const noexcept {
        return quorla::domain::hashFields(value.profile, value.userId, value.workspace);
    }
};

// Covers the actor as well as the member, so the same removal asked for by two owners makes two
// distinct keys.
template <>
struct std::hash<quorla::domain::RemoveWorkspaceMemberInput> {
    std::size_t operator()(const quorla::domain::RemoveWorkspaceMemberInput& value) const noexcept {
        return quorla::domain::hashFields(value.actorUserId, value.memberUserId, value.workspace);
    }
};
