// What the completed-task purge worker reads and writes locally, and the server call it makes.
#pragma once

#include <vector>

#include <QCoro/QCoroTask>

#include "Domain/Core/Identifiers.h"
#include "Domain/Task/TaskAttachment.h"
#include "LocalDBModel/Queries/LocalMaintenanceCandidates.h"

namespace quorla::app_logic {

using local_db::LocalCompletedTaskPurgeCandidate;

// The server's answer to one purge batch.
struct CompletedTaskPurgeResult {
    std::vector<domain::TaskId> removedTaskIds;
    std::vector<domain::TaskId> skippedTaskIds;

    bool operator==(const CompletedTaskPurgeResult&) const = default;
};

// The account database's side of the purge; both requirements throw when the database fails.
class LocalCompletedTaskPurgeRepository {
public:
    virtual ~LocalCompletedTaskPurgeRepository() = default;

    // The workspace's completed tasks without recurrence that have a completion instant, in
    // ascending task identifier.
    virtual QCoro::Task<std::vector<LocalCompletedTaskPurgeCandidate>>
    readCompletedTaskPurgeCandidates(domain::WorkspaceId workspaceId) = 0;

    // Removes the listed tasks still stored for the workspace, with their comments, in one
    // transaction, and gives the attachments they held, task by task. Nothing is removed when it
    // throws.
    virtual QCoro::Task<std::vector<domain::AttachmentId>> applyCompletedTaskPurge(
        domain::WorkspaceId workspaceId, std::vector<domain::TaskId> removedTaskIds) = 0;
};

class CompletedTaskPurgeClient {
public:
    virtual ~CompletedTaskPurgeClient() = default;

    // Asks the server to delete the tasks; any throw is a failed request.
    virtual QCoro::Task<CompletedTaskPurgeResult> purge(domain::WorkspaceId workspaceId,
                                                        std::vector<domain::TaskId> taskIds) = 0;
};

}  // namespace quorla::app_logic
