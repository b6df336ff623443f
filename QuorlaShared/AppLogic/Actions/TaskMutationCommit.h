// The last step of every task, subtask and comment action: one optimistic commit.
#pragma once

#include <memory>

#include <QCoro/QCoroTask>

#include "AppLogic/Actions/AccountActionError.h"
#include "AppLogic/LocalRepository/LocalMutationRepositoryAPI.h"
#include "Domain/Task/Task.h"
#include "Domain/Task/TaskComments.h"
#include "SyncContract/Task/TaskMutation.h"

namespace quorla::app_logic {

// Commits `nextTask` with the queued mutation {command, operationId, the task's id and workspace};
// answers `nextTask`, or the repository's error as `write`.
[[nodiscard]] QCoro::Task<AccountActionResult<domain::Task>> commitTaskMutation(
    std::shared_ptr<LocalTaskMutationRepositoryAPI> repository, domain::Task nextTask,
    sync::TaskMutationCommand command, sync::LocalOperationId operationId);

// Commits `nextComments` with the queued mutation {command, operationId, their task and
// workspace}; answers `nextComments`, or the repository's error as `write`.
[[nodiscard]] QCoro::Task<AccountActionResult<domain::TaskComments>> commitCommentMutation(
    std::shared_ptr<LocalCommentMutationRepositoryAPI> repository,
    domain::TaskComments nextComments, sync::TaskMutationCommand command,
    sync::LocalOperationId operationId);

}  // namespace quorla::app_logic
