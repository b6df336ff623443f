// What the list outbox repository asks of the storage: one write transaction at a time, and inside
// it the reads and writes of the list outbox rows, rejections and settled effects.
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

// The list outbox inside one transaction, valid only while it runs. Every requirement raises
// (throws) on a storage failure; "raises transactionFailed" means it throws
// `LocalRepositoryWriteError::transactionFailed()`. Rows come in ascending sequence unless the
// requirement says otherwise.
class LocalListOutboxTransaction {
public:
    virtual ~LocalListOutboxTransaction() = default;

    // Records the confirmed deletion of the task document at `mutationSequence` (an existing
    // record keeps the larger sequence), then deletes the task's local row with its children. A
    // transaction that does not provide it raises transactionFailed.
    virtual void settleDeletedTask(const domain::WorkspaceId& workspaceId,
                                   const domain::TaskId& taskId, std::int64_t mutationSequence);
    // Deletes each identifier's "IN_FLIGHT" row in turn; raises transactionFailed when a delete
    // removes other than exactly one row.
    virtual void deleteInFlightRows(const std::vector<sync::LocalOperationId>& ids) = 0;
    // One new row of "list_outbox_rejections".
    virtual void insertRejection(const LocalListRejectionRecord& record) = 0;
    // Each identifier's row from "QUEUED" to "IN_FLIGHT"; raises transactionFailed when an update
    // changes other than exactly one row.
    virtual void markInFlight(const std::vector<sync::LocalOperationId>& ids) = 0;
    // Each identifier's row, in the given order, when it is "IN_FLIGHT"; others are skipped.
    virtual std::vector<LocalListOutboxRow> readInFlightRows(
        const std::vector<sync::LocalOperationId>& ids) = 0;
    // Every row of the list outbox.
    virtual std::vector<LocalListOutboxRow> readAllRows() = 0;
    // Every "QUEUED" row.
    virtual std::vector<LocalListOutboxRow> readQueuedRows() = 0;
    // Records the confirmed deletion of the list document, then deletes the list's local row.
    virtual void settleDeletedList(const domain::WorkspaceId& workspaceId,
                                   const domain::ListId& listId, std::int64_t mutationSequence) = 0;
    // Unless the list document's deletion is confirmed or its stored server document is deleted:
    // records the confirmed placement and re-places the list's local row.
    virtual void settleListPlacement(const domain::WorkspaceId& workspaceId,
                                     const domain::ListId& listId,
                                     const sync::ListPlacement& placement,
                                     std::int64_t mutationSequence) = 0;
    // As the task outbox's: unless the task document's deletion is confirmed or its server
    // document is deleted, records the placement and re-places the task's local row. True when
    // this transaction has changed a list or task row so far.
    virtual bool settleTaskPlacement(const domain::WorkspaceId& workspaceId,
                                     const domain::TaskId& taskId,
                                     const sync::TaskPlacement& placement,
                                     std::int64_t mutationSequence) = 0;
    // Every "IN_FLIGHT" row back to "QUEUED" in one statement, unread.
    virtual void requeueAllInFlight() = 0;
    // Each identifier's row back to "QUEUED" when it is "IN_FLIGHT"; others change nothing.
    virtual void requeueInFlight(const std::vector<sync::LocalOperationId>& ids) = 0;
};

// The account database under the list outbox. Callable from any thread; transactions are
// serialised.
class LocalListOutboxDriver {
public:
    virtual ~LocalListOutboxDriver() = default;

    // Runs `body` in one write transaction and commits; when `body` raises, rolls back and raises
    // the same failure. Signals the live queries after a commit that changed a list or task row.
    virtual void listOutboxTransaction(
        const std::function<void(LocalListOutboxTransaction&)>& body) = 0;
};

// Runs `body` in one transaction of `driver` and returns its value.
template <class Body>
auto inListOutboxTransaction(LocalListOutboxDriver& driver, Body body) {
    std::optional<std::invoke_result_t<Body&, LocalListOutboxTransaction&>> value;
    driver.listOutboxTransaction(
        [&](LocalListOutboxTransaction& transaction) { value.emplace(body(transaction)); });
    return std::move(*value);
}

}  // namespace quorla::local_db
