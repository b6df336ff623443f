// The list outbox inside one write transaction of the account database.
#pragma once

#include <cstdint>
#include <vector>

#include "LocalDBModel/OutboxRepository/LocalListOutboxDriver.h"
#include "Persistence/Access/SqlConnection.h"
#include "Persistence/Outbox/SqlTaskOutboxTransaction.h"

namespace quorla::persistence {

// Runs every requirement on the connection of an open write transaction, which it neither begins
// nor ends; the task effects of a list mutation run on a task outbox transaction of the same
// connection. Claims and settled deletions of rows throw
// `LocalRepositoryWriteError::transactionFailed()` unless exactly one row changes; put-backs never
// fail for a missing or queued row. Valid only while the transaction runs.
class SqlListOutboxTransaction final : public local_db::LocalListOutboxTransaction {
public:
    SqlListOutboxTransaction(SqlConnection& db, SqlTaskCommentCountChanges& commentCountChanges,
                             SqlUnreadableRows& unreadable)
        : db_(db), unreadable_(unreadable), taskOutbox_(db, commentCountChanges, unreadable) {}

    void settleDeletedTask(const domain::WorkspaceId& workspaceId, const domain::TaskId& taskId,
                           std::int64_t mutationSequence) override;
    void deleteInFlightRows(const std::vector<sync::LocalOperationId>& ids) override;
    void insertRejection(const local_db::LocalListRejectionRecord& record) override;
    void markInFlight(const std::vector<sync::LocalOperationId>& ids) override;
    std::vector<local_db::LocalListOutboxRow> readInFlightRows(
        const std::vector<sync::LocalOperationId>& ids) override;
    std::vector<local_db::LocalListOutboxRow> readAllRows() override;
    std::vector<local_db::LocalListOutboxRow> readQueuedRows() override;
    void settleDeletedList(const domain::WorkspaceId& workspaceId, const domain::ListId& listId,
                           std::int64_t mutationSequence) override;
    // A pending move row that the decoder refuses stays as stored and out of the projection.
    void settleListPlacement(const domain::WorkspaceId& workspaceId, const domain::ListId& listId,
                             const sync::ListPlacement& placement,
                             std::int64_t mutationSequence) override;
    bool settleTaskPlacement(const domain::WorkspaceId& workspaceId, const domain::TaskId& taskId,
                             const sync::TaskPlacement& placement,
                             std::int64_t mutationSequence) override;
    void requeueAllInFlight() override;
    void requeueInFlight(const std::vector<sync::LocalOperationId>& ids) override;

    // Whether a requirement changed list or task rows so far.
    [[nodiscard]] bool projectionWasUpdated() const {
        return projectionWasUpdated_ || taskOutbox_.projectionWasUpdated();
    }

private:
    void requireOneChange() const;

    SqlConnection& db_;
    SqlUnreadableRows& unreadable_;
    SqlTaskOutboxTransaction taskOutbox_;
    bool projectionWasUpdated_ = false;
};

}  // namespace quorla::persistence
