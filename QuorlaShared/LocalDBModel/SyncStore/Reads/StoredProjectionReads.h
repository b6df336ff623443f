// Domain values rebuilt from the rows the sync store's driver reads, shared by the live queries.
// Each throws on the first driver failure or refused row; a query turns that into its failure.
#pragma once

#include <optional>
#include <vector>

#include "Domain/List/List.h"
#include "Domain/Task/Task.h"
#include "Domain/Task/TaskComments.h"
#include "Domain/Workspace/User.h"
#include "Domain/Workspace/Workspace.h"
#include "LocalDBModel/SyncStore/LocalInitialSyncDriver.h"

namespace quorla::local_db::StoredProjectionReads {

// The rows in their order; the first row the converter refuses throws.
[[nodiscard]] std::vector<domain::List> listsFromRows(
    const std::vector<ListProjectionRecord>& rows);

// Each task with its subtask, reminder and assignee rows, read in that order per row; a failing
// read throws at once, a refused row after every row was converted (the first in row order).
[[nodiscard]] std::vector<domain::Task> tasksFromRows(
    LocalInitialSyncDriver& driver, const std::vector<TaskProjectionRecord>& rows);

// The task's comments in stored order, checked as a stored collection; none gives an empty one.
[[nodiscard]] domain::TaskComments taskComments(LocalInitialSyncDriver& driver,
                                                const domain::WorkspaceId& workspaceId,
                                                const domain::TaskId& taskId);

// The workspace rebuilt from its row and membership rows; none without a row.
[[nodiscard]] std::optional<domain::Workspace> readWorkspace(
    LocalInitialSyncDriver& driver, const domain::WorkspaceId& workspaceId);

// The user rebuilt from its row and workspace-access rows; none without a row.
[[nodiscard]] std::optional<domain::User> readUser(LocalInitialSyncDriver& driver,
                                                   const domain::UserId& userId);

}  // namespace quorla::local_db::StoredProjectionReads
