/*
 * Converts the two rejection records to and from JSON objects, member by member. The writers
 * replace whatever the target held with a new object and insert the keys in field order, which the
 * ordered JSON type keeps when dumped. The readers use throwing lookups and finish a whole record
 * before assigning it, so a failed read leaves the caller's record as it was.
 */
#include "LocalDBModel/Outbox/LocalRejectionRecords.h"

#include "Domain/Core/Json.h"
#include "Domain/Core/JsonCoding.h"

namespace quorla::local_db {

namespace {

// Throws for a missing key and for a value that is not a string, null included; an empty string is
// accepted.
std::string rejectionStringMember(const nlohmann::ordered_json& json, const char* key) {
    return json.at(key).get<std::string>();
}

}  // namespace

void to_json(nlohmann::ordered_json& json, const LocalTaskRejectionRecord& record) {
    json = nlohmann::ordered_json::object();
    json["localOperationId"] = record.localOperationId;
    json["reason"] = record.reason;
    json["rejectedAtMilliseconds"] = record.rejectedAtMilliseconds;
    json["taskId"] = record.taskId;
    json["workspaceId"] = record.workspaceId;
}

void from_json(const nlohmann::ordered_json& json, LocalTaskRejectionRecord& record) {
    // Designated initialisers must follow the struct's field order and run in it, so with several
    // bad members the first in that order decides the error.
    record = LocalTaskRejectionRecord{
        .localOperationId = rejectionStringMember(json, "localOperationId"),
        .reason = json.at("reason").get<sync::MutationRejectionReason>(),
        .rejectedAtMilliseconds = domain::requireNumber(json, "rejectedAtMilliseconds"),
        .taskId = rejectionStringMember(json, "taskId"),
        .workspaceId = rejectionStringMember(json, "workspaceId")};
}

void to_json(nlohmann::ordered_json& json, const LocalListRejectionRecord& record) {
    json = nlohmann::ordered_json::object();
    json["listId"] = record.listId;
    json["localOperationId"] = record.localOperationId;
    json["reason"] = record.reason;
    json["rejectedAtMilliseconds"] = record.rejectedAtMilliseconds;
    json["workspaceId"] = record.workspaceId;
}

void from_json(const nlohmann::ordered_json& json, LocalListRejectionRecord& record) {
    record = LocalListRejectionRecord{
        .listId = rejectionStringMember(json, "listId"),
        .localOperationId = rejectionStringMember(json, "localOperationId"),
        .reason = json.at("reason").get<sync::ListMutationRejectionReason>(),
        .rejectedAtMilliseconds = domain::requireNumber(json, "rejectedAtMilliseconds"),
        .workspaceId = rejectionStringMember(json, "workspaceId")};
}

}  // namespace quorla::local_db
