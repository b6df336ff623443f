/*
 * Converts the policy entries and the commit plan to and from JSON objects, using the same key
 * names both ways.
 */
#include "AppLogic/Attachments/AttachmentCacheCommitPlan.h"

#include "Domain/Core/Json.h"

namespace quorla::app_logic {

void to_json(nlohmann::json& json, const AttachmentCachePolicyEntry& entry) {
    json = {{"byteSize", entry.byteSize},
            {"cacheKey", entry.cacheKey},
            {"lastAccessedAtMilliseconds", entry.lastAccessedAtMilliseconds},
            {"pinned", entry.pinned}};
}

// A missing key or a wrong type throws. The new value is built completely before it is assigned,
// so `entry` then keeps its old contents.
void from_json(const nlohmann::json& json, AttachmentCachePolicyEntry& entry) {
    entry = {json.at("byteSize").get<std::int64_t>(), json.at("cacheKey").get<std::string>(),
             json.at("lastAccessedAtMilliseconds").get<std::int64_t>(),
             json.at("pinned").get<bool>()};
}

void to_json(nlohmann::json& json, const AttachmentCacheCommitPlan& plan) {
    json = {{"evictCacheKeys", plan.evictCacheKeys}, {"resultingByteSize", plan.resultingByteSize}};
}

void from_json(const nlohmann::json& json, AttachmentCacheCommitPlan& plan) {
    // The values go by position and must follow the order in which the struct declares its fields.
    plan = {json.at("evictCacheKeys").get<std::vector<std::string>>(),
            json.at("resultingByteSize").get<std::int64_t>()};
}

}  // namespace quorla::app_logic
