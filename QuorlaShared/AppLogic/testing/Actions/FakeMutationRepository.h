// An in-memory task, list and comment mutation repository for action tests.
#pragma once

#include <map>
#include <optional>
#include <utility>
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

    void failWith(local_db::LocalRepositoryWriteError error) { failure_ = std::move(error); }
    // Fails the commit numbered `index` (every kind counted, from 0); each call adds one.
    void failCommit(std::size_t index, local_db::LocalRepositoryWriteError error) {
        failingCommits_.insert_or_assign(index, std::move(error));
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
        if (auto gate = std::exchange(taskMutationGate, std::nullopt)) {
            auto waiting = gate->wait();
            co_await std::move(waiting);
        }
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
        if (const auto failing = failingCommits_.find(commitCount() - 1);
            failing != failingCommits_.end()) {
            return std::unexpected(failing->second);
        }
        return {};
    }

    std::optional<local_db::LocalRepositoryWriteError> failure_;
    std::map<std::size_t, local_db::LocalRepositoryWriteError> failingCommits_;
};

}  // namespace quorla::app_logic::testing
