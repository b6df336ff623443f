// The server's running list of attachments that every device must drop from its local attachment
// cache for one workspace.
#pragma once

#include <cstdint>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "Domain/Task/TaskAttachment.h"

namespace quorla::sync {

// One eviction: the attachment to drop and the number it received when appended.
struct AttachmentCacheEvictionEvent {
    domain::AttachmentId attachmentId;
    std::int64_t generation = 0;

    bool operator==(const AttachmentCacheEvictionEvent&) const = default;
};

// The retained evictions, oldest first. `generation` numbers the newest eviction ever appended (0
// for none) and every eviction numbered at or below `compactedThroughGeneration` has been dropped.
// Plain construction checks nothing; AttachmentCacheEvictionLogic keeps the rules.
struct AttachmentCacheEvictionLedger {
    std::int64_t compactedThroughGeneration = 0;
    std::vector<AttachmentCacheEvictionEvent> events;
    std::int64_t generation = 0;

    bool operator==(const AttachmentCacheEvictionLedger&) const = default;
};

// Keys in field order: {"attachmentId", "generation"} and {"compactedThroughGeneration", "events",
// "generation"}. Reading requires every key with its JSON type and checks nothing else.
void to_json(nlohmann::ordered_json& json, const AttachmentCacheEvictionEvent& event);
void from_json(const nlohmann::ordered_json& json, AttachmentCacheEvictionEvent& event);
void to_json(nlohmann::ordered_json& json, const AttachmentCacheEvictionLedger& ledger);
void from_json(const nlohmann::ordered_json& json, AttachmentCacheEvictionLedger& ledger);

}  // namespace quorla::sync
