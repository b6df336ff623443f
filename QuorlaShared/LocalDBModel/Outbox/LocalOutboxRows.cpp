/*
 * Converts the rows of both outboxes to and from JSON, column by column. Each column passes
 * through SQLiteValue's own conversion, so its storage class decides the JSON form and no column
 * is interpreted here. The two row types differ only in `taskId` and `listId`.
 */
#include "LocalDBModel/Outbox/LocalOutboxRows.h"

#include "Domain/Core/Json.h"

namespace quorla::local_db {

namespace {

// A missing key throws, whereas a key holding JSON null gives a NULL column value; the two are not
// interchangeable.
SQLiteValue outboxColumnMember(const nlohmann::ordered_json& json, const char* key) {
    return json.at(key).get<SQLiteValue>();
}

}  // namespace

void to_json(nlohmann::ordered_json& json, const LocalTaskOutboxRow& row) {
    // Starting from an empty object drops whatever `json` held. Keys then keep the order in which
    // they are first assigned, so the order of these lines is the order of the output.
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
    // All columns have the same type, so a key read into the wrong field would still compile.
    // `row` is assigned only after every column has been read, and a throw leaves it unchanged.
    row = LocalTaskOutboxRow{.commandKind = outboxColumnMember(json, "commandKind"),
                             .localOperationId = outboxColumnMember(json, "localOperationId"),
                             .sequence = outboxColumnMember(json, "sequence"),
                             .state = outboxColumnMember(json, "state"),
                             .taggedPayload = outboxColumnMember(json, "taggedPayload"),
                             .taskId = outboxColumnMember(json, "taskId"),
                             .workspaceId = outboxColumnMember(json, "workspaceId")};
}

void to_json(nlohmann::ordered_json& json, const LocalListOutboxRow& row) {
    json = nlohmann::ordered_json::object();
    json["commandKind"] = row.commandKind;
    // Stands second here, as in the struct, while `taskId` comes second to last in a task row.
    json["listId"] = row.listId;
    json["localOperationId"] = row.localOperationId;
    json["sequence"] = row.sequence;
    json["state"] = row.state;
    json["taggedPayload"] = row.taggedPayload;
    json["workspaceId"] = row.workspaceId;
}

void from_json(const nlohmann::ordered_json& json, LocalListOutboxRow& row) {
    // Designated initialisers must follow the order in which the struct declares its fields.
    row = LocalListOutboxRow{.commandKind = outboxColumnMember(json, "commandKind"),
                             .listId = outboxColumnMember(json, "listId"),
                             .localOperationId = outboxColumnMember(json, "localOperationId"),
                             .sequence = outboxColumnMember(json, "sequence"),
                             .state = outboxColumnMember(json, "state"),
                             .taggedPayload = outboxColumnMember(json, "taggedPayload"),
                             .workspaceId = outboxColumnMember(json, "workspaceId")};
}

}  // namespace quorla::local_db
