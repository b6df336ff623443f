/*
 * Turns each list change into an outbox entry and commits it optimistically through the
 * repository. Creating, renaming and moving check their input, build the next list and share one
 * commit step; the two deletions first read the affected tasks and commit through repository calls
 * of their own. Rule refusals, failed reads and failed commits come back as the three cases of
 * `AccountActionError`, and the first one ends the action. The public methods copy the whole
 * struct into the coroutine, so a running action does not depend on the object it was called on.
 */
#include "AppLogic/Actions/ListActions.h"

#include <algorithm>
#include <utility>

#include "AppLogic/Actions/ActionsErrorCodes.h"
#include "AppLogic/Actions/ListActionLogic.h"
#include "AppLogic/Actions/LocalOperationIDLogic.h"
#include "AppLogic/Actions/NeighbourFields.h"
#include "Domain/List/ListLogic.h"
#include "Domain/Text/NameText.h"
#include "Runtime/TaskHandle.h"
#include "SyncContract/List/ListOutboxLogic.h"
#include "SyncContract/List/ListProvisionalTaskOrders.h"

namespace quorla::app_logic {

namespace {

using domain::List;
using ListResult = AccountActionResult<List>;

// Call it only after a failed commit: the error is read without a check.
AccountActionError writeFailure(const local_db::LocalCommitResult& committed) {
    return AccountActionError::write(committed.error());
}

// Takes the operation identifier from the caller instead of drawing one, because creating and
// moving have already built their order key from it.
QCoro::Task<ListResult> commitListChange(ListActions actions, List nextList,
                                         sync::ListMutationCommand command,
                                         sync::LocalOperationId operationId) {
    sync::ListMutation mutation{.command = std::move(command),
                                .listId = nextList.id,
                                .localOperationId = std::move(operationId),
                                .workspaceId = nextList.workspaceId};
    // `nextList` is copied into the input, since it is also the answer after a successful commit.
    local_db::CommitOptimisticListMutationInput input{
        .nextList = nextList,
        .outboxEntry = sync::ListOutboxLogic::createListOutboxEntry(std::move(mutation))};
    auto pending = actions.repository->commitOptimisticListMutation(std::move(input));
    const local_db::LocalCommitResult committed = co_await std::move(pending);
    if (!committed) {
        co_return std::unexpected(writeFailure(committed));
    }
    co_return nextList;
}

QCoro::Task<ListResult> createList(ListActions actions, CreateListActionInput input) {
    // A missing neighbour passes; a present one must share the new list's workspace. With the
    // input in W1, a previous list in W1 and a next list in W2, the action ends here and draws no
    // identifier.
    for (const std::optional<List>* neighbour : {&input.previousList, &input.nextList}) {
        if (*neighbour && (*neighbour)->workspaceId != input.workspaceId) {
            co_return domainFailure({kListActionWorkspaceMismatch});
        }
    }
    // Drawn before the remaining checks because the order key is computed from it, so a refused
    // key or name has already used one up.
    sync::LocalOperationId operationId = LocalOperationIDLogic::create(*actions.generator);
    auto orderKey = domain::ListLogic::createFractionalOrderKey(
        neighbourOrderKey(input.previousList), neighbourOrderKey(input.nextList),
        operationId.value);
    if (!orderKey) {
        co_return domainFailure(std::move(orderKey.error()));
    }
    // The normalized name is what gets validated, stored and sent: the command below copies it
    // from the finished list, not from the input.
    auto list = domain::ListLogic::createList(
        {.id = input.id,
         .name = domain::NameText::normalizeSingleLineName(input.name),
         .orderKey = *orderKey,
         .workspaceId = input.workspaceId});
    if (!list) {
        co_return domainFailure(std::move(list.error()));
    }
    // Must be filled before `*list` is moved into the commit. It names the neighbours as well as
    // the provisional key computed between them.
    sync::CreateListCommand command{.name = list->name,
                                    .nextListId = neighbourId(input.nextList),
                                    .previousListId = neighbourId(input.previousList),
                                    .provisionalOrderKey = *orderKey};
    auto pending = commitListChange(std::move(actions), std::move(*list), {std::move(command)},
                                    std::move(operationId));
    co_return co_await std::move(pending);
}

// Rebuilds the list with its identifier, order key and workspace unchanged, so the new name meets
// the same rules as the name of a new list.
QCoro::Task<ListResult> renameList(ListActions actions, List list, std::string name) {
    auto renamed =
        domain::ListLogic::createList({.id = list.id,
                                       .name = domain::NameText::normalizeSingleLineName(name),
                                       .orderKey = list.orderKey,
                                       .workspaceId = list.workspaceId});
    if (!renamed) {
        co_return domainFailure(std::move(renamed.error()));
    }
    // No order key depends on the identifier here, so it is drawn only after the name has passed.
    sync::LocalOperationId operationId = LocalOperationIDLogic::create(*actions.generator);
    sync::RenameListCommand command{renamed->name};
    auto pending = commitListChange(std::move(actions), std::move(*renamed), {std::move(command)},
                                    std::move(operationId));
    co_return co_await std::move(pending);
}

QCoro::Task<ListResult> moveList(ListActions actions, List list, std::optional<List> previousList,
                                 std::optional<List> nextList) {
    // Besides sharing the workspace, a neighbour must not be the moved list itself, as a list
    // can't be placed before or after itself. Both cases give the same code.
    for (const std::optional<List>* neighbour : {&previousList, &nextList}) {
        if (*neighbour &&
            ((*neighbour)->workspaceId != list.workspaceId || (*neighbour)->id == list.id)) {
            co_return domainFailure({kListActionWorkspaceMismatch});
        }
    }
    sync::LocalOperationId operationId = LocalOperationIDLogic::create(*actions.generator);
    auto orderKey = domain::ListLogic::createFractionalOrderKey(
        neighbourOrderKey(previousList), neighbourOrderKey(nextList), operationId.value);
    if (!orderKey) {
        co_return domainFailure(std::move(orderKey.error()));
    }
    // Only the order key changes. The stored list and the command get the same key, and the name
    // is not validated again.
    list.orderKey = *orderKey;
    sync::MoveListCommand command{.nextListId = neighbourId(nextList),
                                  .previousListId = neighbourId(previousList),
                                  .provisionalOrderKey = *orderKey};
    auto pending = commitListChange(std::move(actions), std::move(list), {std::move(command)},
                                    std::move(operationId));
    co_return co_await std::move(pending);
}

// Reads the list's tasks and answers how many there are, 0 for an empty list; nothing is
// committed.
QCoro::Task<AccountActionResult<std::size_t>> countListTasks(ListActions actions, List list) {
    const ListTasksReadResult tasks =
        co_await actions.readTasks(list.id, list.workspaceId, runtime::CancellationToken());
    if (!tasks) {
        co_return std::unexpected(AccountActionError::read(tasks.error()));
    }
    co_return tasks->size();
}

// Deletes a list together with its tasks, or only if it has none when `requireEmpty` is set. A
// failed read ends the action before any identifier is drawn.
QCoro::Task<AccountActionResult<void>> deleteListWithTasks(ListActions actions, List list,
                                                           bool requireEmpty) {
    const ListTasksReadResult tasks =
        co_await actions.readTasks(list.id, list.workspaceId, runtime::CancellationToken());
    if (!tasks) {
        co_return std::unexpected(AccountActionError::read(tasks.error()));
    }
    // One task is enough for a refusal here, so the size limit below matters only without
    // `requireEmpty`.
    if (requireEmpty && !tasks->empty()) {
        co_return domainFailure({kListNotEmpty});
    }
    // The limit is inclusive: a list with exactly `LIST_DELETE_TASK_LIMIT` tasks may still be
    // deleted, one more is refused.
    if (!requireEmpty &&
        tasks->size() > static_cast<std::size_t>(domain::ListLogic::LIST_DELETE_TASK_LIMIT)) {
        co_return domainFailure({kListTaskDeleteLimitExceeded});
    }
    // `requireEmpty` travels in the command too, so the condition is part of the queued mutation
    // and not just of the check above.
    sync::ListMutation mutation{
        .command = {sync::ListMutationCommand::DeleteListWithTasks{requireEmpty}},
        .listId = list.id,
        .localOperationId = LocalOperationIDLogic::create(*actions.generator),
        .workspaceId = list.workspaceId};
    auto pending = actions.repository->commitOptimisticListDeletion(
        sync::ListOutboxLogic::createListOutboxEntry(std::move(mutation)));
    const local_db::LocalCommitResult committed = co_await std::move(pending);
    if (!committed) {
        co_return std::unexpected(writeFailure(committed));
    }
    co_return AccountActionResult<void>{};
}

// Starts the read of one list as a child task that the caller can cancel.
runtime::TaskHandle<ListTasksReadResult> startTaskRead(const ListTasksReader& readTasks,
                                                       domain::ListId listId,
                                                       domain::WorkspaceId workspaceId) {
    // The lambda holds its own copies because `readTasks` is only a reference to the caller's
    // object, which the child must not rely on.
    return runtime::spawn([readTasks, listId = std::move(listId),
                           workspaceId = std::move(workspaceId)](runtime::CancellationToken token) {
        return readTasks(listId, workspaceId, std::move(token));
    });
}

// True for an empty vector, so empty lists pass; a single task of another list or workspace makes
// it false.
bool belongsTo(const std::vector<domain::Task>& tasks, const domain::ListId& listId,
               const domain::WorkspaceId& workspaceId) {
    return std::ranges::all_of(tasks, [&](const domain::Task& task) {
        return task.listId == listId && task.workspaceId == workspaceId;
    });
}

QCoro::Task<AccountActionResult<void>> deleteListAndMoveTasks(ListActions actions, List source,
                                                              List destination,
                                                              domain::Workspace workspace) {
    // Tested before the workspaces, so naming one list as both source and destination always gives
    // "DESTINATION_LIST_INVALID".
    if (destination.id == source.id) {
        co_return domainFailure({kDestinationListInvalid});
    }
    if (source.workspaceId != workspace.id || destination.workspaceId != workspace.id) {
        co_return domainFailure({kListActionWorkspaceMismatch});
    }
    // Both reads are started before either is awaited, so the second need not wait for the first
    // to finish.
    const auto sourceRead = startTaskRead(actions.readTasks, source.id, workspace.id);
    const auto destinationRead = startTaskRead(actions.readTasks, destination.id, workspace.id);
    const ListTasksReadResult sourceTasks = co_await sourceRead.value();
    if (!sourceTasks) {
        // Cancels the other read and then waits for it, so the action does not return while its
        // child is still running. If both reads fail, the source's error is the one answered.
        destinationRead.cancel();
        try {
            co_await destinationRead.value();
        } catch (...) {
            // Only its end matters here: the source's error is the answer.
        }
        co_return std::unexpected(AccountActionError::read(sourceTasks.error()));
    }
    // Nothing is left to cancel on a failure here, as the source read has already ended.
    const ListTasksReadResult destinationTasks = co_await destinationRead.value();
    if (!destinationTasks) {
        co_return std::unexpected(AccountActionError::read(destinationTasks.error()));
    }
    // Checks what the reader returned before order keys are derived from it, since a stray task
    // would otherwise be given a place in the destination.
    if (!belongsTo(*sourceTasks, source.id, workspace.id) ||
        !belongsTo(*destinationTasks, destination.id, workspace.id)) {
        co_return domainFailure({kListActionWorkspaceMismatch});
    }
    // Needed before the provisional orders, which are computed from it; the same identifier then
    // goes into the mutation.
    sync::LocalOperationId operationId = LocalOperationIDLogic::create(*actions.generator);
    // Finds the destination's last task without relying on the order of the read. For order keys
    // a, c and b it is the task with c; an empty destination gives the end iterator, which becomes
    // `std::nullopt` below instead of being dereferenced.
    const auto last = std::ranges::max_element(*destinationTasks, ListActionLogic::precedes);
    auto orders = sync::ListMutationLogic::createDeleteListProvisionalTaskOrders(
        {.destinationLastOrderKey =
             last == destinationTasks->end() ? std::nullopt : std::optional(last->orderKey),
         .localOperationId = operationId,
         .sourceTasks = *sourceTasks});
    if (!orders) {
        co_return domainFailure(std::move(orders.error()));
    }
    sync::ListMutation mutation{
        .command = {sync::DeleteListAndMoveTasksCommand{
            .destinationListId = destination.id, .provisionalTaskOrders = std::move(*orders)}},
        .listId = source.id,
        .localOperationId = std::move(operationId),
        .workspaceId = workspace.id};
    // The input itself names only the lists and the workspace; the new task orders reach the
    // repository inside the outbox entry's command.
    local_db::CommitOptimisticListDeletionAndTaskMoveInput input{
        .destinationListId = destination.id,
        .outboxEntry = sync::ListOutboxLogic::createListOutboxEntry(std::move(mutation)),
        .sourceListId = source.id,
        .workspaceId = workspace.id};
    auto pending = actions.repository->commitOptimisticListDeletionAndTaskMove(std::move(input));
    const local_db::LocalCommitResult committed = co_await std::move(pending);
    if (!committed) {
        co_return std::unexpected(writeFailure(committed));
    }
    co_return AccountActionResult<void>{};
}

}  // namespace

QCoro::Task<ListResult> ListActions::create(CreateListActionInput input) const {
    return createList(*this, std::move(input));
}

QCoro::Task<ListResult> ListActions::rename(List list, std::string name) const {
    return renameList(*this, std::move(list), std::move(name));
}

QCoro::Task<ListResult> ListActions::move(List list, std::optional<List> previousList,
                                          std::optional<List> nextList) const {
    return moveList(*this, std::move(list), std::move(previousList), std::move(nextList));
}

QCoro::Task<AccountActionResult<std::size_t>> ListActions::taskCount(List list) const {
    return countListTasks(*this, std::move(list));
}

QCoro::Task<AccountActionResult<void>> ListActions::deleteWithTasks(List list,
                                                                    bool requireEmpty) const {
    return deleteListWithTasks(*this, std::move(list), requireEmpty);
}

QCoro::Task<AccountActionResult<void>> ListActions::deleteAndMove(
    List sourceList, List destinationList, domain::Workspace workspace) const {
    return deleteListAndMoveTasks(*this, std::move(sourceList), std::move(destinationList),
                                  std::move(workspace));
}

}  // namespace quorla::app_logic
