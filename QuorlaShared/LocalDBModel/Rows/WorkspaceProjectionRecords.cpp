/*
 * Converts a workspace row, its membership rows and the bundle of both to JSON and back. The row
 * readers demand their required keys, but the workspace reader fills in defaults for the figures
 * kept beside the workspace, so an object without them still reads. The bundle relies on the row
 * converters, which the JSON library calls for the nested object and for each array element. One
 * refused membership thus refuses the whole bundle and leaves the target unchanged.
 */
#include "LocalDBModel/Rows/WorkspaceProjectionRecords.h"

#include "LocalDBModel/Rows/RowCoding.h"

namespace quorla::local_db {

void to_json(nlohmann::ordered_json& json, const WorkspaceProjectionRecord& row) {
    json = nlohmann::ordered_json::object();
    json["id"] = row.id;
    json["kind"] = row.kind;
    json["name"] = row.name;
    // Follows the struct's order, which is not alphabetical in this record; keep the two in step.
    json["compressAttachmentImages"] = row.compressAttachmentImages;
    json["projectionVersion"] = row.projectionVersion;
    json["attachmentBytesUsed"] = row.attachmentBytesUsed;
    // Limits are JSON kept as text, so the default is written as the string "{}" and not as an
    // empty object.
    json["limitsJson"] = row.limitsJson;
    json["aiExtractionUsageJson"] = row_coding::valueOrNull(row.aiExtractionUsageJson);
}

void from_json(const nlohmann::json& json, WorkspaceProjectionRecord& row) {
    // Two fields that are not optional in the struct are read leniently. An object without the
    // last three keys gives 0, "{}" and no usage, and writing that row back yields 0, "{}" and
    // null, so the keys then exist. The defaults replace only a missing or null value: a present
    // attachmentBytesUsed still has to pass the integer check. They repeat the struct's own
    // initializers, so change both together.
    row = WorkspaceProjectionRecord{
        .id = row_coding::requireText(json, "id"),
        .kind = row_coding::requireText(json, "kind"),
        .name = row_coding::requireText(json, "name"),
        .compressAttachmentImages = row_coding::requireFlag(json, "compressAttachmentImages"),
        .projectionVersion = row_coding::requireInteger(json, "projectionVersion"),
        .attachmentBytesUsed = row_coding::optionalInteger(json, "attachmentBytesUsed").value_or(0),
        .limitsJson =
            row_coding::optionalText(json, "limitsJson").value_or(domain::CanonicalText{"{}"}),
        .aiExtractionUsageJson = row_coding::optionalText(json, "aiExtractionUsageJson")};
}

void to_json(nlohmann::ordered_json& json, const MembershipProjectionRecord& row) {
    // Clears the target first, so that the order of the keys depends only on the lines below.
    json = nlohmann::ordered_json::object();
    json["avatarByteSize"] = row_coding::valueOrNull(row.avatarByteSize);
    json["avatarEmoji"] = row_coding::valueOrNull(row.avatarEmoji);
    json["avatarHeight"] = row_coding::valueOrNull(row.avatarHeight);
    // The kind is required and stands among optional avatar fields. Those that do not apply are
    // written as null, so the set of keys is the same for every kind.
    json["avatarKind"] = row.avatarKind;
    json["avatarMimeType"] = row_coding::valueOrNull(row.avatarMimeType);
    json["avatarObjectKey"] = row_coding::valueOrNull(row.avatarObjectKey);
    json["avatarVersion"] = row_coding::valueOrNull(row.avatarVersion);
    json["avatarWidth"] = row_coding::valueOrNull(row.avatarWidth);
    json["displayName"] = row_coding::valueOrNull(row.displayName);
    // Both halves of the joining time are required, unlike the optional instants of a task, so a
    // membership without them does not read.
    json["joinedAtNanoseconds"] = row.joinedAtNanoseconds;
    json["joinedAtSeconds"] = row.joinedAtSeconds;
    json["notificationMuted"] = row.notificationMuted;
    // Held as JSON text, like the limits of a workspace, but with no fallback when read: a missing
    // key is an error.
    json["notificationOverridesJson"] = row.notificationOverridesJson;
    json["projectionVersion"] = row.projectionVersion;
    json["role"] = row.role;
    json["userId"] = row.userId;
    json["workspaceId"] = row.workspaceId;
}

void from_json(const nlohmann::json& json, MembershipProjectionRecord& row) {
    // Each avatar field is read on its own and is not compared with avatarKind here. Empty
    // optionals in the new row also clear avatar values the target held before.
    row = MembershipProjectionRecord{
        .avatarByteSize = row_coding::optionalInteger(json, "avatarByteSize"),
        .avatarEmoji = row_coding::optionalText(json, "avatarEmoji"),
        .avatarHeight = row_coding::optionalInteger(json, "avatarHeight"),
        .avatarKind = row_coding::requireText(json, "avatarKind"),
        .avatarMimeType = row_coding::optionalText(json, "avatarMimeType"),
        .avatarObjectKey = row_coding::optionalText(json, "avatarObjectKey"),
        .avatarVersion = row_coding::optionalInteger(json, "avatarVersion"),
        .avatarWidth = row_coding::optionalInteger(json, "avatarWidth"),
        .displayName = row_coding::optionalText(json, "displayName"),
        .joinedAtNanoseconds = row_coding::requireInteger(json, "joinedAtNanoseconds"),
        .joinedAtSeconds = row_coding::requireInteger(json, "joinedAtSeconds"),
        .notificationMuted = row_coding::requireFlag(json, "notificationMuted"),
        .notificationOverridesJson = row_coding::requireText(json, "notificationOverridesJson"),
        .projectionVersion = row_coding::requireInteger(json, "projectionVersion"),
        .role = row_coding::requireText(json, "role"),
        .userId = row_coding::requireText(json, "userId"),
        .workspaceId = row_coding::requireText(json, "workspaceId")};
}

void to_json(nlohmann::ordered_json& json, const WorkspaceProjection& projection) {
    // Memberships come first, as in the struct. Two pairs that each start with a string make the
    // library build an object, and no members gives an empty array.
    json = nlohmann::ordered_json{{"memberships", projection.memberships},
                                  {"workspace", projection.workspace}};
}

void from_json(const nlohmann::json& json, WorkspaceProjection& projection) {
    // Initialized by position and read left to right, so a bad membership is reported before a bad
    // workspace. The array's order is kept in the vector, and it matters to equality, which
    // compares the members one by one.
    projection =
        WorkspaceProjection{json.at("memberships").get<std::vector<MembershipProjectionRecord>>(),
                            json.at("workspace").get<WorkspaceProjectionRecord>()};
}

void from_json(const nlohmann::ordered_json& json, WorkspaceProjectionRecord& row) {
    // The explicit type picks the plain reader, with its defaults, so both JSON types give the
    // same row.
    from_json(nlohmann::json(json), row);
}

void from_json(const nlohmann::ordered_json& json, MembershipProjectionRecord& row) {
    from_json(nlohmann::json(json), row);
}

void from_json(const nlohmann::ordered_json& json, WorkspaceProjection& projection) {
    // One conversion covers the workspace and all its memberships, so the ordered overloads of the
    // row types are not used on this path.
    from_json(nlohmann::json(json), projection);
}

}  // namespace quorla::local_db
