#include "Domain/Workspace/Invitation.h"

#include <nlohmann/json.hpp>

#include "Domain/Core/JsonCoding.h"

namespace quorla::domain {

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

bool isAcceptedInTime(const PendingInvitation& invitation, const Instant& acceptedAt) {
    const Instant& expiresAt = invitation.expiresAt;
    return acceptedAt.seconds < expiresAt.seconds ||
           (acceptedAt.seconds == expiresAt.seconds &&
            acceptedAt.nanoseconds < expiresAt.nanoseconds);
}

const WorkspaceId& Invitation::workspaceId() const {
    return std::visit(
        [](const auto& invitation) -> const WorkspaceId& { return invitation.workspaceId; }, value);
}

void to_json(nlohmann::json& json, const PendingInvitation& invitation) {
    json = nlohmann::json{{"acceptedAt", nullptr},
                          {"acceptedByUserId", nullptr},
                          {"createdAt", invitation.createdAt},
                          {"expiresAt", invitation.expiresAt},
                          {"issuerUserId", invitation.issuerUserId},
                          {"tokenDigest", invitation.tokenDigest},
                          {"workspaceId", invitation.workspaceId}};
}

void from_json(const nlohmann::json& json, PendingInvitation& invitation) {
    for (const char* key : {"acceptedAt", "acceptedByUserId"}) {
        const nlohmann::json& member = json.at(key);
        if (!member.is_null()) {
            throwDataCorrupted(member, "Pending Invitation must not be accepted.");
        }
    }
    invitation = PendingInvitation{
        json.at("createdAt").get<Instant>(), json.at("expiresAt").get<Instant>(),
        json.at("issuerUserId").get<UserId>(), json.at("tokenDigest").get<InvitationTokenDigest>(),
        json.at("workspaceId").get<WorkspaceId>()};
}

void to_json(nlohmann::json& json, const AcceptedInvitation& invitation) {
    json = nlohmann::json{{"acceptedAt", invitation.acceptedAt},
                          {"acceptedByUserId", invitation.acceptedByUserId},
                          {"createdAt", invitation.createdAt},
                          {"expiresAt", invitation.expiresAt},
                          {"issuerUserId", invitation.issuerUserId},
                          {"tokenDigest", invitation.tokenDigest},
                          {"workspaceId", invitation.workspaceId}};
}

void from_json(const nlohmann::json& json, AcceptedInvitation& invitation) {
    invitation = AcceptedInvitation{json.at("acceptedAt").get<Instant>(),
                                    json.at("acceptedByUserId").get<UserId>(),
                                    json.at("createdAt").get<Instant>(),
                                    json.at("expiresAt").get<Instant>(),
                                    json.at("issuerUserId").get<UserId>(),
                                    json.at("tokenDigest").get<InvitationTokenDigest>(),
                                    json.at("workspaceId").get<WorkspaceId>()};
}

void to_json(nlohmann::json& json, const Invitation& invitation) {
    std::visit([&json](const auto& held) { json = held; }, invitation.value);
}

void from_json(const nlohmann::json& json, Invitation& invitation) {
    if (json.at("acceptedAt").is_null()) {
        invitation = Invitation{json.get<PendingInvitation>()};
    } else {
        invitation = Invitation{json.get<AcceptedInvitation>()};
    }
}

}  // namespace quorla::domain
