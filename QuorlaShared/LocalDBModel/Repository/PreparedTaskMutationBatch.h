// The next push of task mutations as the task outbox prepares it.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "SyncContract/Outbox/OutboxBatchValue.h"
#include "SyncContract/Outbox/OutboxLogic.h"
#include "SyncContract/SyncIdentifiers.h"

namespace quorla::local_db {

// The entries of the push, already in flight, with the measured length of exactly that request,
// and the queued entries that compaction folded into later ones (already removed from the
// outbox). Equal when length, entries and superseded identifiers are equal in order.
struct PreparedTaskMutationBatch {
    sync::OutboxBatchValue<sync::InFlightTaskOutboxEntry> batch;
    std::vector<sync::LocalOperationId> supersededLocalOperationIds;

    PreparedTaskMutationBatch(std::int64_t encodedByteLength,
                              std::vector<sync::InFlightTaskOutboxEntry> entries,
                              std::vector<sync::LocalOperationId> supersededLocalOperationIds)
        : batch{encodedByteLength, std::move(entries)},
          supersededLocalOperationIds(std::move(supersededLocalOperationIds)) {}

    [[nodiscard]] const std::vector<sync::InFlightTaskOutboxEntry>& entries() const {
        return batch.entries;
    }
    [[nodiscard]] std::int64_t encodedByteLength() const { return batch.encodedByteLength; }

    bool operator==(const PreparedTaskMutationBatch&) const = default;
};

}  // namespace quorla::local_db
