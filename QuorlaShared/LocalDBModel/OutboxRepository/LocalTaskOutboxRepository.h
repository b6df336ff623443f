// The task outbox: pending positions, the next push (folded, cut to the push limits, marked in
// flight), returns to the queue and the settlement of the server's answers, for the application's
// batches and for the widget's single mutations under a lease.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "LocalDBModel/Outbox/WidgetTaskMutationLease.h"
#include "LocalDBModel/OutboxRepository/LocalOutboxOutcome.h"
#include "LocalDBModel/OutboxRepository/LocalTaskOutboxDriver.h"
#include "LocalDBModel/Repository/LocalOutboxPosition.h"
#include "LocalDBModel/Repository/PreparedTaskMutationBatch.h"
#include "SyncContract/Outbox/OutboxLogic.h"
#include "SyncContract/Task/TaskMutationResult.h"

namespace quorla::local_db {

// Sizes the push request that would carry exactly these queued entries, in bytes.
using TaskPushRequestMeasure =
    std::function<std::int64_t(const std::vector<sync::QueuedTaskOutboxEntry>&)>;

// Every operation runs one driver transaction (none when an argument check refuses first),
// answers with a result and never throws. A failure result means nothing was written: whatever the
// transaction raises becomes `write(transactionFailed)`, except that a raised corrupt row is
// `corrupt` in the three retries. Times are valid when finite, whole and 0 to 2^53 - 1. A row that
// does not decode is left as it is and reported in the outcome's `corruptRows`; the operations
// that read rows go on without it. Copies share the driver.
struct LocalTaskOutboxRepository {
    std::shared_ptr<LocalTaskOutboxDriver> driver;
    // The current time in whole milliseconds since 1970.
    std::function<double()> nowMilliseconds;

    // One position per decodable row, queued and in flight alike, in ascending sequence.
    [[nodiscard]] LocalOutboxResult<LocalOutboxOutcome<std::vector<LocalOutboxPosition>>>
    readPendingMutationPositions() const;

    // Folds the queued entries, cuts the next push off them (at most 50, the request at most
    // 524288 bytes as `measure` sizes it), deletes the superseded rows and marks the push in
    // flight for the application. None when nothing decodable is queued. A refused cut writes
    // nothing: `invalidPushRequestByteLength` with the last measured value, or
    // `mutationExceedsPushRequestLimit` naming the first entry.
    [[nodiscard]] LocalOutboxResult<LocalOutboxOutcome<std::optional<PreparedTaskMutationBatch>>>
    prepareNextBatch(const TaskPushRequestMeasure& measure) const;

    // Queues again every entry the application holds and every widget entry whose lease has
    // expired at `nowMilliseconds()` (now at or after its expiry); `settlementMismatch` for an
    // invalid now.
    [[nodiscard]] LocalOutboxResult<LocalOutboxOutcome<void>> retryInFlight() const;

    // Queues again the named entries the application holds; widget, queued and unknown entries
    // are left alone.
    [[nodiscard]] LocalOutboxResult<LocalOutboxOutcome<void>> retryInFlight(
        const std::vector<sync::LocalOperationId>& ids) const;

    // Settles the application-held entries the resolutions answer; resolutions of other entries
    // are ignored. `settlementMismatch`, before any transaction, for an invalid time or two
    // resolutions of one operation; after reading, for an applied effect that does not fit its
    // command (nothing written, rejections included). An in-flight row that does not decode is
    // `corrupt`. Writes rejections, deletes the rows, then records confirmed deletions and
    // placements in ascending sequence.
    [[nodiscard]] LocalOutboxResult<void> settleBatch(
        const std::vector<sync::OutboxResolution>& resolutions,
        double rejectedAtMilliseconds) const;

    // As retryInFlight(), at the given time and for widget entries only.
    [[nodiscard]] LocalOutboxResult<LocalOutboxOutcome<void>> retryExpiredWidgetInFlight(
        double nowMilliseconds) const;

    // Settles the one entry the widget holds under exactly `lease` (owner and expiry), as
    // settleBatch does; `settlementMismatch` for a lease that is not valid.
    [[nodiscard]] LocalOutboxResult<void> settleWidgetMutation(
        const sync::OutboxResolution& resolution, const WidgetTaskMutationLease& lease,
        double rejectedAtMilliseconds) const;
};

}  // namespace quorla::local_db
