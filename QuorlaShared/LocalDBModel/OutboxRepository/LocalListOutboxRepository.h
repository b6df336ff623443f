// The list outbox: pending positions, the next push (a deletion with its tasks goes alone), returns
// to the queue and the settlement of the server's answers. List rows carry no delivery and are
// never folded together.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "LocalDBModel/OutboxRepository/LocalListOutboxDriver.h"
#include "LocalDBModel/OutboxRepository/LocalOutboxOutcome.h"
#include "LocalDBModel/Repository/LocalOutboxPosition.h"
#include "SyncContract/List/ListMutationResult.h"
#include "SyncContract/List/ListOutboxLogic.h"
#include "SyncContract/Outbox/OutboxBatchValue.h"

namespace quorla::local_db {

// Sizes the push request that would carry exactly these queued entries, in bytes.
using ListPushRequestMeasure =
    std::function<std::int64_t(const std::vector<sync::QueuedListOutboxEntry>&)>;

// The rules of LocalTaskOutboxRepository hold here too, except that a raised corrupt row is always
// `write(transactionFailed)` and the retries read no rows.
struct LocalListOutboxRepository {
    std::shared_ptr<LocalListOutboxDriver> driver;

    // Cuts the next push off the decodable queued entries (at most 50, at most 524288 bytes as
    // `measure` sizes them; a deletion with its tasks alone, and nothing after one) and marks it
    // in flight. None when nothing decodable is queued; a refused cut writes nothing.
    [[nodiscard]] LocalOutboxResult<
        LocalOutboxOutcome<std::optional<sync::OutboxBatchValue<sync::InFlightListOutboxEntry>>>>
    prepareNextBatch(const ListPushRequestMeasure& measure) const;

    // One position per decodable row, queued and in flight alike, in ascending sequence.
    [[nodiscard]] LocalOutboxResult<LocalOutboxOutcome<std::vector<LocalOutboxPosition>>>
    readPendingMutationPositions() const;

    // Every in-flight row queued again, unread.
    [[nodiscard]] LocalOutboxResult<void> retryInFlight() const;

    // The named in-flight rows queued again, unread (also for an empty list); other identifiers
    // change nothing.
    [[nodiscard]] LocalOutboxResult<void> retryInFlight(
        const std::vector<sync::LocalOperationId>& ids) const;

    // Settles the in-flight rows the resolutions answer, as the task outbox does: rejections, the
    // rows deleted, then each deleted list before its deleted tasks (resolution order), the lists
    // deleted with their tasks moved and the moved lists (each by ascending sequence), and the
    // moved tasks' placements last.
    [[nodiscard]] LocalOutboxResult<void> settleBatch(
        const std::vector<sync::ListOutboxResolution>& resolutions,
        double rejectedAtMilliseconds) const;
};

}  // namespace quorla::local_db
