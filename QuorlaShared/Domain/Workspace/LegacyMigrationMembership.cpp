#include "Domain/Workspace/LegacyMigrationMembership.h"

#include <nlohmann/json.hpp>

#include "Domain/Core/JsonCoding.h"

namespace quorla::domain {

void to_json(nlohmann::json& json, const LegacyPendingMembership& pending) {
    json = nlohmann::json{{"displayName", pending.displayName ? nlohmann::json(*pending.displayName)
                                                              : nlohmann::json(nullptr)},
                          {"joinedAt", pending.joinedAt},
                          {"legacyMemberKey", pending.legacyMemberKey},
                          {"originalRole", pending.originalRole}};
}

void from_json(const nlohmann::json& json, LegacyPendingMembership& pending) {
    std::optional<std::string> displayName;
    if (const auto member = json.find("displayName"); member != json.end() && !member->is_null()) {
        displayName = member->get<std::string>();
    }
    pending = LegacyPendingMembership{std::move(displayName), json.at("joinedAt").get<Instant>(),
                                      json.at("legacyMemberKey").get<std::string>(),
                                      json.at("originalRole").get<MembershipRole>()};
}

void to_json(nlohmann::json& json, const LegacyMigrationMembershipState& state) {
    json = nlohmann::json{{"memberships", state.memberships},
                          {"occupiedMemberCount", state.occupiedMemberCount},
                          {"pendingMemberships", state.pendingMemberships}};
}

void from_json(const nlohmann::json& json, LegacyMigrationMembershipState& state) {
    state = LegacyMigrationMembershipState{
        json.at("memberships").get<std::vector<Membership>>(),
        requireInt64(json, "occupiedMemberCount"),
        json.at("pendingMemberships").get<std::vector<LegacyPendingMembership>>()};
}

void to_json(nlohmann::json& json, const CreateLegacyMigrationMembershipStateInput& input) {
    json = nlohmann::json{{"memberships", input.memberships},
                          {"pendingMemberships", input.pendingMemberships}};
}

void from_json(const nlohmann::json& json, CreateLegacyMigrationMembershipStateInput& input) {
    input = CreateLegacyMigrationMembershipStateInput{
        json.at("memberships").get<std::vector<Membership>>(),
        json.at("pendingMemberships").get<std::vector<LegacyPendingMembership>>()};
}

void to_json(nlohmann::json& json, const MigrateLegacyPendingMembershipInput& input) {
    json = nlohmann::json{{"legacyMemberKey", input.legacyMemberKey}, {"userId", input.userId}};
}

void from_json(const nlohmann::json& json, MigrateLegacyPendingMembershipInput& input) {
    input = MigrateLegacyPendingMembershipInput{json.at("legacyMemberKey").get<std::string>(),
                                                json.at("userId").get<UserId>()};
}

}  // namespace quorla::domain
