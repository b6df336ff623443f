// What the optimistic commits ask of the storage: each requirement writes the change and appends
// the outbox entry (state "QUEUED", the next shared sequence) in one transaction, all or nothing,
// and signals the live queries after it commits. A requirement raises (throws anything) when the
// commit did not happen; nothing of the change then remains.
#pragma once

#include "LocalDBModel/Repository/CommitOptimisticInputs.h"
#include "SyncContract/List/ListOutboxLogic.h"

namespace quorla::local_db {

// Task commits. Called from a background thread; an implementation serialises its writes.
class LocalTaskMutationDriver {
public:
    virtual ~LocalTaskMutationDriver() = default;

    // Deletes the task's subtask, comment, reminder and assignee rows, then the task row; raises
    // when the task row delete does not remove exactly one row.
    virtual void commitOptimisticTaskDeletion(const CommitOptimisticTaskDeletionInput& input) = 0;
    // Inserts the task row for a create, else updates the existing one, and replaces its child
    // rows; raises when an update does not change exactly one row.
    virtual void commitOptimisticTaskMutation(const CommitOptimisticTaskMutationInput& input) = 0;
};

// List commits. Called from a background thread; an implementation serialises its writes.
class LocalListMutationDriver {
public:
    virtual ~LocalListMutationDriver() = default;

    // Deletes the list with its tasks. An implementation that does not provide it raises
    // `LocalRepositoryWriteError::transactionFailed()`.
    virtual void commitOptimisticListDeletion(const sync::QueuedListOutboxEntry& entry);
    // Moves the source list's tasks into the destination and deletes the source list.
    virtual void commitOptimisticListDeletionAndTaskMove(
        const CommitOptimisticListDeletionAndTaskMoveInput& input) = 0;
    // Creates, renames or moves the list.
    virtual void commitOptimisticListMutation(const CommitOptimisticListMutationInput& input) = 0;
};

// Comment commits. Called from a background thread; an implementation serialises its writes.
class LocalCommentMutationDriver {
public:
    virtual ~LocalCommentMutationDriver() = default;

    // Replaces all comment rows of the task; raises when the task has no local row.
    virtual void commitOptimisticCommentMutation(
        const CommitOptimisticCommentMutationInput& input) = 0;
};

}  // namespace quorla::local_db
