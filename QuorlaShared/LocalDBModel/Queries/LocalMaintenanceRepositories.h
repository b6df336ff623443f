// The account database's side of the completed-task purge and of the recurrence repair. The
// storage driver implements both; the maintenance workers use them through their awaitable face.
#pragma once

#include <vector>

#include "Domain/Core/Identifiers.h"
#include "Domain/Task/TaskAttachment.h"
#include "LocalDBModel/Queries/LocalMaintenanceCandidates.h"
#include "LocalDBModel/Repository/LocalRepositoryReadError.h"
#include "LocalDBModel/SyncStore/Reads/ReactiveQuery.h"

namespace quorla::local_db {

// Both requirements are synchronous and throw the storage error.
class LocalCompletedTaskPurgeRepository {
public:
    virtual ~LocalCompletedTaskPurgeRepository() = default;

    // The workspace's completed tasks without recurrence that have a completion instant, by task
    // id ascending.
    virtual std::vector<LocalCompletedTaskPurgeCandidate> readCompletedTaskPurgeCandidates(
        const domain::WorkspaceId& workspaceId) = 0;
    // Removes the listed tasks of the workspace with everything stored about them (rows, child
    // rows, their task and comments documents) in one transaction and records the removal; gives
    // the attachment ids the removed tasks held. A listed task without a row is still removed and
    // recorded; an empty list answers empty without a transaction. A throw removes nothing.
    virtual std::vector<domain::AttachmentId> applyCompletedTaskPurge(
        const domain::WorkspaceId& workspaceId,
        const std::vector<domain::TaskId>& removedTaskIds) = 0;
};

class LocalRecurrenceRepairRepository {
public:
    virtual ~LocalRecurrenceRepairRepository() = default;

    // Reads nothing until read: then every completed recurring task of the workspace that has a
    // completion instant, the projected ones first; a stored-only task counts with its pending
    // local mutations applied, and an unparsable document is skipped. Any failure reads as
    // `queryFailed`.
    virtual ReactiveQuery<LocalRecurrenceRepairState, LocalRepositoryReadError>
    observeRecurrenceRepairState(const domain::WorkspaceId& workspaceId) = 0;
};

}  // namespace quorla::local_db
