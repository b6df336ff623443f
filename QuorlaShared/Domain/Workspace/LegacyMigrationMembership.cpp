/*
 * Converts the migration's state, its pending entries and the inputs of its two operations to and
 * from ordered JSON. The state and the creation input embed whole lists, whose elements go through
 * the converters for memberships and pending entries. Each decoder builds a complete value before
 * assigning it, so a missing required key throws with the target still unchanged.
 */
#include "Domain/Workspace/LegacyMigrationMembership.h"

#include "Domain/Core/Json.h"
#include "Domain/Core/JsonCoding.h"

namespace quorla::domain {
namespace {

using OrderedJson = nlohmann::ordered_json;

}  // namespace

void to_json(OrderedJson& json, const LegacyPendingMembership& pending) {
    // Both branches are wrapped in OrderedJson because the conditional operator needs one common
    // type for a string and a null.
    json = OrderedJson{{"displayName", pending.displayName ? OrderedJson(*pending.displayName)
                                                           : OrderedJson(nullptr)},
                       {"joinedAt", toOrderedJson(pending.joinedAt)},
                       {"legacyMemberKey", pending.legacyMemberKey},
                       {"originalRole", toOrderedJson(pending.originalRole)}};
}

void from_json(const OrderedJson& json, LegacyPendingMembership& pending) {
    pending = LegacyPendingMembership{
        .displayName = optionalMember<std::string>(json, "displayName"),
        .joinedAt = fromOrderedJson<Instant>(json.at("joinedAt")),
        .legacyMemberKey = json.at("legacyMemberKey").get<std::string>(),
        .originalRole = fromOrderedJson<MembershipRole>(json.at("originalRole"))};
}

void to_json(OrderedJson& json, const LegacyMigrationMembershipState& state) {
    json = OrderedJson{{"memberships", state.memberships},
                       {"occupiedMemberCount", state.occupiedMemberCount},
                       {"pendingMemberships", state.pendingMemberships}};
}

// The count is taken as stored and not compared with the lists: two lists of 3 entries in total
// beside a count of 7 decode to 7. createLegacyMigrationMembershipState computes the count from
// the lists instead. The values are matched to fields by position, so this order must follow the
// struct's declaration.
void from_json(const OrderedJson& json, LegacyMigrationMembershipState& state) {
    state = LegacyMigrationMembershipState{
        json.at("memberships").get<std::vector<Membership>>(),
        requireInt64(json, "occupiedMemberCount"),
        json.at("pendingMemberships").get<std::vector<LegacyPendingMembership>>()};
}

void to_json(OrderedJson& json, const CreateLegacyMigrationMembershipStateInput& input) {
    json = OrderedJson{{"memberships", input.memberships},
                       {"pendingMemberships", input.pendingMemberships}};
}

void from_json(const OrderedJson& json, CreateLegacyMigrationMembershipStateInput& input) {
    input = CreateLegacyMigrationMembershipStateInput{
        json.at("memberships").get<std::vector<Membership>>(),
        json.at("pendingMemberships").get<std::vector<LegacyPendingMembership>>()};
}

void to_json(OrderedJson& json, const MigrateLegacyPendingMembershipInput& input) {
    // Each inner pair starts with a string, which makes the library build an object here and not
    // an array.
    json = OrderedJson{{"legacyMemberKey", input.legacyMemberKey}, {"userId", input.userId}};
}

void from_json(const OrderedJson& json, MigrateLegacyPendingMembershipInput& input) {
    input = MigrateLegacyPendingMembershipInput{json.at("legacyMemberKey").get<std::string>(),
                                                json.at("userId").get<UserId>()};
}

}  // namespace quorla::domain
