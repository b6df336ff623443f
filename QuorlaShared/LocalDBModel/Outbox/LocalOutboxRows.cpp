#include "LocalDBModel/Outbox/LocalOutboxRows.h"

#include <nlohmann/json.hpp>

namespace quorla::local_db {

namespace {

SQLiteValue columnMember(const nlohmann::ordered_json& json, const char* key) {
    return json.at(key).get<SQLiteValue>();
}

}  // namespace

void to_json(nlohmann::ordered_json& json, const LocalTaskOutboxRow& row) {
    json = nlohmann::ordered_json::object();
    json["commandKind"] = row.commandKind;
    json["localOperationId"] = row.localOperationId;
    json["sequence"] = row.sequence;
    json["state"] = row.state;
    json["taggedPayload"] = row.taggedPayload;
    json["taskId"] = row.taskId;
    json["workspaceId"] = row.workspaceId;
}

void from_json(const nlohmann::ordered_json& json, LocalTaskOutboxRow& row) {
    row = LocalTaskOutboxRow{.commandKind = columnMember(json, "commandKind"),
                             .localOperationId = columnMember(json, "localOperationId"),
                             .sequence = columnMember(json, "sequence"),
                             .state = columnMember(json, "state"),
                             .taggedPayload = columnMember(json, "taggedPayload"),
                             .taskId = columnMember(json, "taskId"),
                             .workspaceId = columnMember(json, "workspaceId")};
}

void to_json(nlohmann::ordered_json& json, const LocalListOutboxRow& row) {
    json = nlohmann::ordered_json::object();
    json["commandKind"] = row.commandKind;
    json["listId"] = row.listId;
    json["localOperationId"] = row.localOperationId;
    json["sequence"] = row.sequence;
    json["state"] = row.state;
    json["taggedPayload"] = row.taggedPayload;
    json["workspaceId"] = row.workspaceId;
}

void from_json(const nlohmann::ordered_json& json, LocalListOutboxRow& row) {
    row = LocalListOutboxRow{.commandKind = columnMember(json, "commandKind"),
                             .listId = columnMember(json, "listId"),
                             .localOperationId = columnMember(json, "localOperationId"),
                             .sequence = columnMember(json, "sequence"),
                             .state = columnMember(json, "state"),
                             .taggedPayload = columnMember(json, "taggedPayload"),
                             .workspaceId = columnMember(json, "workspaceId")};
}

}  // namespace quorla::local_db
