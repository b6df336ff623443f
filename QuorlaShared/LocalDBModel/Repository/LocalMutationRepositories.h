// The entry points of the optimistic commits: each checks that the queued mutation is the change
// being committed, then hands both to its driver. Synchronous; the awaitable interfaces that move
// them to the background executor live in AppLogic.
#pragma once

#include <expected>
#include <memory>

#include "LocalDBModel/Repository/CommitOptimisticInputs.h"
#include "LocalDBModel/Repository/LocalMutationDrivers.h"
#include "LocalDBModel/Repository/LocalRepositoryWriteError.h"
#include "SyncContract/List/ListOutboxLogic.h"

namespace quorla::local_db {

// Success, or why nothing was written.
using LocalCommitResult = std::expected<void, LocalRepositoryWriteError>;

// Every operation answers with a result and never throws: whatever the driver raises becomes
// `transactionFailed`, and a refused commit never reaches the driver. Copies share the driver.
struct LocalTaskMutationRepository {
    std::shared_ptr<LocalTaskMutationDriver> driver;

    // The command must delete the task (`taskDeletionCommandRequired`, checked first), then the
    // mutation's task and workspace must be the input's (`taskMutationTargetMismatch`).
    [[nodiscard]] LocalCommitResult commitOptimisticTaskDeletion(
        const CommitOptimisticTaskDeletionInput& input) const;
    // Only the target is checked against `nextTask`; any command reaches the driver.
    [[nodiscard]] LocalCommitResult commitOptimisticTaskMutation(
        const CommitOptimisticTaskMutationInput& input) const;
};

// See LocalTaskMutationRepository for the rules every operation follows.
struct LocalListMutationRepository {
    std::shared_ptr<LocalListMutationDriver> driver;

    // The command must delete the list with its tasks (`listMutationCommandRequired`); the entry
    // names the list, so there is no target check.
    [[nodiscard]] LocalCommitResult commitOptimisticListDeletion(
        const sync::QueuedListOutboxEntry& entry) const;
    // The command must delete the list into the input's destination (`listMutationCommandRequired`
    // either way), then name the source list and workspace (`listMutationTargetMismatch`).
    [[nodiscard]] LocalCommitResult commitOptimisticListDeletionAndTaskMove(
        const CommitOptimisticListDeletionAndTaskMoveInput& input) const;
    // The command must create, rename or move (`listMutationCommandRequired`), then name
    // `nextList`'s id and workspace (`listMutationTargetMismatch`).
    [[nodiscard]] LocalCommitResult commitOptimisticListMutation(
        const CommitOptimisticListMutationInput& input) const;
};

// See LocalTaskMutationRepository for the rules every operation follows.
struct LocalCommentMutationRepository {
    std::shared_ptr<LocalCommentMutationDriver> driver;

    // The target is checked first (`taskMutationTargetMismatch` against `nextComments`), then the
    // command must add, update or delete a comment (`commentMutationCommandRequired`).
    [[nodiscard]] LocalCommitResult commitOptimisticCommentMutation(
        const CommitOptimisticCommentMutationInput& input) const;
};

}  // namespace quorla::local_db
