#include "Domain/Workspace/MigrationPendingMembership.h"

#include <nlohmann/json.hpp>

#include "Domain/Core/JsonCoding.h"

namespace quorla::domain {

void to_json(nlohmann::json& json, const MigrationPendingMembership& membership) {
    json = nlohmann::json{{"kind", MigrationPendingMembership::kind()},
                          {"legacyUserId", membership.legacyUserId},
                          {"role", membership.role},
                          {"workspaceId", membership.workspaceId}};
}

void from_json(const nlohmann::json& json, MigrationPendingMembership& membership) {
    const nlohmann::json& kind = json.at("kind");
    if (kind.get<std::string>() != MigrationPendingMembership::kind()) {
        throwDataCorrupted(kind, "Expected MIGRATION_PENDING Membership");
    }
    membership = MigrationPendingMembership{json.at("legacyUserId").get<std::string>(),
                                            json.at("role").get<MembershipRole>(),
                                            json.at("workspaceId").get<WorkspaceId>()};
}

void to_json(nlohmann::json& json, const CreateMigrationPendingMembershipInput& input) {
    json = nlohmann::json{{"legacyUserId", input.legacyUserId},
                          {"role", input.role},
                          {"workspaceId", input.workspaceId}};
}

void from_json(const nlohmann::json& json, CreateMigrationPendingMembershipInput& input) {
    input = CreateMigrationPendingMembershipInput{json.at("legacyUserId").get<std::string>(),
                                                  json.at("role").get<MembershipRole>(),
                                                  json.at("workspaceId").get<WorkspaceId>()};
}

void to_json(nlohmann::json& json, const WorkspaceMembershipSeats& seats) {
    json = nlohmann::json{{"memberships", seats.memberships},
                          {"pendingMemberships", seats.pendingMemberships}};
}

void from_json(const nlohmann::json& json, WorkspaceMembershipSeats& seats) {
    seats = WorkspaceMembershipSeats{
        json.at("memberships").get<std::vector<Membership>>(),
        json.at("pendingMemberships").get<std::vector<MigrationPendingMembership>>()};
}

}  // namespace quorla::domain
