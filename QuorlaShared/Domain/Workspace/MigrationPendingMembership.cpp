/*
 * Converts pending memberships, their creation input and a workspace's seats to and from ordered
 * JSON, which keeps members in the order written here. The pending membership carries a fixed
 * "kind" tag that is checked before its other members are read. Seats hold two lists and leave
 * each element to its own coder.
 */
#include "Domain/Workspace/MigrationPendingMembership.h"

#include "Domain/Core/Json.h"
#include "Domain/Core/JsonCoding.h"

namespace quorla::domain {
namespace {

using OrderedJson = nlohmann::ordered_json;

}  // namespace

void to_json(OrderedJson& json, const MigrationPendingMembership& membership) {
    json = OrderedJson{{"kind", MigrationPendingMembership::kind()},
                       {"legacyUserId", membership.legacyUserId},
                       {"role", toOrderedJson(membership.role)},
                       {"workspaceId", membership.workspaceId}};
}

void from_json(const OrderedJson& json, MigrationPendingMembership& membership) {
    // Held separately so that a wrong tag is reported against this element and not the whole
    // object. A missing or non-string kind fails earlier, with a nlohmann exception from at() or
    // get().
    const OrderedJson& kind = json.at("kind");
    if (kind.get<std::string>() != MigrationPendingMembership::kind()) {
        throwDataCorrupted(kind, "Expected MIGRATION_PENDING Membership");
    }
    // Built completely before it is assigned, so a missing or mistyped member leaves `membership`
    // as it was.
    membership = MigrationPendingMembership{json.at("legacyUserId").get<std::string>(),
                                            fromOrderedJson<MembershipRole>(json.at("role")),
                                            json.at("workspaceId").get<WorkspaceId>()};
}

void to_json(OrderedJson& json, const CreateMigrationPendingMembershipInput& input) {
    json = OrderedJson{{"legacyUserId", input.legacyUserId},
                       {"role", toOrderedJson(input.role)},
                       {"workspaceId", input.workspaceId}};
}

void from_json(const OrderedJson& json, CreateMigrationPendingMembershipInput& input) {
    // No tag is expected, and a "kind" member in the object is ignored.
    input = CreateMigrationPendingMembershipInput{json.at("legacyUserId").get<std::string>(),
                                                  fromOrderedJson<MembershipRole>(json.at("role")),
                                                  json.at("workspaceId").get<WorkspaceId>()};
}

void to_json(OrderedJson& json, const WorkspaceMembershipSeats& seats) {
    json = OrderedJson{{"memberships", seats.memberships},
                       {"pendingMemberships", seats.pendingMemberships}};
}

void from_json(const OrderedJson& json, WorkspaceMembershipSeats& seats) {
    // Both lists must be present: an empty array is fine, but a missing member throws. One element
    // that fails to decode fails the whole object.
    seats = WorkspaceMembershipSeats{
        json.at("memberships").get<std::vector<Membership>>(),
        json.at("pendingMemberships").get<std::vector<MigrationPendingMembership>>()};
}

}  // namespace quorla::domain
