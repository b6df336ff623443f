/*
 * Writes an outbox position as a three-key JSON object and reads it back by the same names.
 */
#include "LocalDBModel/Repository/LocalOutboxPosition.h"

#include "Domain/Core/Json.h"
#include "SyncContract/OrderedMembers.h"

namespace quorla::local_db {

void to_json(nlohmann::ordered_json& json, const LocalOutboxPosition& position) {
    json = nlohmann::ordered_json::object();
    json["localOperationId"] = position.localOperationId;
    json["workspaceId"] = position.workspaceId;
    json["sequence"] = position.sequence;
}

void from_json(const nlohmann::ordered_json& json, LocalOutboxPosition& position) {
    // The whole value is built before it is assigned, so a missing or malformed member leaves
    // `position` unchanged. Members are read in field order.
    position = LocalOutboxPosition{
        .localOperationId = sync::requiredMember<sync::LocalOperationId>(json, "localOperationId"),
        .workspaceId = sync::requiredMember<domain::WorkspaceId>(json, "workspaceId"),
        .sequence = domain::requireInt64(json, "sequence")};
}

}  // namespace quorla::local_db
