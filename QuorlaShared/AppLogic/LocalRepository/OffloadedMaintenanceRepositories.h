// The account database's side of the two maintenance workers behind their awaitable faces: every
// read and write runs the driver's synchronous repository on the background executor.
#pragma once

#include <memory>

#include "AppLogic/Maintenance/CompletedTaskPurgePorts.h"
#include "AppLogic/Maintenance/RecurrenceRepairPorts.h"
#include "LocalDBModel/Queries/LocalMaintenanceRepositories.h"

namespace quorla::app_logic {

// The driver must accept calls from any thread; it stays alive while a call is under way.
class OffloadedCompletedTaskPurgeRepository final : public LocalCompletedTaskPurgeRepository {
public:
    explicit OffloadedCompletedTaskPurgeRepository(
        std::shared_ptr<local_db::LocalCompletedTaskPurgeRepository> repository)
        : repository_(std::move(repository)) {}

    QCoro::Task<std::vector<LocalCompletedTaskPurgeCandidate>> readCompletedTaskPurgeCandidates(
        domain::WorkspaceId workspaceId) override;
    QCoro::Task<std::vector<domain::AttachmentId>> applyCompletedTaskPurge(
        domain::WorkspaceId workspaceId, std::vector<domain::TaskId> removedTaskIds) override;

private:
    std::shared_ptr<local_db::LocalCompletedTaskPurgeRepository> repository_;
};

// The live query reads on the background executor; each change callback, which the driver calls on
// the committing thread, is handed to the main thread.
class OffloadedRecurrenceRepairRepository final : public LocalRecurrenceRepairRepository {
public:
    explicit OffloadedRecurrenceRepairRepository(
        std::shared_ptr<local_db::LocalRecurrenceRepairRepository> repository)
        : repository_(std::move(repository)) {}

    std::shared_ptr<RecurrenceRepairStateQuery> observeRecurrenceRepairState(
        domain::WorkspaceId workspaceId) override;

private:
    std::shared_ptr<local_db::LocalRecurrenceRepairRepository> repository_;
};

}  // namespace quorla::app_logic
