// The awaitable faces of the optimistic commits, as the push layer and the local actions use them.
#pragma once

#include <QCoro/QCoroTask>

#include "LocalDBModel/Repository/CommitOptimisticInputs.h"
#include "LocalDBModel/Repository/LocalMutationRepositories.h"
#include "SyncContract/List/ListOutboxLogic.h"

namespace quorla::app_logic {

// Task commits. Each answers success or why nothing was written, and never throws.
class LocalTaskMutationRepositoryAPI {
public:
    virtual ~LocalTaskMutationRepositoryAPI() = default;

    virtual QCoro::Task<local_db::LocalCommitResult> commitOptimisticTaskDeletion(
        local_db::CommitOptimisticTaskDeletionInput input) = 0;
    virtual QCoro::Task<local_db::LocalCommitResult> commitOptimisticTaskMutation(
        local_db::CommitOptimisticTaskMutationInput input) = 0;
};

// List commits. Each answers success or why nothing was written, and never throws.
class LocalListMutationRepositoryAPI {
public:
    virtual ~LocalListMutationRepositoryAPI() = default;

    // An implementation that does not provide it answers `transactionFailed` and writes nothing.
    virtual QCoro::Task<local_db::LocalCommitResult> commitOptimisticListDeletion(
        sync::QueuedListOutboxEntry entry);
    virtual QCoro::Task<local_db::LocalCommitResult> commitOptimisticListDeletionAndTaskMove(
        local_db::CommitOptimisticListDeletionAndTaskMoveInput input) = 0;
    virtual QCoro::Task<local_db::LocalCommitResult> commitOptimisticListMutation(
        local_db::CommitOptimisticListMutationInput input) = 0;
};

// Comment commits. Answers success or why nothing was written, and never throws.
class LocalCommentMutationRepositoryAPI {
public:
    virtual ~LocalCommentMutationRepositoryAPI() = default;

    virtual QCoro::Task<local_db::LocalCommitResult> commitOptimisticCommentMutation(
        local_db::CommitOptimisticCommentMutationInput input) = 0;
};

}  // namespace quorla::app_logic
