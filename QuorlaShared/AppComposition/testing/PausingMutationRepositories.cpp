/*
 * Forwards each commit to the wrapped repository and keeps its answer back until the test's pause
 * has ended, then returns it unchanged. A commit that throws skips the pause, while a pause that
 * throws takes the place of an answer already given.
 */
#include "AppComposition/testing/PausingMutationRepositories.h"

#include <utility>

namespace quorla::app_composition::testing {
namespace {

// Takes the pointer by value, so the coroutine's frame keeps the function alive while suspended.
QCoro::Task<void> pauseAfterCommit(std::shared_ptr<const CommitPause> pause) {
    // Calling an empty function would throw; with none set, this ends without suspending.
    if (*pause) {
        auto pausing = (*pause)();
        co_await std::move(pausing);
    }
}

}  // namespace

QCoro::Task<local_db::LocalCommitResult>
PausingTaskMutationRepository::commitOptimisticTaskDeletion(
    local_db::CommitOptimisticTaskDeletionInput input) {
    auto committing = inner_->commitOptimisticTaskDeletion(std::move(input));
    auto result = co_await std::move(committing);
    // Follows whatever the result says, since it is not examined.
    auto pausing = pauseAfterCommit(pause_);
    co_await std::move(pausing);
    co_return result;
}

QCoro::Task<local_db::LocalCommitResult>
PausingTaskMutationRepository::commitOptimisticTaskMutation(
    local_db::CommitOptimisticTaskMutationInput input) {
    auto committing = inner_->commitOptimisticTaskMutation(std::move(input));
    auto result = co_await std::move(committing);
    auto pausing = pauseAfterCommit(pause_);
    co_await std::move(pausing);
    co_return result;
}

QCoro::Task<local_db::LocalCommitResult>
PausingCommentMutationRepository::commitOptimisticCommentMutation(
    local_db::CommitOptimisticCommentMutationInput input) {
    auto committing = inner_->commitOptimisticCommentMutation(std::move(input));
    auto result = co_await std::move(committing);
    auto pausing = pauseAfterCommit(pause_);
    co_await std::move(pausing);
    co_return result;
}

}  // namespace quorla::app_composition::testing
