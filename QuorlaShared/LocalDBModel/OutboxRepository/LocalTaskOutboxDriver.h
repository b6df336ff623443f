// What the task outbox repository asks of the storage: one write transaction at a time, and inside
// it the reads and writes of the task outbox rows, rejections and settled effects.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "Domain/Core/Identifiers.h"
#include "LocalDBModel/Outbox/LocalOutboxRows.h"
#include "LocalDBModel/Outbox/LocalRejectionRecords.h"
#include "SyncContract/Placement/Placement.h"
#include "SyncContract/SyncIdentifiers.h"

namespace quorla::local_db {

// The task outbox inside one transaction, valid only while it runs. Every requirement raises
// (throws) on a storage failure; "raises transactionFailed" means it throws
// `LocalRepositoryWriteError::transactionFailed()`, and a row that does not decode raises its
// LocalOutboxCorruptError. Rows come in ascending sequence unless the requirement says otherwise.
class LocalTaskOutboxTransaction {
public:
    virtual ~LocalTaskOutboxTransaction() = default;

    // Every row of the task outbox.
    virtual std::vector<LocalTaskOutboxRow> readAllRows() = 0;
    // Deletes each identifier's "IN_FLIGHT" row in turn; raises transactionFailed when a delete
    // removes other than exactly one row.
    virtual void deleteInFlightRows(const std::vector<sync::LocalOperationId>& ids) = 0;
    // The same for "QUEUED" rows; an empty list does nothing.
    virtual void deleteQueuedRows(const std::vector<sync::LocalOperationId>& ids) = 0;
    // One new row of "outbox_rejections".
    virtual void insertRejection(const LocalTaskRejectionRecord& record) = 0;
    // For each identifier: reads and decodes its row (transactionFailed when missing, the corrupt
    // error when it does not decode), requires the queued delivery (else transactionFailed), then
    // sets the state "IN_FLIGHT" and the delivery `app`, changing exactly one row.
    virtual void markInFlight(const std::vector<sync::LocalOperationId>& ids) = 0;
    // Each identifier's row, in the given order, when it is "IN_FLIGHT"; others are skipped.
    virtual std::vector<LocalTaskOutboxRow> readInFlightRows(
        const std::vector<sync::LocalOperationId>& ids) = 0;
    // Every "QUEUED" row.
    virtual std::vector<LocalTaskOutboxRow> readQueuedRows() = 0;
    // Records the confirmed deletion of the task document at `mutationSequence` (an existing
    // record keeps the larger sequence), then deletes the task's local row with its children.
    virtual void settleDeletedTask(const domain::WorkspaceId& workspaceId,
                                   const domain::TaskId& taskId, std::int64_t mutationSequence) = 0;
    // Unless the task document's deletion is confirmed or its stored server document is deleted:
    // records the confirmed placement and re-places the task's local row. True when this
    // transaction has changed the task projection so far.
    virtual bool settleTaskPlacement(const domain::WorkspaceId& workspaceId,
                                     const domain::TaskId& taskId,
                                     const sync::TaskPlacement& placement,
                                     std::int64_t mutationSequence) = 0;
    // Every "IN_FLIGHT" row held by the application back to "QUEUED" (rows decoded first).
    virtual void requeueAppInFlight() = 0;
    // For each identifier: reads its row whatever its state (transactionFailed when missing),
    // decodes it, and sets "QUEUED" with the queued delivery, changing exactly one row.
    virtual void requeueInFlight(const std::vector<sync::LocalOperationId>& ids) = 0;
};

// The account database under the task outbox. Callable from any thread; transactions are
// serialised.
class LocalTaskOutboxDriver {
public:
    virtual ~LocalTaskOutboxDriver() = default;

    // Runs `body` in one write transaction and commits; when `body` raises, rolls back and raises
    // the same failure. Signals the live queries after a commit that changed the task projection.
    virtual void outboxTransaction(
        const std::function<void(LocalTaskOutboxTransaction&)>& body) = 0;
};

// Runs `body` in one transaction of `driver` and returns its value.
template <class Body>
auto inTaskOutboxTransaction(LocalTaskOutboxDriver& driver, Body body) {
    std::optional<std::invoke_result_t<Body&, LocalTaskOutboxTransaction&>> value;
    driver.outboxTransaction(
        [&](LocalTaskOutboxTransaction& transaction) { value.emplace(body(transaction)); });
    return std::move(*value);
}

}  // namespace quorla::local_db
