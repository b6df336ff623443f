// Cutting the next push off the task outbox.
#pragma once

#include <expected>
#include <vector>

#include "Domain/Core/DomainError.h"
#include "SyncContract/Outbox/BatchLogic.h"
#include "SyncContract/Outbox/OutboxBatchValue.h"
#include "SyncContract/Outbox/OutboxLogic.h"

namespace quorla::sync::BatchLogic {

// takeBatch over the queued task entries, with exactly its rules: task mutations have no entry
// that must go alone.
template <OutboxBatchMeasure<QueuedTaskOutboxEntry> Measure>
[[nodiscard]] std::expected<OutboxBatchValue<QueuedTaskOutboxEntry>, domain::DomainError>
takeOutboxBatch(const std::vector<QueuedTaskOutboxEntry>& entries, Measure&& measure) {
    return takeBatch(entries, measure);
}

}  // namespace quorla::sync::BatchLogic
