// The task outbox inside one write transaction of the account database.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "LocalDBModel/Outbox/TaskOutboxDelivery.h"
#include "LocalDBModel/OutboxRepository/LocalTaskOutboxDriver.h"
#include "LocalDBModel/SyncStore/Ledgers/ConfirmedLedgerRecords.h"
#include "Persistence/Access/SqlConnection.h"
#include "Persistence/Account/SqlTaskCommentCountChanges.h"
#include "Persistence/Rows/SqlUnreadableRows.h"

namespace quorla::persistence {

// Runs every requirement on the connection of an open write transaction, which it neither begins
// nor ends; any throw must roll the whole transaction back. A requirement that finds a row other
// than it requires throws `LocalRepositoryWriteError::transactionFailed()`; a row the outbox row
// decoder refuses throws its `LocalOutboxCorruptError`; a ledger row or stored document that does
// not read is reported to `unreadable` and read as none. Valid only while the transaction runs.
class SqlTaskOutboxTransaction final : public local_db::LocalTaskOutboxTransaction {
public:
    SqlTaskOutboxTransaction(SqlConnection& db, SqlTaskCommentCountChanges& commentCountChanges,
                             SqlUnreadableRows& unreadable)
        : db_(db), commentCountChanges_(commentCountChanges), unreadable_(unreadable) {}

    std::vector<local_db::LocalTaskOutboxRow> readAllRows() override;
    void deleteInFlightRows(const std::vector<sync::LocalOperationId>& ids) override;
    void deleteQueuedRows(const std::vector<sync::LocalOperationId>& ids) override;
    void insertRejection(const local_db::LocalTaskRejectionRecord& record) override;
    void markInFlight(const std::vector<sync::LocalOperationId>& ids) override;
    std::vector<local_db::LocalTaskOutboxRow> readInFlightRows(
        const std::vector<sync::LocalOperationId>& ids) override;
    std::vector<local_db::LocalTaskOutboxRow> readQueuedRows() override;
    // Keeps the larger sequence in the deletion ledger; removes the task's rows when stored.
    void settleDeletedTask(const domain::WorkspaceId& workspaceId, const domain::TaskId& taskId,
                           std::int64_t mutationSequence) override;
    // True once this transaction changed a task row (this placement or an earlier one).
    bool settleTaskPlacement(const domain::WorkspaceId& workspaceId, const domain::TaskId& taskId,
                             const sync::TaskPlacement& placement,
                             std::int64_t mutationSequence) override;
    // A pending row that the decoder refuses stays as stored and out of the requeue.
    void requeueAppInFlight() override;
    void requeueInFlight(const std::vector<sync::LocalOperationId>& ids) override;

    // Moves each row from `expected` (none: any delivery) to `next`, the state following it.
    void transitionDelivery(const std::vector<sync::LocalOperationId>& ids,
                            const std::optional<local_db::TaskOutboxDelivery>& expected,
                            const local_db::TaskOutboxDelivery& next);
    // Records the placement unless the document's deletion is confirmed or its stored document is
    // deleted, and writes the newer confirmed placement back into the stored document when that
    // does not hold a higher revision. The placement now confirmed, or none.
    std::optional<local_db::LocalConfirmedPlacementRecord> recordConfirmedPlacement(
        const local_db::LocalConfirmedPlacementRecord& record);

    // Whether a requirement changed projection rows so far.
    [[nodiscard]] bool projectionWasUpdated() const { return projectionWasUpdated_; }

private:
    void deleteRowsInState(const std::vector<sync::LocalOperationId>& ids,
                           sync::OutboxStatus state);

    SqlConnection& db_;
    SqlTaskCommentCountChanges& commentCountChanges_;
    SqlUnreadableRows& unreadable_;
    bool projectionWasUpdated_ = false;
};

}  // namespace quorla::persistence
