/*
 * Each commit method passes its input to `record`, which appends it to the public vector of its
 * kind and then picks the answer: the error set by `failWith` first, then one scripted for this
 * commit's number, else success. The numbers are derived from the sizes of those vectors, so a
 * test that clears one also shifts the numbers of later commits. Only task mutations can be held
 * back, by `taskMutationGate`.
 */
#include "AppLogic/testing/Actions/FakeMutationRepository.h"

#include <utility>

namespace quorla::app_logic::testing {

template <class Input>
local_db::LocalCommitResult FakeMutationRepository::record(std::vector<Input>& requests,
                                                           Input input) {
    requests.push_back(std::move(input));
    if (failure_) {
        return std::unexpected(*failure_);
    }
    // The request is already in its vector, so the count includes it: for the third commit of any
    // kind the count is 3 and the error under index 2 applies.
    if (const auto failing = failingCommits_.find(commitCount() - 1);
        failing != failingCommits_.end()) {
        return std::unexpected(failing->second);
    }
    return {};
}

void FakeMutationRepository::failWith(local_db::LocalRepositoryWriteError error) {
    failure_ = std::move(error);
}

void FakeMutationRepository::failCommit(std::size_t index,
                                        local_db::LocalRepositoryWriteError error) {
    failingCommits_.insert_or_assign(index, std::move(error));
}

std::size_t FakeMutationRepository::commitCount() const {
    return taskMutations.size() + taskDeletions.size() + listMutations.size() +
           listDeletions.size() + listDeletionsAndMoves.size() + commentMutations.size();
}

QCoro::Task<local_db::LocalCommitResult> FakeMutationRepository::commitOptimisticTaskDeletion(
    local_db::CommitOptimisticTaskDeletionInput input) {
    co_return record(taskDeletions, std::move(input));
}

QCoro::Task<local_db::LocalCommitResult> FakeMutationRepository::commitOptimisticTaskMutation(
    local_db::CommitOptimisticTaskMutationInput input) {
    // Emptying the gate before the wait makes it hold one mutation only. A second one that arrives
    // meanwhile goes straight through, is recorded first and takes the lower number.
    if (auto gate = std::exchange(taskMutationGate, std::nullopt)) {
        auto waiting = gate->wait();
        co_await std::move(waiting);
    }
    co_return record(taskMutations, std::move(input));
}

QCoro::Task<local_db::LocalCommitResult> FakeMutationRepository::commitOptimisticListDeletion(
    sync::QueuedListOutboxEntry entry) {
    co_return record(listDeletions, std::move(entry));
}

QCoro::Task<local_db::LocalCommitResult>
FakeMutationRepository::commitOptimisticListDeletionAndTaskMove(
    local_db::CommitOptimisticListDeletionAndTaskMoveInput input) {
    co_return record(listDeletionsAndMoves, std::move(input));
}

QCoro::Task<local_db::LocalCommitResult> FakeMutationRepository::commitOptimisticListMutation(
    local_db::CommitOptimisticListMutationInput input) {
    co_return record(listMutations, std::move(input));
}

QCoro::Task<local_db::LocalCommitResult> FakeMutationRepository::commitOptimisticCommentMutation(
    local_db::CommitOptimisticCommentMutationInput input) {
    co_return record(commentMutations, std::move(input));
}

}  // namespace quorla::app_logic::testing
