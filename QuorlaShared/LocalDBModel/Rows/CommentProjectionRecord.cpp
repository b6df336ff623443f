#include "LocalDBModel/Rows/CommentProjectionRecord.h"

#include <tuple>

#include "LocalDBModel/Rows/RowCoding.h"

namespace quorla::local_db {

bool CommentProjectionRecord::operator==(const CommentProjectionRecord& other) const {
    return row_coding::rowFieldsEqual(
        std::tie(authorUserId, createdAtNanoseconds, createdAtSeconds, id, projectionVersion,
                 taskId, text, updatedAtNanoseconds, updatedAtSeconds, workspaceId),
        std::tie(other.authorUserId, other.createdAtNanoseconds, other.createdAtSeconds, other.id,
                 other.projectionVersion, other.taskId, other.text, other.updatedAtNanoseconds,
                 other.updatedAtSeconds, other.workspaceId));
}

void to_json(nlohmann::ordered_json& json, const CommentProjectionRecord& row) {
    json = nlohmann::ordered_json::object();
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
    from_json(nlohmann::json(json), row);
}

}  // namespace quorla::local_db
