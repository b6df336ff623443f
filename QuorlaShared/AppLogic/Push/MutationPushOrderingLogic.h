// Keeps task and list mutations of one workspace in the order they were made, across the two
// outboxes that carry them.
#pragma once

#include <cstddef>
#include <expected>
#include <span>

#include "AppLogic/Push/PushWorkerError.h"
#include "LocalDBModel/Repository/LocalOutboxPosition.h"
#include "SyncContract/SyncIdentifiers.h"

namespace quorla::app_logic::MutationPushOrderingLogic {

// How many entries from the start of a prepared batch may be pushed now: the count ends at the
// first entry whose workspace still has an earlier pending mutation outside the batch in its own
// outbox (`own`, smaller sequence) or one in the other outbox (`other`, smaller or equal sequence).
// localOutbox when `own` names an operation twice (checked first, also for an empty batch) or has
// no position for a batch entry.
[[nodiscard]] std::expected<std::size_t, PushWorkerError> pushableCount(
    std::span<const sync::LocalOperationId> batch,
    std::span<const local_db::LocalOutboxPosition> own,
    std::span<const local_db::LocalOutboxPosition> other);

}  // namespace quorla::app_logic::MutationPushOrderingLogic
