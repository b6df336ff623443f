// The rules of the attachment-cache eviction ledger: the empty ledger, the strict reading of a
// stored one and the appending of evictions.
#pragma once

#include <expected>
#include <vector>

#include "Domain/Core/DomainError.h"
#include "Domain/Task/TaskAttachment.h"
#include "SyncContract/Eviction/AttachmentCacheEvictionLedger.h"
#include "SyncContract/Eviction/AttachmentCacheEvictionValue.h"

namespace quorla::sync::AttachmentCacheEvictionLogic {

// No events, `generation` and `compactedThroughGeneration` 0.
[[nodiscard]] AttachmentCacheEvictionLedger createEmptyAttachmentCacheEvictionLedger();

// The ledger held by `value`, or "ATTACHMENT_CACHE_EVICTION_LEDGER_INVALID" for any fault: exactly
// the three keys; counts finite, whole and within 0...2^53-1, compacted <= generation; at most 100
// events, exactly the generations after the compacted one, each of exactly two keys with a valid
// attachment identifier that occurs once.
[[nodiscard]] std::expected<AttachmentCacheEvictionLedger, domain::DomainError>
createAttachmentCacheEvictionLedger(const AttachmentCacheEvictionValue& value);

// `ledger` with `ids` numbered after its `generation` in the given order, keeping the newest 100
// events; `compactedThroughGeneration` is recomputed, never read. Fails with
// "ATTACHMENT_CACHE_EVICTION_ID_DUPLICATED" when an id repeats in `ids` or is among the retained
// events (checked first), then "ATTACHMENT_CACHE_EVICTION_GENERATION_EXHAUSTED" when the numbering
// would pass 2^53-1. The ids' form is not checked.
[[nodiscard]] std::expected<AttachmentCacheEvictionLedger, domain::DomainError>
appendAttachmentCacheEvictions(const AttachmentCacheEvictionLedger& ledger,
                               const std::vector<domain::AttachmentId>& ids);

}  // namespace quorla::sync::AttachmentCacheEvictionLogic
