// Invitations to a shared workspace: the token of an invitation link, its digest, and the
// invitation record before and after its one use.
#pragma once

#include <variant>

#include <nlohmann/json_fwd.hpp>

#include "Domain/Core/DomainIdentifier.h"
#include "Domain/Core/Hashing.h"
#include "Domain/Core/Identifiers.h"
#include "Domain/Time/Instant.h"

namespace quorla::domain {

// Both hold canonical unpadded base64url text of 32 bytes once validated by
// WorkspaceSharingLogic; plain construction and decoding wrap any string.
using InvitationToken = DomainIdentifier<struct InvitationTokenTag>;
using InvitationTokenDigest = DomainIdentifier<struct InvitationTokenDigestTag>;

// An invitation nobody has used yet. Built unchecked.
struct PendingInvitation {
    Instant createdAt;
    Instant expiresAt;
    UserId issuerUserId;
    InvitationTokenDigest tokenDigest;
    WorkspaceId workspaceId;

    bool operator==(const PendingInvitation&) const = default;
};

// An invitation that has been used. Built unchecked.
struct AcceptedInvitation {
    Instant acceptedAt;
    UserId acceptedByUserId;
    Instant createdAt;
    Instant expiresAt;
    UserId issuerUserId;
    InvitationTokenDigest tokenDigest;
    WorkspaceId workspaceId;

    bool operator==(const AcceptedInvitation&) const = default;
};

// The accepted form of `invitation`: its five fields copied unchanged plus the two new ones.
[[nodiscard]] AcceptedInvitation makeAcceptedInvitation(Instant acceptedAt, UserId acceptedByUserId,
                                                        const PendingInvitation& invitation);

// True when `acceptedAt` lies strictly before the invitation's expiry (seconds first, then
// nanoseconds); an acceptance at exactly `expiresAt` is too late.
[[nodiscard]] bool isAcceptedInTime(const PendingInvitation& invitation, const Instant& acceptedAt);

struct Invitation {
    std::variant<PendingInvitation, AcceptedInvitation> value;

    // The workspace of whichever invitation this holds.
    [[nodiscard]] const WorkspaceId& workspaceId() const;

    bool operator==(const Invitation&) const = default;
};

// The forms below write their keys in field order.

// Written with "acceptedAt" and "acceptedByUserId" as null, ahead of the five fields. Decoding
// needs both keys present and null ("Pending Invitation must not be accepted." otherwise) and the
// other five; no values are checked.
void to_json(nlohmann::ordered_json& json, const PendingInvitation& invitation);
void from_json(const nlohmann::ordered_json& json, PendingInvitation& invitation);

// Seven keys, all required; no values are checked.
void to_json(nlohmann::ordered_json& json, const AcceptedInvitation& invitation);
void from_json(const nlohmann::ordered_json& json, AcceptedInvitation& invitation);

// No wrapper: the pending or accepted form. Decoding needs "acceptedAt": null selects the pending
// form, anything else the accepted one.
void to_json(nlohmann::ordered_json& json, const Invitation& invitation);
void from_json(const nlohmann::ordered_json& json, Invitation& invitation);

}  // namespace quorla::domain

template <>
struct std::hash<quorla::domain::PendingInvitation> {
    std::size_t operator()(const quorla::domain::PendingInvitation& invitation) const noexcept {
        return quorla::domain::hashFields(invitation.createdAt, invitation.expiresAt,
                                          invitation.issuerUserId, invitation.tokenDigest,
                                          invitation.workspaceId);
    }
};

template <>
struct std::hash<quorla::domain::AcceptedInvitation> {
    std::size_t operator()(const quorla::domain::AcceptedInvitation& invitation) const noexcept {
        return quorla::domain::hashFields(invitation.acceptedAt, invitation.acceptedByUserId,
                                          invitation.createdAt, invitation.expiresAt,
                                          invitation.issuerUserId, invitation.tokenDigest,
                                          invitation.workspaceId);
    }
};

template <>
struct std::hash<quorla::domain::Invitation> {
    // The case, then the fields of the invitation it holds.
    std::size_t operator()(const quorla::domain::Invitation& invitation) const noexcept {
        return quorla::domain::hashField(invitation.value);
    }
};
