// The optimistic local changes of the lists of a workspace.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <QCoro/QCoroTask>

#include "AppLogic/Actions/AccountActionError.h"
#include "AppLogic/Actions/UUIDGenerator.h"
#include "AppLogic/LocalRepository/LocalMutationRepositoryAPI.h"
#include "Domain/List/List.h"
#include "Domain/Task/Task.h"
#include "Domain/Workspace/Workspace.h"
#include "Runtime/Cancellation.h"

namespace quorla::app_logic {

// The request to create a list between two neighbours (none as `nextList` makes it the last, none
// as `previousList` the first); the caller chooses its id.
struct CreateListActionInput {
    domain::ListId id;
    std::string name;
    domain::WorkspaceId workspaceId;
    std::optional<domain::List> nextList;
    std::optional<domain::List> previousList;
};

// The tasks of one list, or why they could not be read.
using ListTasksReadResult =
    std::expected<std::vector<domain::Task>, local_db::LocalRepositoryReadError>;

// Reads the tasks of a list of a workspace from the local store; it may stop early once the
// token is cancelled. Never throws; callable from any thread.
using ListTasksReader = std::function<QCoro::Task<ListTasksReadResult>(
    domain::ListId, domain::WorkspaceId, runtime::CancellationToken)>;

// Checks a list change with the list rules and the action's own checks (all before any draw),
// then commits it with its queued list command. Answers the list as committed (create, rename,
// move), nothing (deletions), a `domain` failure, a `read` failure of the task read, or the
// repository's `write` failure; never throws.
struct ListActions {
    std::shared_ptr<LocalListMutationRepositoryAPI> repository;
    // Local operation identifiers; create and move use the string as order-key suffix too.
    std::shared_ptr<UUIDGenerator> generator;
    ListTasksReader readTasks;

    // "LIST_ACTION_WORKSPACE_MISMATCH" for a neighbour of another workspace; the name is made
    // single-line before the list rules check it.
    [[nodiscard]] QCoro::Task<AccountActionResult<domain::List>> create(
        CreateListActionInput input) const;
    // A rename to the current name is committed like any other.
    [[nodiscard]] QCoro::Task<AccountActionResult<domain::List>> rename(domain::List list,
                                                                        std::string name) const;
    // "LIST_ACTION_WORKSPACE_MISMATCH" for a neighbour of another workspace or the list itself.
    [[nodiscard]] QCoro::Task<AccountActionResult<domain::List>> move(
        domain::List list, std::optional<domain::List> previousList,
        std::optional<domain::List> nextList) const;
    [[nodiscard]] QCoro::Task<AccountActionResult<std::size_t>> taskCount(domain::List list) const;
    // "LIST_NOT_EMPTY" when `requireEmpty` and the list holds a task; otherwise more than 400
    // tasks give "LIST_TASK_DELETE_LIMIT_EXCEEDED".
    [[nodiscard]] QCoro::Task<AccountActionResult<void>> deleteWithTasks(domain::List list,
                                                                         bool requireEmpty) const;
    // Reads both lists at once; "DESTINATION_LIST_INVALID" for the same list twice and
    // "LIST_ACTION_WORKSPACE_MISMATCH" for a list or a read task outside the workspace or its list
    // are checked before anything is drawn. A failed source read cancels the destination read and
    // wins; more than 400 moved tasks give "LIST_TASK_MOVE_LIMIT_EXCEEDED".
    [[nodiscard]] QCoro::Task<AccountActionResult<void>> deleteAndMove(
        domain::List sourceList, domain::List destinationList, domain::Workspace workspace) const;
};

}  // namespace quorla::app_logic
