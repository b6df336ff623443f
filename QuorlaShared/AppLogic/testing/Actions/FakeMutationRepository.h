// An in-memory task, list and comment mutation repository for action tests.
#pragma once

#include <map>
#include <optional>
#include <vector>

#include "AppLogic/LocalRepository/LocalMutationRepositoryAPI.h"
#include "Runtime/Promise.h"

namespace quorla::app_logic::testing {

// Records every commit it is asked for, in order, and answers success or the error set by
// `failWith` (still recording the request). Main thread only.
class FakeMutationRepository final : public LocalTaskMutationRepositoryAPI,
                                     public LocalListMutationRepositoryAPI,
                                     public LocalCommentMutationRepositoryAPI {
public:
    std::vector<local_db::CommitOptimisticTaskMutationInput> taskMutations;
    std::vector<local_db::CommitOptimisticTaskDeletionInput> taskDeletions;
    std::vector<local_db::CommitOptimisticListMutationInput> listMutations;
    std::vector<sync::QueuedListOutboxEntry> listDeletions;
    std::vector<local_db::CommitOptimisticListDeletionAndTaskMoveInput> listDeletionsAndMoves;
    std::vector<local_db::CommitOptimisticCommentMutationInput> commentMutations;
    // The next task mutation waits for this promise before it is recorded and answered; a promise
    // dropped unsettled fails the commit's wait.
    std::optional<runtime::Promise<>> taskMutationGate;

    void failWith(local_db::LocalRepositoryWriteError error);
    // Fails the commit numbered `index` (every kind counted, from 0); each call adds one.
    void failCommit(std::size_t index, local_db::LocalRepositoryWriteError error);

    [[nodiscard]] std::size_t commitCount() const;

    QCoro::Task<local_db::LocalCommitResult> commitOptimisticTaskDeletion(
        local_db::CommitOptimisticTaskDeletionInput input) override;
    QCoro::Task<local_db::LocalCommitResult> commitOptimisticTaskMutation(
        local_db::CommitOptimisticTaskMutationInput input) override;
    QCoro::Task<local_db::LocalCommitResult> commitOptimisticListDeletion(
        sync::QueuedListOutboxEntry entry) override;
    QCoro::Task<local_db::LocalCommitResult> commitOptimisticListDeletionAndTaskMove(
        local_db::CommitOptimisticListDeletionAndTaskMoveInput input) override;
    QCoro::Task<local_db::LocalCommitResult> commitOptimisticListMutation(
        local_db::CommitOptimisticListMutationInput input) override;
    QCoro::Task<local_db::LocalCommitResult> commitOptimisticCommentMutation(
        local_db::CommitOptimisticCommentMutationInput input) override;

private:
    template <class Input>
    local_db::LocalCommitResult record(std::vector<Input>& requests, Input input);

    std::optional<local_db::LocalRepositoryWriteError> failure_;
    std::map<std::size_t, local_db::LocalRepositoryWriteError> failingCommits_;
};

}  // namespace quorla::app_logic::testing
