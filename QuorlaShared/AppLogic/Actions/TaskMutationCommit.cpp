/*
 * Pairs a computed next state with the outbox entry that describes it and hands both to the
 * repository in one input, so a commit carries the two together. The task and comment variants
 * take the same path: build the mutation from the ids in the state, wrap it, await the commit,
 * then answer with the state that was passed in.
 */
#include "AppLogic/Actions/TaskMutationCommit.h"

#include <utility>

#include "SyncContract/Outbox/OutboxLogic.h"

namespace quorla::app_logic {

QCoro::Task<AccountActionResult<domain::Task>> commitTaskMutation(
    std::shared_ptr<LocalTaskMutationRepositoryAPI> repository, domain::Task nextTask,
    sync::TaskMutationCommand command, sync::LocalOperationId operationId) {
    // The ids are copied out, since `nextTask` is still needed whole for the input and for the
    // answer.
    sync::TaskMutation mutation{.command = std::move(command),
                                .localOperationId = std::move(operationId),
                                .taskId = nextTask.id,
                                .workspaceId = nextTask.workspaceId};
    // Copied, not moved: the success path returns `nextTask` after the commit has consumed the
    // input.
    local_db::CommitOptimisticTaskMutationInput input{
        .nextTask = nextTask,
        .outboxEntry = sync::OutboxLogic::createTaskOutboxEntry(std::move(mutation))};
    auto pending = repository->commitOptimisticTaskMutation(std::move(input));
    const local_db::LocalCommitResult committed = co_await std::move(pending);
    if (!committed) {
        co_return std::unexpected(AccountActionError::write(committed.error()));
    }
    co_return nextTask;
}

QCoro::Task<AccountActionResult<domain::TaskComments>> commitCommentMutation(
    std::shared_ptr<LocalCommentMutationRepositoryAPI> repository,
    domain::TaskComments nextComments, sync::TaskMutationCommand command,
    sync::LocalOperationId operationId) {
    // A comment mutation is filed under the task that owns the comments and uses the same outbox
    // entry builder as a task mutation.
    sync::TaskMutation mutation{.command = std::move(command),
                                .localOperationId = std::move(operationId),
                                .taskId = nextComments.taskId,
                                .workspaceId = nextComments.workspaceId};
    local_db::CommitOptimisticCommentMutationInput input{
        .nextComments = nextComments,
        .outboxEntry = sync::OutboxLogic::createTaskOutboxEntry(std::move(mutation))};
    auto pending = repository->commitOptimisticCommentMutation(std::move(input));
    const local_db::LocalCommitResult committed = co_await std::move(pending);
    if (!committed) {
        co_return std::unexpected(AccountActionError::write(committed.error()));
    }
    co_return nextComments;
}

}  // namespace quorla::app_logic
