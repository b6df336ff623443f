/*
 * Reads a loosely typed JSON value into a ledger and appends numbered evictions to an existing
 * one. Both results rest on one invariant: the events are numbered without a gap from
 * `compactedThroughGeneration` + 1 to `generation`, so the difference of the two counts is the
 * number of events. Inputs are never changed, and a failure returns an error code with no partial
 * ledger.
 */
#include "SyncContract/Eviction/AttachmentCacheEvictionLogic.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <utility>

#include "Domain/Core/NumberChecks.h"
#include "Domain/Text/Base64Url.h"
#include "SyncContract/SyncErrorCodes.h"
#include "SyncContract/SyncLimits.h"

namespace quorla::sync::AttachmentCacheEvictionLogic {
namespace {

using Value = AttachmentCacheEvictionValue;

// An attachment identifier is the unpadded base64url text of 16 bytes.
constexpr std::size_t kEvictedAttachmentIdBytes = 16;
// Stored numbers arrive as doubles, and 2^53-1 is the end of the range in which neighbouring
// integers stay distinct there.
constexpr std::int64_t kEvictionMaximumGeneration = 9007199254740991;
constexpr auto kEvictionLedgerLimit =
    static_cast<std::size_t>(SyncLimits::ATTACHMENT_CACHE_EVICTION_LEDGER_LIMIT);

std::unexpected<domain::DomainError> invalidEvictionLedger() {
    return std::unexpected(domain::DomainError{kAttachmentCacheEvictionLedgerInvalid});
}

// Returns a pointer into `object`, null when the key is missing, so it must not outlive that
// object.
const Value* evictionMember(const Value::Object& object, const char* key) {
    const auto found = object.find(key);
    return found == object.end() ? nullptr : &found->second;
}

// A number that is finite, whole and within 0...2^53-1, checked before the conversion.
std::optional<std::int64_t> safeEvictionCount(const Value* value) {
    const double* number = value == nullptr ? nullptr : std::get_if<double>(&value->value);
    // Converting NaN or a double outside the int64 range is undefined behaviour, hence the range
    // check before the cast.
    if (number == nullptr || !domain::isIntegralWithin(*number, 0, domain::kMaximumSafeInteger)) {
        return std::nullopt;
    }
    return static_cast<std::int64_t>(*number);
}

}  // namespace

AttachmentCacheEvictionLedger createEmptyAttachmentCacheEvictionLedger() {
    return AttachmentCacheEvictionLedger{};
}

std::expected<AttachmentCacheEvictionLedger, domain::DomainError>
createAttachmentCacheEvictionLedger(const AttachmentCacheEvictionValue& value) {
    const auto* object = std::get_if<Value::Object>(&value.value);
    // A size of three together with the three successful lookups (the one for "events" follows
    // below) leaves no room for an unknown key.
    if (object == nullptr || object->size() != 3 ||
        evictionMember(*object, "compactedThroughGeneration") == nullptr ||
        evictionMember(*object, "generation") == nullptr) {
        return invalidEvictionLedger();
    }
    const Value* eventsMember = evictionMember(*object, "events");
    const auto* elements =
        eventsMember == nullptr ? nullptr : std::get_if<Value::Array>(&eventsMember->value);
    if (elements == nullptr) {
        return invalidEvictionLedger();
    }
    const auto compacted = safeEvictionCount(evictionMember(*object, "compactedThroughGeneration"));
    const auto generation = safeEvictionCount(evictionMember(*object, "generation"));
    // The two optionals are tested before they are dereferenced. With compacted 4 and generation
    // 7, exactly three events must be present; both counts lie within 0...2^53-1, so the
    // subtraction cannot overflow.
    if (!compacted || !generation || *generation < *compacted ||
        elements->size() > kEvictionLedgerLimit ||
        *generation - *compacted != static_cast<std::int64_t>(elements->size())) {
        return invalidEvictionLedger();
    }

    AttachmentCacheEvictionLedger ledger{*compacted, {}, *generation};
    // The views point at strings inside `value`, which stay put during the loop; views into
    // `ledger.events` could dangle when that vector grows.
    std::unordered_set<std::string_view> seen;
    for (const Value& element : *elements) {
        // The required number follows from the events accepted so far: after compacted 4 the
        // elements must carry 5, 6, 7 in that order.
        const std::int64_t number =
            *compacted + static_cast<std::int64_t>(ledger.events.size()) + 1;
        const auto* event = std::get_if<Value::Object>(&element.value);
        if (event == nullptr || event->size() != 2) {
            return invalidEvictionLedger();
        }
        const Value* idMember = evictionMember(*event, "attachmentId");
        const auto* id = idMember == nullptr ? nullptr : std::get_if<std::string>(&idMember->value);
        const Value* generationMember = evictionMember(*event, "generation");
        const double* eventGeneration =
            generationMember == nullptr ? nullptr : std::get_if<double>(&generationMember->value);
        // `number` is at most `generation`, so its conversion to double is exact and the
        // comparison also turns away fractions and NaN. The insertion stands last because it
        // changes `seen`; it reports false for a repeated identifier.
        if (id == nullptr || eventGeneration == nullptr ||
            *eventGeneration != static_cast<double>(number) ||
            !domain::isCanonicalUnpaddedBase64Url(*id, kEvictedAttachmentIdBytes) ||
            !seen.insert(*id).second) {
            return invalidEvictionLedger();
        }
        ledger.events.push_back({domain::AttachmentId{*id}, number});
    }
    return ledger;
}

std::expected<AttachmentCacheEvictionLedger, domain::DomainError> appendAttachmentCacheEvictions(
    const AttachmentCacheEvictionLedger& ledger, const std::vector<domain::AttachmentId>& ids) {
    std::unordered_set<std::string_view> appended;
    for (const domain::AttachmentId& id : ids) {
        if (!appended.insert(id.value).second) {
            return std::unexpected(domain::DomainError{kAttachmentCacheEvictionIdDuplicated});
        }
    }
    // Only retained events are compared, so an id whose event has been compacted away can be
    // appended again under a new number.
    for (const AttachmentCacheEvictionEvent& event : ledger.events) {
        if (appended.contains(event.attachmentId.value)) {
            return std::unexpected(domain::DomainError{kAttachmentCacheEvictionIdDuplicated});
        }
    }
    const auto count = static_cast<std::int64_t>(ids.size());
    // The count is subtracted from the limit so that a sum beyond it is never formed. At
    // generation 9007199254740990 one more id still fits, while two fail.
    if (ledger.generation > kEvictionMaximumGeneration - count) {
        return std::unexpected(domain::DomainError{kAttachmentCacheEvictionGenerationExhausted});
    }

    std::vector<AttachmentCacheEvictionEvent> events = ledger.events;
    for (std::int64_t i = 0; i < count; ++i) {
        // From generation 7, two ids receive 8 and 9.
        events.push_back({ids[static_cast<std::size_t>(i)], ledger.generation + i + 1});
    }
    // The oldest events leave from the front: 98 retained and 5 new ones make 103, so the first 3
    // go. Newly appended ids are trimmed too when `ids` alone exceeds the limit.
    if (events.size() > kEvictionLedgerLimit) {
        events.erase(events.begin(),
                     events.end() - static_cast<std::ptrdiff_t>(kEvictionLedgerLimit));
    }
    const std::int64_t generation = ledger.generation + count;
    const auto kept = static_cast<std::int64_t>(events.size());
    // Taking the compacted count from the size restores the invariant: generation 103 with 100
    // kept events gives 3. `kept` is read before the vector is moved from.
    return AttachmentCacheEvictionLedger{
        .compactedThroughGeneration = generation - kept,
        .events = std::move(events),
        .generation = generation,
    };
}

}  // namespace quorla::sync::AttachmentCacheEvictionLogic
