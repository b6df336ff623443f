/*
 * Guards the optimistic commits: each method checks that the queued mutation fits the input beside
 * it, then hands the input to the driver. A refused input returns its specific error and never
 * reaches the driver, so nothing is written. Once the driver is called, whatever it throws becomes
 * a single transactionFailed result. The checks matter because the entry and the local change are
 * stored together; if they named different targets, the local rows and the queued mutation would
 * describe different changes.
 */
#include "LocalDBModel/Repository/LocalMutationRepositories.h"

#include <optional>
#include <variant>

namespace quorla::local_db {

namespace {

// The mismatch when the task mutation names another task or workspace; the task is compared first.
std::optional<LocalRepositoryWriteError> taskTargetMismatch(
    const sync::TaskMutation& mutation, const domain::TaskId& taskId,
    const domain::WorkspaceId& workspaceId) {
    // Both ids must match; the same task id under another workspace is still a mismatch.
    if (mutation.taskId == taskId && mutation.workspaceId == workspaceId) {
        return std::nullopt;
    }
    return LocalRepositoryWriteError{
        TaskMutationTargetMismatch{.actualTaskId = mutation.taskId,
                                   .actualWorkspaceId = mutation.workspaceId,
                                   .expectedTaskId = taskId,
                                   .expectedWorkspaceId = workspaceId,
                                   .localOperationId = mutation.localOperationId}};
}

// List counterpart of taskTargetMismatch. The error carries the actual and expected ids together
// with the operation id, so a caller can tell which queued change was refused.
std::optional<LocalRepositoryWriteError> listTargetMismatch(
    const sync::ListMutation& mutation, const domain::ListId& listId,
    const domain::WorkspaceId& workspaceId) {
    if (mutation.listId == listId && mutation.workspaceId == workspaceId) {
        return std::nullopt;
    }
    return LocalRepositoryWriteError{
        ListMutationTargetMismatch{.actualListId = mutation.listId,
                                   .actualWorkspaceId = mutation.workspaceId,
                                   .expectedListId = listId,
                                   .expectedWorkspaceId = workspaceId,
                                   .localOperationId = mutation.localOperationId}};
}

// Runs the driver's commit; anything it raises, an error of this layer included, is dropped for
// `transactionFailed`.
template <class Commit>
LocalCommitResult commitThroughDriver(Commit commit) {
    // The catch-all keeps driver exceptions from crossing into callers, who look only at the
    // result. The price is that the cause is lost, so a driver that needs it known must record it
    // before throwing.
    try {
        commit();
        return {};
    } catch (...) {
        return std::unexpected(LocalRepositoryWriteError::transactionFailed());
    }
}

// Looks at which alternative the command variant holds, not at its contents.
template <class Command, class Mutation>
bool mutationCommandIs(const Mutation& mutation) {
    return std::holds_alternative<Command>(mutation.command.value);
}

}  // namespace

LocalCommitResult LocalTaskMutationRepository::commitOptimisticTaskDeletion(
    const CommitOptimisticTaskDeletionInput& input) const {
    const sync::TaskMutation& mutation = input.outboxEntry.mutation;
    // The command is tested before the target, so an entry wrong in both reports
    // TaskDeletionCommandRequired.
    if (!mutationCommandIs<sync::DeleteTaskCommand>(mutation)) {
        return std::unexpected(
            LocalRepositoryWriteError{TaskDeletionCommandRequired{mutation.localOperationId}});
    }
    if (auto mismatch = taskTargetMismatch(mutation, input.taskId, input.workspaceId)) {
        return std::unexpected(std::move(*mismatch));
    }
    // Capturing by reference is fine because the lambda runs before this call returns.
    return commitThroughDriver([&] { driver->commitOptimisticTaskDeletion(input); });
}

LocalCommitResult LocalTaskMutationRepository::commitOptimisticTaskMutation(
    const CommitOptimisticTaskMutationInput& input) const {
    // Only the target is compared here; the command's kind is left unexamined, unlike in the other
    // commits.
    if (auto mismatch = taskTargetMismatch(input.outboxEntry.mutation, input.nextTask.id,
                                           input.nextTask.workspaceId)) {
        return std::unexpected(std::move(*mismatch));
    }
    return commitThroughDriver([&] { driver->commitOptimisticTaskMutation(input); });
}

LocalCommitResult LocalListMutationRepository::commitOptimisticListDeletion(
    const sync::QueuedListOutboxEntry& entry) const {
    // There is no target check, since the entry is the sole input and has nothing beside it to
    // disagree with.
    if (!mutationCommandIs<sync::ListMutationCommand::DeleteListWithTasks>(entry.mutation)) {
        return std::unexpected(LocalRepositoryWriteError{
            ListMutationCommandRequired{entry.mutation.localOperationId}});
    }
    return commitThroughDriver([&] { driver->commitOptimisticListDeletion(entry); });
}

LocalCommitResult LocalListMutationRepository::commitOptimisticListDeletionAndTaskMove(
    const CommitOptimisticListDeletionAndTaskMoveInput& input) const {
    const sync::ListMutation& mutation = input.outboxEntry.mutation;
    const auto* deletion =
        std::get_if<sync::DeleteListAndMoveTasksCommand>(&mutation.command.value);
    // The null test must come first, as it guards the dereference after it. A command moving tasks
    // to list B while the input names list C gets the same error as a command of the wrong kind.
    if (deletion == nullptr || deletion->destinationListId != input.destinationListId) {
        return std::unexpected(
            LocalRepositoryWriteError{ListMutationCommandRequired{mutation.localOperationId}});
    }
    // The mutation's own list is the one being deleted, so it is matched against the source; the
    // destination was settled above.
    if (auto mismatch = listTargetMismatch(mutation, input.sourceListId, input.workspaceId)) {
        return std::unexpected(std::move(*mismatch));
    }
    return commitThroughDriver([&] { driver->commitOptimisticListDeletionAndTaskMove(input); });
}

LocalCommitResult LocalListMutationRepository::commitOptimisticListMutation(
    const CommitOptimisticListMutationInput& input) const {
    const sync::ListMutation& mutation = input.outboxEntry.mutation;
    // Both deletion commands are refused here because they have commits of their own. A new
    // command that writes a list must be added to this test, or its commits will be rejected.
    if (!mutationCommandIs<sync::CreateListCommand>(mutation) &&
        !mutationCommandIs<sync::RenameListCommand>(mutation) &&
        !mutationCommandIs<sync::MoveListCommand>(mutation)) {
        return std::unexpected(
            LocalRepositoryWriteError{ListMutationCommandRequired{mutation.localOperationId}});
    }
    if (auto mismatch =
            listTargetMismatch(mutation, input.nextList.id, input.nextList.workspaceId)) {
        return std::unexpected(std::move(*mismatch));
    }
    return commitThroughDriver([&] { driver->commitOptimisticListMutation(input); });
}

LocalCommitResult LocalCommentMutationRepository::commitOptimisticCommentMutation(
    const CommitOptimisticCommentMutationInput& input) const {
    const sync::TaskMutation& mutation = input.outboxEntry.mutation;
    // The target is tested before the command, the reverse of task deletion: an entry wrong in
    // both reports the target mismatch.
    if (auto mismatch = taskTargetMismatch(mutation, input.nextComments.taskId,
                                           input.nextComments.workspaceId)) {
        return std::unexpected(std::move(*mismatch));
    }
    // An edit to the task itself is refused even when its target matches, because this commit
    // replaces only the comments.
    if (!mutationCommandIs<sync::AddCommentCommand>(mutation) &&
        !mutationCommandIs<sync::UpdateCommentCommand>(mutation) &&
        !mutationCommandIs<sync::DeleteCommentCommand>(mutation)) {
        return std::unexpected(
            LocalRepositoryWriteError{CommentMutationCommandRequired{mutation.localOperationId}});
    }
    return commitThroughDriver([&] { driver->commitOptimisticCommentMutation(input); });
}

}  // namespace quorla::local_db
