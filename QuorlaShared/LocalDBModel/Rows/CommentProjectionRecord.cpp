/*
 * Converts a comment row to and from a JSON object with one key per column. Each of the two times
 * is split over a seconds and a nanoseconds column, and the author is the only column that may be
 * absent.
 */
#include "LocalDBModel/Rows/CommentProjectionRecord.h"

#include "LocalDBModel/Rows/RowCoding.h"

namespace quorla::local_db {

void to_json(nlohmann::ordered_json& json, const CommentProjectionRecord& row) {
    json = nlohmann::ordered_json::object();
    // The key is written even without an author, as null, so each row has the same ten keys.
    json["authorUserId"] = row_coding::valueOrNull(row.authorUserId);
    json["createdAtNanoseconds"] = row.createdAtNanoseconds;
    json["createdAtSeconds"] = row.createdAtSeconds;
    json["id"] = row.id;
    json["projectionVersion"] = row.projectionVersion;
    json["taskId"] = row.taskId;
    json["text"] = row.text;
    json["updatedAtNanoseconds"] = row.updatedAtNanoseconds;
    json["updatedAtSeconds"] = row.updatedAtSeconds;
    json["workspaceId"] = row.workspaceId;
}

void from_json(const nlohmann::json& json, CommentProjectionRecord& row) {
    row = CommentProjectionRecord{
        .authorUserId = row_coding::optionalText(json, "authorUserId"),
        .createdAtNanoseconds = row_coding::requireInteger(json, "createdAtNanoseconds"),
        .createdAtSeconds = row_coding::requireInteger(json, "createdAtSeconds"),
        .id = row_coding::requireText(json, "id"),
        .projectionVersion = row_coding::requireInteger(json, "projectionVersion"),
        .taskId = row_coding::requireText(json, "taskId"),
        .text = row_coding::requireText(json, "text"),
        .updatedAtNanoseconds = row_coding::requireInteger(json, "updatedAtNanoseconds"),
        .updatedAtSeconds = row_coding::requireInteger(json, "updatedAtSeconds"),
        .workspaceId = row_coding::requireText(json, "workspaceId")};
}

void from_json(const nlohmann::ordered_json& json, CommentProjectionRecord& row) {
    // The conversion to plain json selects the overload above, so this does not call itself. It
    // copies the object and loses key order, which is harmless because columns are looked up by
    // name.
    from_json(nlohmann::json(json), row);
}

}  // namespace quorla::local_db
