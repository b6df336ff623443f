/*
 * Converts the migration's requests and responses to and from ordered JSON, one pair of functions
 * per value. The JSON library finds these overloads through the argument's namespace, so a value
 * inside a list, such as a preview member in a group in a response, is converted by its own pair.
 * Ordered JSON keeps insertion order, so the sequence of writes decides the order of the keys.
 * Each reader builds a complete new value before it assigns, so when a key is missing or has the
 * wrong type the exception leaves the target as it was.
 */
#include "AppLogic/LegacyMigration/LegacyMigrationClientValues.h"

#include "Domain/Core/JsonCoding.h"

namespace quorla::app_logic {

using OrderedJson = nlohmann::ordered_json;

namespace {

// A display name is left out when absent, and read as absent when missing or null.
void putLegacyMigrationName(OrderedJson& json, const std::optional<std::string>& name) {
    if (name) {
        json["name"] = *name;
    }
}

}  // namespace

void to_json(OrderedJson& json, const LegacyMigrationPreviewRequest& request) {
    json = OrderedJson{{"grant", request.grant}};
}

void from_json(const OrderedJson& json, LegacyMigrationPreviewRequest& request) {
    request = {.grant = json.at("grant").get<std::string>()};
}

void to_json(OrderedJson& json, const LegacyMigrationSelectedGroup& group) {
    // Absent keys become null while an empty list becomes [], so the two stay apart when read
    // back. Both branches are spelled as OrderedJson since the conditional needs one common type,
    // and with parentheses since braces could wrap the value in an array.
    json =
        OrderedJson{{"legacyGroupId", group.legacyGroupId},
                    {"selectedLegacyMemberKeys", group.selectedLegacyMemberKeys
                                                     ? OrderedJson(*group.selectedLegacyMemberKeys)
                                                     : OrderedJson(nullptr)}};
}

void from_json(const OrderedJson& json, LegacyMigrationSelectedGroup& group) {
    // optionalMember gives an empty optional for a missing key, where at() would throw.
    group = {.legacyGroupId = json.at("legacyGroupId").get<std::string>(),
             .selectedLegacyMemberKeys = domain::optionalMember<std::vector<std::string>>(
                 json, "selectedLegacyMemberKeys")};
}

void to_json(OrderedJson& json, const LegacyMigrationExecuteRequest& request) {
    // Each selected group goes through its own to_json above; an empty selection is written as []
    // and reads back as an empty list.
    json = OrderedJson{{"grant", request.grant},
                       {"requestId", request.requestId},
                       {"selectedGroups", request.selectedGroups}};
}

void from_json(const OrderedJson& json, LegacyMigrationExecuteRequest& request) {
    request = {.grant = json.at("grant").get<std::string>(),
               .requestId = json.at("requestId").get<std::string>(),
               .selectedGroups =
                   json.at("selectedGroups").get<std::vector<LegacyMigrationSelectedGroup>>()};
}

void to_json(OrderedJson& json, const LegacyMigrationResumeRequest& request) {
    json = OrderedJson{{"migrationId", request.migrationId}};
}

void from_json(const OrderedJson& json, LegacyMigrationResumeRequest& request) {
    request = {.migrationId = json.at("migrationId").get<std::string>()};
}

void to_json(OrderedJson& json, const LegacyMigrationPreviewMember& member) {
    // Written in steps so that an absent name leaves no key: a member without one yields
    // legacyMemberKey, joinedAtUnixSeconds, isCurrentUser, and a present name comes second.
    json = OrderedJson{{"legacyMemberKey", member.legacyMemberKey}};
    putLegacyMigrationName(json, member.name);
    json["joinedAtUnixSeconds"] = member.joinedAtUnixSeconds;
    json["isCurrentUser"] = member.isCurrentUser;
}

void from_json(const OrderedJson& json, LegacyMigrationPreviewMember& member) {
    // Designated initializers have to follow the field order of the struct, and the reads run in
    // that order, so the first bad key is the one reported.
    member = {.legacyMemberKey = json.at("legacyMemberKey").get<std::string>(),
              .name = domain::optionalMember<std::string>(json, "name"),
              .joinedAtUnixSeconds = domain::requireInt64(json, "joinedAtUnixSeconds"),
              .isCurrentUser = json.at("isCurrentUser").get<bool>()};
}

void to_json(OrderedJson& json, const LegacyMigrationPreviewGroup& group) {
    json = OrderedJson{{"eligibility", group.eligibility}, {"legacyGroupId", group.legacyGroupId},
                       {"memberCount", group.memberCount}, {"memberLimit", group.memberLimit},
                       {"members", group.members},         {"mode", group.mode}};
    // name is the last field of the group, so it can be appended after the others.
    putLegacyMigrationName(json, group.name);
}

void from_json(const OrderedJson& json, LegacyMigrationPreviewGroup& group) {
    group = {.eligibility = json.at("eligibility").get<LegacyMigrationEligibility>(),
             .legacyGroupId = json.at("legacyGroupId").get<std::string>(),
             .memberCount = domain::requireInt64(json, "memberCount"),
             .memberLimit = domain::requireInt64(json, "memberLimit"),
             .members = json.at("members").get<std::vector<LegacyMigrationPreviewMember>>(),
             .mode = json.at("mode").get<LegacyMigrationMode>(),
             .name = domain::optionalMember<std::string>(json, "name")};
}

void to_json(OrderedJson& json, const LegacyMigrationPreviewResponse& response) {
    json = OrderedJson{{"groups", response.groups}, {"migrationId", response.migrationId}};
}

void from_json(const OrderedJson& json, LegacyMigrationPreviewResponse& response) {
    response = {.groups = json.at("groups").get<std::vector<LegacyMigrationPreviewGroup>>(),
                .migrationId = json.at("migrationId").get<std::string>()};
}

void to_json(OrderedJson& json, const LegacyMigrationExecutionResponse& response) {
    json = OrderedJson{{"completedGroupCount", response.completedGroupCount},
                       {"migrationId", response.migrationId},
                       {"phase", response.phase},
                       {"status", response.status},
                       {"totalGroupCount", response.totalGroupCount}};
}

void from_json(const OrderedJson& json, LegacyMigrationExecutionResponse& response) {
    // The counts go through requireInt64; a plain get<std::int64_t>() would turn 3.7 into 3
    // without an error.
    response = {.completedGroupCount = domain::requireInt64(json, "completedGroupCount"),
                .migrationId = json.at("migrationId").get<std::string>(),
                .phase = json.at("phase").get<LegacyMigrationPhase>(),
                .status = json.at("status").get<LegacyMigrationExecutionStatus>(),
                .totalGroupCount = domain::requireInt64(json, "totalGroupCount")};
}

}  // namespace quorla::app_logic
