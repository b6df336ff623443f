// An in-memory task, list and comment mutation repository for action tests.
#pragma once

#include <optional>
#include <utility>
#include <vector>

#include "AppLogic/LocalRepository/LocalMutationRepositoryAPI.h"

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

    void failWith(local_db::LocalRepositoryWriteError error) { failure_ = std::move(error); }
    // Fails only the commit numbered `index` (every kind counted, from 0).
    void failCommit(std::size_t index, local_db::LocalRepositoryWriteError error) {
        failingCommit_ = std::pair(index, std::move(error));
    }

    [[nodiscard]] std::size_t commitCount() const {
        return taskMutations.size() + taskDeletions.size() + listMutations.size() +
               listDeletions.size() + listDeletionsAndMoves.size() + commentMutations.size();
    }

    QCoro::Task<local_db::LocalCommitResult> commitOptimisticTaskDeletion(
        local_db::CommitOptimisticTaskDeletionInput input) override {
        co_return record(taskDeletions, std::move(input));
    }
    QCoro::Task<local_db::LocalCommitResult> commitOptimisticTaskMutation(
        local_db::CommitOptimisticTaskMutationInput input) override {
        co_return record(taskMutations, std::move(input));
    }
    QCoro::Task<local_db::LocalCommitResult> commitOptimisticListDeletion(
        sync::QueuedListOutboxEntry entry) override {
        co_return record(listDeletions, std::move(entry));
    }
    QCoro::Task<local_db::LocalCommitResult> commitOptimisticListDeletionAndTaskMove(
        local_db::CommitOptimisticListDeletionAndTaskMoveInput input) override {
        co_return record(listDeletionsAndMoves, std::move(input));
    }
    QCoro::Task<local_db::LocalCommitResult> commitOptimisticListMutation(
        local_db::CommitOptimisticListMutationInput input) override {
        co_return record(listMutations, std::move(input));
    }
    QCoro::Task<local_db::LocalCommitResult> commitOptimisticCommentMutation(
        local_db::CommitOptimisticCommentMutationInput input) override {
        co_return record(commentMutations, std::move(input));
    }

private:
    template <class Input>
    local_db::LocalCommitResult record(std::vector<Input>& requests, Input input) {
        requests.push_back(std::move(input));
        if (failure_) {
            return std::unexpected(*failure_);
        }
        if (failingCommit_ && failingCommit_->first + 1 == commitCount()) {
            return std::unexpected(failingCommit_->second);
        }
        return {};
    }

    std::optional<local_db::LocalRepositoryWriteError> failure_;
    std::optional<std::pair<std::size_t, local_db::LocalRepositoryWriteError>> failingCommit_;
};

}  // namespace quorla::app_logic::testing
