/*
 * Maps eviction events and ledgers to and from JSON. The ledger functions hand their event list to
 * the event functions, element by element, so one unreadable event fails the whole read.
 */
#include "SyncContract/Eviction/AttachmentCacheEvictionLedger.h"

#include "Domain/Core/Json.h"
#include "Domain/Core/JsonCoding.h"

namespace quorla::sync {

using nlohmann::ordered_json;

void to_json(ordered_json& json, const AttachmentCacheEvictionEvent& event) {
    // The order inside the braces is the order of the written text, because ordered_json keeps
    // insertion order.
    json = ordered_json{{"attachmentId", event.attachmentId}, {"generation", event.generation}};
}

void from_json(const ordered_json& json, AttachmentCacheEvictionEvent& event) {
    event = AttachmentCacheEvictionEvent{json.at("attachmentId").get<domain::AttachmentId>(),
                                         domain::requireInt64(json, "generation")};
}

void to_json(ordered_json& json, const AttachmentCacheEvictionLedger& ledger) {
    json = ordered_json{{"compactedThroughGeneration", ledger.compactedThroughGeneration},
                        {"events", ledger.events},
                        {"generation", ledger.generation}};
}

void from_json(const ordered_json& json, AttachmentCacheEvictionLedger& ledger) {
    // The new ledger is complete before it is assigned, so a missing key throws while the target
    // still holds its old value.
    ledger = AttachmentCacheEvictionLedger{
        .compactedThroughGeneration = domain::requireInt64(json, "compactedThroughGeneration"),
        .events = json.at("events").get<std::vector<AttachmentCacheEvictionEvent>>(),
        .generation = domain::requireInt64(json, "generation"),
    };
}

}  // namespace quorla::sync
