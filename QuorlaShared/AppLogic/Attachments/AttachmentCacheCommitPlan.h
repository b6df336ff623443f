// The commit plan's view of the index and its outcome.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace quorla::app_logic {

// One index entry as the plan sees it; a pinned entry is never evicted.
struct AttachmentCachePolicyEntry {
    std::int64_t byteSize = 0;
    std::string cacheKey;
    std::int64_t lastAccessedAtMilliseconds = 0;
    bool pinned = false;

    bool operator==(const AttachmentCachePolicyEntry&) const = default;
};

// The cache keys to evict, in eviction order, and the total afterwards with the incoming file.
struct AttachmentCacheCommitPlan {
    std::vector<std::string> evictCacheKeys;
    std::int64_t resultingByteSize = 0;

    bool operator==(const AttachmentCacheCommitPlan&) const = default;
};

// One key per field.
void to_json(nlohmann::json& json, const AttachmentCachePolicyEntry& entry);
void from_json(const nlohmann::json& json, AttachmentCachePolicyEntry& entry);
void to_json(nlohmann::json& json, const AttachmentCacheCommitPlan& plan);
void from_json(const nlohmann::json& json, AttachmentCacheCommitPlan& plan);

}  // namespace quorla::app_logic
