/*
 * Answers the fields that both eviction kinds share by visiting the variant, and codes a queue row
 * as one flat JSON object. The writer goes by the alternative the variant holds and the reader by
 * "kind" alone, so the two kind texts tie both directions together.
 */
#include "LocalDBModel/SyncStore/Ledgers/LocalSyncMaintenanceRecords.h"

#include <string>

#include "Domain/Core/Json.h"
#include "Domain/Core/JsonCoding.h"

namespace quorla::local_db {

std::int64_t LocalAttachmentCacheEvictionRecord::generation() const {
    return std::visit([](const auto& eviction) { return eviction.generation; }, value);
}

const domain::WorkspaceId& LocalAttachmentCacheEvictionRecord::workspaceId() const {
    // The lambda names its return type because plain deduction would drop the reference, and the
    // method would then hand out a reference to a temporary copy.
    return std::visit(
        [](const auto& eviction) -> const domain::WorkspaceId& { return eviction.workspaceId; },
        value);
}

bool LocalAttachmentCacheEvictionRecord::isWorkspaceReconcile() const {
    return std::holds_alternative<WorkspaceReconcile>(value);
}

void to_json(nlohmann::ordered_json& json, const LocalAttachmentCacheEvictionRecord& record) {
    json = nlohmann::ordered_json::object();
    json["generation"] = record.generation();
    json["workspaceId"] = record.workspaceId();
    // Null for a reconcile. This one pointer decides both the id and the kind below, so the two
    // cannot disagree.
    const auto* attachment = std::get_if<AttachmentCacheEviction>(&record.value);
    json["attachmentId"] = attachment != nullptr ? nlohmann::ordered_json(attachment->attachmentId)
                                                 : nlohmann::ordered_json(nullptr);
    json["kind"] = attachment != nullptr ? kAttachmentEvictionKind : kWorkspaceReconcileKind;
}

void from_json(const nlohmann::ordered_json& json, LocalAttachmentCacheEvictionRecord& record) {
    const std::int64_t generation = domain::requireInt64(json, "generation");
    // Not const, so that the branch that runs can move it into the record.
    auto workspaceId = json.at("workspaceId").get<domain::WorkspaceId>();
    const nlohmann::ordered_json& kind = json.at("kind");
    const auto kindText = kind.get<std::string>();
    if (kindText == kAttachmentEvictionKind) {
        record.value = AttachmentCacheEviction{
            .attachmentId = json.at("attachmentId").get<domain::AttachmentId>(),
            .generation = generation,
            .workspaceId = std::move(workspaceId)};
    } else if (kindText == kWorkspaceReconcileKind) {
        record.value = WorkspaceCacheReconcile{.generation = generation,
                                               .workspaceId = std::move(workspaceId)};
    } else {
        // Thrown before anything is assigned, so the caller's record keeps its former value.
        domain::throwDataCorrupted(nlohmann::json(kind), "Invalid cache eviction kind");
    }
}

}  // namespace quorla::local_db
