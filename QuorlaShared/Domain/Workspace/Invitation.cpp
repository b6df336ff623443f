/*
 * Turns a pending invitation into an accepted one, compares an acceptance time with the expiry,
 * and converts both forms and the variant over them to and from ordered JSON. The two forms share
 * one set of seven keys, so "acceptedAt" alone tells a reader which form it has. The variant's
 * converters add nothing of their own: they pass the work to the converter of the form held or
 * found.
 */
#include "Domain/Workspace/Invitation.h"

#include "Domain/Core/Json.h"
#include "Domain/Core/JsonCoding.h"

namespace quorla::domain {
namespace {

using OrderedJson = nlohmann::ordered_json;

}  // namespace

// Does not look at the expiry; isAcceptedInTime answers that separately. The user id is taken by
// value and moved in, while the other fields are copied, so the pending invitation stays usable.
AcceptedInvitation makeAcceptedInvitation(Instant acceptedAt, UserId acceptedByUserId,
                                          const PendingInvitation& invitation) {
    return AcceptedInvitation{.acceptedAt = acceptedAt,
                              .acceptedByUserId = std::move(acceptedByUserId),
                              .createdAt = invitation.createdAt,
                              .expiresAt = invitation.expiresAt,
                              .issuerUserId = invitation.issuerUserId,
                              .tokenDigest = invitation.tokenDigest,
                              .workspaceId = invitation.workspaceId};
}

// Nanoseconds count only when the seconds are equal. With an expiry of 100 s and 500 ns, 99 s and
// 900 ns is in time, 100 s and 499 ns is in time, and 100 s and 500 ns is not.
bool isAcceptedInTime(const PendingInvitation& invitation, const Instant& acceptedAt) {
    const Instant& expiresAt = invitation.expiresAt;
    return acceptedAt.seconds < expiresAt.seconds ||
           (acceptedAt.seconds == expiresAt.seconds &&
            acceptedAt.nanoseconds < expiresAt.nanoseconds);
}

const WorkspaceId& Invitation::workspaceId() const {
    // The explicit return type keeps this a reference into the held invitation; a deduced one
    // would return a copy and leave the caller with a dangling reference. The result is valid
    // until this object is destroyed or given another invitation.
    return std::visit(
        [](const auto& invitation) -> const WorkspaceId& { return invitation.workspaceId; }, value);
}

void to_json(OrderedJson& json, const PendingInvitation& invitation) {
    json = OrderedJson{{"acceptedAt", nullptr},
                       {"acceptedByUserId", nullptr},
                       {"createdAt", toOrderedJson(invitation.createdAt)},
                       {"expiresAt", toOrderedJson(invitation.expiresAt)},
                       {"issuerUserId", invitation.issuerUserId},
                       {"tokenDigest", invitation.tokenDigest},
                       {"workspaceId", invitation.workspaceId}};
}

void from_json(const OrderedJson& json, PendingInvitation& invitation) {
    // Uses at(), so a missing key is an error too and not read as null.
    for (const char* key : {"acceptedAt", "acceptedByUserId"}) {
        const OrderedJson& member = json.at(key);
        if (!member.is_null()) {
            throwDataCorrupted(member, "Pending Invitation must not be accepted.");
        }
    }
    invitation =
        PendingInvitation{.createdAt = fromOrderedJson<Instant>(json.at("createdAt")),
                          .expiresAt = fromOrderedJson<Instant>(json.at("expiresAt")),
                          .issuerUserId = json.at("issuerUserId").get<UserId>(),
                          .tokenDigest = json.at("tokenDigest").get<InvitationTokenDigest>(),
                          .workspaceId = json.at("workspaceId").get<WorkspaceId>()};
}

void to_json(OrderedJson& json, const AcceptedInvitation& invitation) {
    json = OrderedJson{{"acceptedAt", toOrderedJson(invitation.acceptedAt)},
                       {"acceptedByUserId", invitation.acceptedByUserId},
                       {"createdAt", toOrderedJson(invitation.createdAt)},
                       {"expiresAt", toOrderedJson(invitation.expiresAt)},
                       {"issuerUserId", invitation.issuerUserId},
                       {"tokenDigest", invitation.tokenDigest},
                       {"workspaceId", invitation.workspaceId}};
}

void from_json(const OrderedJson& json, AcceptedInvitation& invitation) {
    invitation =
        AcceptedInvitation{.acceptedAt = fromOrderedJson<Instant>(json.at("acceptedAt")),
                           .acceptedByUserId = json.at("acceptedByUserId").get<UserId>(),
                           .createdAt = fromOrderedJson<Instant>(json.at("createdAt")),
                           .expiresAt = fromOrderedJson<Instant>(json.at("expiresAt")),
                           .issuerUserId = json.at("issuerUserId").get<UserId>(),
                           .tokenDigest = json.at("tokenDigest").get<InvitationTokenDigest>(),
                           .workspaceId = json.at("workspaceId").get<WorkspaceId>()};
}

void to_json(OrderedJson& json, const Invitation& invitation) {
    std::visit([&json](const auto& held) { json = held; }, invitation.value);
}

void from_json(const OrderedJson& json, Invitation& invitation) {
    // Only "acceptedAt" picks the form. An object with a null "acceptedAt" but a set
    // "acceptedByUserId" therefore goes to the pending decoder, which rejects it.
    if (json.at("acceptedAt").is_null()) {
        invitation = Invitation{json.get<PendingInvitation>()};
    } else {
        invitation = Invitation{json.get<AcceptedInvitation>()};
    }
}

}  // namespace quorla::domain
