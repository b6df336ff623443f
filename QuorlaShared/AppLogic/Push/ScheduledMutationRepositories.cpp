/*
 * Implements the scheduled repositories as thin forwards to one coroutine template,
 * commitThenRequestPush, which commits first and asks for a push only after success. The methods
 * are not coroutines themselves: they copy the shared repository and the push request into the
 * template's parameters and return its task. A running commit therefore does not depend on the
 * scheduled repository that started it.
 */
#include "AppLogic/Push/ScheduledMutationRepositories.h"

#include <utility>

namespace quorla::app_logic {
namespace {

// Takes its own copies of the repository and the request, so a scheduled repository released while
// the commit runs stays safe.
template <class Repository, auto commit, class Input>
QCoro::Task<local_db::LocalCommitResult> commitThenRequestPush(
    std::shared_ptr<Repository> repository, PushRequest requestPush, Input input) {
    // Calling through the member pointer still dispatches virtually, so the wrapped repository's
    // own override runs. The input is moved on and is gone afterwards.
    auto committing = ((*repository).*commit)(std::move(input));
    auto result = co_await std::move(committing);
    // The request must follow the finished commit: made earlier, it could let the worker look
    // before the new mutation is stored. A failed commit changed nothing to push, so its result
    // goes straight back.
    if (result) {
        auto requesting = requestPush();
        co_await std::move(requesting);
    }
    co_return result;
}

}  // namespace

QCoro::Task<local_db::LocalCommitResult>
ScheduledTaskMutationRepository::commitOptimisticTaskDeletion(
    local_db::CommitOptimisticTaskDeletionInput input) {
    return commitThenRequestPush<LocalTaskMutationRepositoryAPI,
                                 &LocalTaskMutationRepositoryAPI::commitOptimisticTaskDeletion>(
        repository_, requestPush_, std::move(input));
}

QCoro::Task<local_db::LocalCommitResult>
ScheduledTaskMutationRepository::commitOptimisticTaskMutation(
    local_db::CommitOptimisticTaskMutationInput input) {
    return commitThenRequestPush<LocalTaskMutationRepositoryAPI,
                                 &LocalTaskMutationRepositoryAPI::commitOptimisticTaskMutation>(
        repository_, requestPush_, std::move(input));
}

QCoro::Task<local_db::LocalCommitResult>
ScheduledCommentMutationRepository::commitOptimisticCommentMutation(
    local_db::CommitOptimisticCommentMutationInput input) {
    return commitThenRequestPush<
        LocalCommentMutationRepositoryAPI,
        &LocalCommentMutationRepositoryAPI::commitOptimisticCommentMutation>(
        repository_, requestPush_, std::move(input));
}

QCoro::Task<local_db::LocalCommitResult>
ScheduledListMutationRepository::commitOptimisticListDeletion(sync::QueuedListOutboxEntry entry) {
    return commitThenRequestPush<LocalListMutationRepositoryAPI,
                                 &LocalListMutationRepositoryAPI::commitOptimisticListDeletion>(
        repository_, requestPush_, std::move(entry));
}

// The deletion and the task move are one commit in the wrapped repository, so a success asks for
// one push, not two.
QCoro::Task<local_db::LocalCommitResult>
ScheduledListMutationRepository::commitOptimisticListDeletionAndTaskMove(
    local_db::CommitOptimisticListDeletionAndTaskMoveInput input) {
    return commitThenRequestPush<
        LocalListMutationRepositoryAPI,
        &LocalListMutationRepositoryAPI::commitOptimisticListDeletionAndTaskMove>(
        repository_, requestPush_, std::move(input));
}

QCoro::Task<local_db::LocalCommitResult>
ScheduledListMutationRepository::commitOptimisticListMutation(
    local_db::CommitOptimisticListMutationInput input) {
    return commitThenRequestPush<LocalListMutationRepositoryAPI,
                                 &LocalListMutationRepositoryAPI::commitOptimisticListMutation>(
        repository_, requestPush_, std::move(input));
}

}  // namespace quorla::app_logic
