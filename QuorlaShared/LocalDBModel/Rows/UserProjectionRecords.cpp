/*
 * Converts the user row, its workspace access rows and the pair that bundles them to JSON and
 * back. The bundle is built from the row converters: the JSON library finds them by argument type
 * when it writes or reads the nested values. A row that does not read therefore makes the whole
 * bundle fail. Input in ordered JSON is converted once at the outermost level and then takes the
 * plain path.
 */
#include "LocalDBModel/Rows/UserProjectionRecords.h"

#include "LocalDBModel/Rows/RowCoding.h"

namespace quorla::local_db {

void to_json(nlohmann::ordered_json& json, const UserProjectionRecord& row) {
    json = nlohmann::ordered_json::object();
    json["id"] = row.id;
    // The only optional key of the three; a user without a personal workspace is written with null
    // here.
    json["personalWorkspaceId"] = row_coding::valueOrNull(row.personalWorkspaceId);
    json["projectionVersion"] = row.projectionVersion;
}

void from_json(const nlohmann::json& json, UserProjectionRecord& row) {
    row = UserProjectionRecord{
        .id = row_coding::requireText(json, "id"),
        .personalWorkspaceId = row_coding::optionalText(json, "personalWorkspaceId"),
        .projectionVersion = row_coding::requireInteger(json, "projectionVersion")};
}

void to_json(nlohmann::ordered_json& json, const UserWorkspaceAccessRecord& row) {
    // Replaces any earlier content, so the object holds exactly these three keys.
    json = nlohmann::ordered_json::object();
    json["projectionVersion"] = row.projectionVersion;
    json["userId"] = row.userId;
    json["workspaceId"] = row.workspaceId;
}

void from_json(const nlohmann::json& json, UserWorkspaceAccessRecord& row) {
    // All three keys are required, so an access row is either read completely or refused.
    row = UserWorkspaceAccessRecord{
        .projectionVersion = row_coding::requireInteger(json, "projectionVersion"),
        .userId = row_coding::requireText(json, "userId"),
        .workspaceId = row_coding::requireText(json, "workspaceId")};
}

void to_json(nlohmann::ordered_json& json, const UserProjection& projection) {
    // The library makes an object, not an array, of this list because each inner list is a pair
    // that starts with a string. The vector becomes an array in its own order, and an empty one is
    // written as [].
    json = nlohmann::ordered_json{{"user", projection.user},
                                  {"workspaceAccess", projection.workspaceAccess}};
}

void from_json(const nlohmann::json& json, UserProjection& projection) {
    // These initializers go by position, so they must match the order of the struct's members. The
    // second value must be an array: null throws, while [] gives a user with no access rows.
    // Nothing is assigned until both parts have been read.
    projection =
        UserProjection{json.at("user").get<UserProjectionRecord>(),
                       json.at("workspaceAccess").get<std::vector<UserWorkspaceAccessRecord>>()};
}

void from_json(const nlohmann::ordered_json& json, UserProjectionRecord& row) {
    from_json(nlohmann::json(json), row);
}

void from_json(const nlohmann::ordered_json& json, UserWorkspaceAccessRecord& row) {
    from_json(nlohmann::json(json), row);
}

void from_json(const nlohmann::ordered_json& json, UserProjection& projection) {
    // The conversion reaches the nested rows too, so they are read by the plain overloads.
    from_json(nlohmann::json(json), projection);
}

}  // namespace quorla::local_db
