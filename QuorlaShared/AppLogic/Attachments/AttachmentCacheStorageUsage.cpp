/*
 * Converts the cache's usage figures to and from a JSON object with seven integer keys.
 */
#include "AppLogic/Attachments/AttachmentCacheStorageUsage.h"

#include "Domain/Core/Json.h"

namespace quorla::app_logic {

void to_json(nlohmann::json& json, const AttachmentCacheStorageUsage& usage) {
    json = {{"accountBytesUsed", usage.accountBytesUsed},
            {"accountEntryCount", usage.accountEntryCount},
            {"capacityBytes", usage.capacityBytes},
            {"globalBytesUsed", usage.globalBytesUsed},
            {"globalEntryCount", usage.globalEntryCount},
            {"workspaceBytesUsed", usage.workspaceBytesUsed},
            {"workspaceEntryCount", usage.workspaceEntryCount}};
}

void from_json(const nlohmann::json& json, AttachmentCacheStorageUsage& usage) {
    // All seven values share one type, so a swapped pair would still compile and fill the wrong
    // fields; keep the struct's order. at() throws on a missing key, and usage then keeps its old
    // values.
    usage = {json.at("accountBytesUsed").get<std::int64_t>(),
             json.at("accountEntryCount").get<std::int64_t>(),
             json.at("capacityBytes").get<std::int64_t>(),
             json.at("globalBytesUsed").get<std::int64_t>(),
             json.at("globalEntryCount").get<std::int64_t>(),
             json.at("workspaceBytesUsed").get<std::int64_t>(),
             json.at("workspaceEntryCount").get<std::int64_t>()};
}

}  // namespace quorla::app_logic
