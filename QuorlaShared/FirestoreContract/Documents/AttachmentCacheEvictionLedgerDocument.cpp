/*
 * Converts the eviction ledger between its Firestore map and a struct. When reading, readLedger
 * checks the version and the two generations first, then each event against its position, and
 * gives nothing at the first fault, which the public parser turns into an error. Writing checks
 * nothing, so a ledger with a gap in its generations is written but fails when read back.
 */
#include "FirestoreContract/Documents/AttachmentCacheEvictionLedgerDocument.h"

#include <string>
#include <unordered_set>
#include <utility>

#include "Domain/Core/NumberChecks.h"
#include "Domain/Task/AttachmentLogic.h"
#include "FirestoreContract/Documents/DocumentReading.h"
#include "FirestoreContract/FirestoreFieldReaders.h"

namespace quorla::firestore {
namespace {

constexpr double kLedgerVersion = 1;

// The whole ledger or none: every fault is reported at the one field, so the readers below only
// say whether the value held.
std::optional<ParsedAttachmentCacheEvictionLedger> readLedger(const FirestoreValue& value,
                                                              const DocumentUnderRead& document) {
    const auto ledger = readMapField(&value, kAttachmentCacheEvictionLedgerKey, document.entity,
                                     document.documentId);
    if (!ledger) {
        return std::nullopt;
    }
    const auto number = [&](std::string_view key) {
        return readNumberField(ledger->find(key), kAttachmentCacheEvictionLedgerKey,
                               document.entity, document.documentId);
    };
    const auto version = number("version");
    if (!version || *version != kLedgerVersion) {
        return std::nullopt;
    }
    const auto compacted = number("compactedThroughGeneration");
    const auto generation = number("generation");
    const auto events = readArrayField(ledger->find("events"), kAttachmentCacheEvictionLedgerKey,
                                       document.entity, document.documentId);
    // The presence tests come first because the range checks dereference the values. Taking the
    // compacted generation as the lower bound rejects a pair such as 5 and 3, and the safe-integer
    // bound keeps the casts below exact.
    if (!compacted || !generation || !events ||
        !domain::isIntegralWithin(*compacted, 0, domain::kMaximumSafeInteger) ||
        !domain::isIntegralWithin(*generation, *compacted, domain::kMaximumSafeInteger)) {
        return std::nullopt;
    }
    ParsedAttachmentCacheEvictionLedger parsed{
        .compactedThroughGeneration = static_cast<std::int64_t>(*compacted),
        .events = {},
        .generation = static_cast<std::int64_t>(*generation)};
    // The difference cannot be negative after the range check, so the unsigned cast keeps its
    // value. Compacted through 40 with generation 43 needs exactly 3 events.
    if (static_cast<std::uint64_t>(parsed.generation - parsed.compactedThroughGeneration) !=
        events->size()) {
        return std::nullopt;
    }
    parsed.events.reserve(events->size());
    std::unordered_set<std::string> seenIds;
    for (std::size_t index = 0; index < events->size(); ++index) {
        const auto* event = (*events)[index].getIf<FirestoreMap>();
        if (event == nullptr) {
            return std::nullopt;
        }
        const FirestoreValue* idValue = event->find("attachmentId");
        const auto* id = idValue == nullptr ? nullptr : idValue->getIf<std::string>();
        const FirestoreValue* eventGenerationValue = event->find("generation");
        const auto eventGeneration =
            eventGenerationValue == nullptr ? std::nullopt : eventGenerationValue->numberValue();
        // The position alone decides the generation: compacted through 40, index 0 must hold 41
        // and index 2 must hold 43. This rules out gaps, repeats and any other order.
        const std::int64_t expectedGeneration =
            parsed.compactedThroughGeneration + static_cast<std::int64_t>(index) + 1;
        // Comparing as doubles is exact, since the expected value is at most the ledger's own
        // generation, which is within the safe-integer range.
        if (id == nullptr || !eventGeneration ||
            *eventGeneration != static_cast<double>(expectedGeneration)) {
            return std::nullopt;
        }
        auto identity = domain::AttachmentLogic::createTaskAttachmentIdentity(*id);
        // The insert reports false for an identifier already met, so a second eviction of the same
        // attachment fails the whole ledger.
        if (!identity || !seenIds.insert(*id).second) {
            return std::nullopt;
        }
        parsed.events.push_back(AttachmentCacheEvictionEventDocument{
            .attachmentId = std::move(identity->id), .generation = expectedGeneration});
    }
    return parsed;
}

}  // namespace

std::expected<std::optional<ParsedAttachmentCacheEvictionLedger>, FirestoreDocumentParseError>
parseAttachmentCacheEvictionLedgerDocument(std::string_view documentId,
                                           const FirestoreValue* value) {
    if (value == nullptr) {
        return std::nullopt;
    }
    const DocumentUnderRead document{FirestoreEntityKind::workspace, documentId};
    auto ledger = readLedger(*value, document);
    // An empty result must become an error here: returned as it is, it would read as success with
    // no ledger, the answer kept for an absent key.
    if (!ledger) {
        return document.reject(kAttachmentCacheEvictionLedgerKey);
    }
    return ledger;
}

FirestoreMap serializeAttachmentCacheEvictionLedger(
    const ParsedAttachmentCacheEvictionLedger& ledger) {
    FirestoreArray events;
    events.reserve(ledger.events.size());
    // The order is kept as given, because the reader ties each generation to its position.
    for (const auto& event : ledger.events) {
        events.push_back(FirestoreValue{FirestoreMap{
            {"attachmentId", FirestoreValue{event.attachmentId.value}},
            {"generation", FirestoreValue{event.generation}},
        }});
    }
    return FirestoreMap{
        {"compactedThroughGeneration", FirestoreValue{ledger.compactedThroughGeneration}},
        {"events", FirestoreValue{std::move(events)}},
        {"generation", FirestoreValue{ledger.generation}},
        {"version", FirestoreValue{std::int64_t{1}}},
    };
}

}  // namespace quorla::firestore
