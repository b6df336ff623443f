/*
 * Builds the action sets of an account from its components. Each mutation repository is wrapped in
 * a scheduled one that holds a push request for its worker, and the wrapped repositories are then
 * handed to the action sets together with the identifier generators. The components arrive by
 * value and are used up: shared ones are copied until their last use, which moves them.
 */
#include "AppLogic/AccountData/AccountActionBundle.h"

#include <utility>
#include <variant>

#include "AppLogic/LocalRepository/ReactiveQueryRead.h"
#include "AppLogic/Push/ScheduledMutationRepositories.h"
#include "LocalDBModel/Queries/LocalInitialTaskListState.h"

namespace quorla::app_logic {
namespace {

PushRequest pushRequestOf(std::shared_ptr<MutationPushWorking> worker) {
    // The closure shares ownership of the worker, so the worker lives at least as long as the
    // request that calls it.
    return [worker = std::move(worker)] { return worker->requestPush(); };
}

// Takes its arguments by value, so they live in the coroutine's own frame while the read is
// suspended.
QCoro::Task<ListTasksReadResult> readBundleListTasks(
    std::shared_ptr<const local_db::LocalInitialSyncStore> store, domain::UserId userId,
    domain::ListId listId, domain::WorkspaceId workspaceId) {
    auto pending = read(store->observeInitialTaskList(userId, listId, workspaceId));
    auto state = co_await std::move(pending);
    if (!state) {
        co_return std::unexpected(state.error());
    }
    // `get_if` gives null for any state other than a ready one. With a request for list A and a
    // ready state that selects list B, the ids differ and the caller gets an error instead of B's
    // tasks under A's name.
    const auto* ready = std::get_if<local_db::LocalReadyTaskListState>(&state->value);
    if (ready == nullptr || ready->workspace.id != workspaceId ||
        ready->selectedList.id != listId) {
        co_return std::unexpected(local_db::LocalRepositoryReadError::queryFailed);
    }
    co_return ready->tasks;
}

}  // namespace

AccountActionBundle wireAccountActionBundle(AccountActionBundleComponents components) {
    auto taskRepository = std::make_shared<ScheduledTaskMutationRepository>(
        std::move(components.taskMutations), pushRequestOf(components.taskPush));
    auto listRepository = std::make_shared<ScheduledListMutationRepository>(
        std::move(components.listMutations), pushRequestOf(components.listPush));
    // Comments travel with the task mutations.
    auto commentRepository = std::make_shared<ScheduledCommentMutationRepository>(
        std::move(components.commentMutations), pushRequestOf(components.taskPush));
    ListTasksReader readTasks = [store = std::move(components.store), userId = components.userId](
                                    domain::ListId listId, domain::WorkspaceId workspaceId,
                                    runtime::CancellationToken /*token*/) {
        // A plain lambda that calls a coroutine: the store and user are copied into the call, so a
        // suspended read does not depend on this lambda still existing.
        return readBundleListTasks(store, userId, std::move(listId), std::move(workspaceId));
    };
    // Braced initialisers are evaluated in the order written, and the moves rely on it.
    // `taskRepository` and `readingLanguageHint` are copied for `.task` and moved for `.subtask`,
    // and `operationIDs` is moved only in `.comment`. Reordering the entries or adding a later use
    // means moving the `std::move` as well.
    return {
        .task = {.repository = taskRepository,
                 .generator = components.operationIDs,
                 .readingLanguageHint = components.readingLanguageHint,
                 .onTaskCompleted = std::move(components.onTaskCompleted)},
        .list = {.repository = std::move(listRepository),
                 .generator = components.operationIDs,
                 .readTasks = std::move(readTasks)},
        .subtask = {.repository = std::move(taskRepository),
                    .generator = components.operationIDs,
                    .itemGenerator = std::move(components.subtaskIDs),
                    .readingLanguageHint = std::move(components.readingLanguageHint)},
        .comment = {.authorUserId = std::move(components.userId),
                    .repository = std::move(commentRepository),
                    .generator = std::move(components.operationIDs),
                    .commentGenerator = std::move(components.commentIDs),
                    .now = std::move(components.now)},
    };
}

}  // namespace quorla::app_logic
