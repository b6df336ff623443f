/*
 * Turns a list row into a JSON object and back. Writing goes into an ordered object, so the keys
 * come out in the order they are assigned. Reading looks each key up by name, and the ordered
 * overload first converts its input and then uses the plain one.
 */
#include "LocalDBModel/Rows/ListProjectionRecord.h"

#include "LocalDBModel/Rows/RowCoding.h"

namespace quorla::local_db {

void to_json(nlohmann::ordered_json& json, const ListProjectionRecord& row) {
    json = nlohmann::ordered_json::object();
    json["id"] = row.id;
    json["name"] = row.name;
    json["orderKey"] = row.orderKey;
    json["projectionVersion"] = row.projectionVersion;
    json["workspaceId"] = row.workspaceId;
}

void from_json(const nlohmann::json& json, ListProjectionRecord& row) {
    // The new row is built in full before it is assigned, so a missing or mistyped key throws and
    // leaves the caller's row as it was.
    row = ListProjectionRecord{
        .id = row_coding::requireText(json, "id"),
        .name = row_coding::requireText(json, "name"),
        .orderKey = row_coding::requireText(json, "orderKey"),
        .projectionVersion = row_coding::requireInteger(json, "projectionVersion"),
        .workspaceId = row_coding::requireText(json, "workspaceId")};
}

void from_json(const nlohmann::ordered_json& json, ListProjectionRecord& row) {
    // The explicit conversion selects the overload above; passing the ordered value on unchanged
    // would call this function again without end.
    from_json(nlohmann::json(json), row);
}

}  // namespace quorla::local_db
