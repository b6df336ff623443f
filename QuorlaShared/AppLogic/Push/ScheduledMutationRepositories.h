// Mutation repositories that ask a push worker for a push after every successful local commit.
#pragma once

#include <functional>
#include <memory>

#include <QCoro/QCoroTask>

#include "AppLogic/LocalRepository/LocalMutationRepositoryAPI.h"

namespace quorla::app_logic {

// Asks for a push; in the account session, a push worker's requestPush().
using PushRequest = std::function<QCoro::Task<void>()>;

// Each commit goes through the wrapped repository with the unchanged input; a failure is returned
// as it is and requests nothing, a success is returned after the push request was made. Copies
// share the repository.
class ScheduledTaskMutationRepository final : public LocalTaskMutationRepositoryAPI {
public:
    ScheduledTaskMutationRepository(std::shared_ptr<LocalTaskMutationRepositoryAPI> repository,
                                    PushRequest requestPush)
        : repository_(std::move(repository)), requestPush_(std::move(requestPush)) {}

    QCoro::Task<local_db::LocalCommitResult> commitOptimisticTaskDeletion(
        local_db::CommitOptimisticTaskDeletionInput input) override;
    QCoro::Task<local_db::LocalCommitResult> commitOptimisticTaskMutation(
        local_db::CommitOptimisticTaskMutationInput input) override;

private:
    std::shared_ptr<LocalTaskMutationRepositoryAPI> repository_;
    PushRequest requestPush_;
};

// The comment commits, with the same rule.
class ScheduledCommentMutationRepository final : public LocalCommentMutationRepositoryAPI {
public:
    ScheduledCommentMutationRepository(
        std::shared_ptr<LocalCommentMutationRepositoryAPI> repository, PushRequest requestPush)
        : repository_(std::move(repository)), requestPush_(std::move(requestPush)) {}

    QCoro::Task<local_db::LocalCommitResult> commitOptimisticCommentMutation(
        local_db::CommitOptimisticCommentMutationInput input) override;

private:
    std::shared_ptr<LocalCommentMutationRepositoryAPI> repository_;
    PushRequest requestPush_;
};

// The list commits, with the same rule.
class ScheduledListMutationRepository final : public LocalListMutationRepositoryAPI {
public:
    ScheduledListMutationRepository(std::shared_ptr<LocalListMutationRepositoryAPI> repository,
                                    PushRequest requestPush)
        : repository_(std::move(repository)), requestPush_(std::move(requestPush)) {}

    QCoro::Task<local_db::LocalCommitResult> commitOptimisticListDeletion(
        sync::QueuedListOutboxEntry entry) override;
    QCoro::Task<local_db::LocalCommitResult> commitOptimisticListDeletionAndTaskMove(
        local_db::CommitOptimisticListDeletionAndTaskMoveInput input) override;
    QCoro::Task<local_db::LocalCommitResult> commitOptimisticListMutation(
        local_db::CommitOptimisticListMutationInput input) override;

private:
    std::shared_ptr<LocalListMutationRepositoryAPI> repository_;
    PushRequest requestPush_;
};

}  // namespace quorla::app_logic
