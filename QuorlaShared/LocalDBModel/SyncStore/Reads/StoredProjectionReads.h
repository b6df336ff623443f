// Domain values rebuilt from the rows the sync store's driver reads, shared by the live queries.
// A failing driver read throws. A row the converter refuses does not read: it is reported through
// the driver and left out (with the sub-rows read for it), and everything else is read.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "Domain/List/List.h"
#include "Domain/Task/Task.h"
#include "Domain/Task/TaskComments.h"
#include "Domain/Workspace/User.h"
#include "Domain/Workspace/Workspace.h"
#include "LocalDBModel/Queries/LocalWorkspaceFigures.h"
#include "LocalDBModel/SyncStore/LocalInitialSyncDriver.h"

namespace quorla::local_db::StoredProjectionReads {

// The rows in their order, refused ones left out.
[[nodiscard]] std::vector<domain::List> listsFromRows(
    LocalInitialSyncDriver& driver, const std::vector<ListProjectionRecord>& rows);

// Each task with its subtask, reminder and assignee rows (`readTaskChildRows`); a task whose rows
// the converter refuses is left out.
[[nodiscard]] std::vector<domain::Task> tasksFromRows(
    LocalInitialSyncDriver& driver, const std::vector<TaskProjectionRecord>& rows);

// The tasks of the rows with their child rows, position by position. A row the converter refuses
// is handed to `refused` with the conversion's code and reason, and left out.
[[nodiscard]] std::vector<domain::Task> tasksOfRows(
    const std::vector<TaskProjectionRecord>& rows, const std::vector<LocalTaskChildRows>& children,
    const std::function<void(const TaskProjectionRecord&, std::string reason)>& refused);

// As tasksFromRows over the rows `readRows` reads, those and their child rows read in one snapshot
// (`readInOneSnapshot`): a commit between the two reads cannot give a task row the child rows of
// another state.
[[nodiscard]] std::vector<domain::Task> tasksReadTogether(
    LocalInitialSyncDriver& driver,
    const std::function<std::vector<TaskProjectionRecord>()>& readRows);

// The task's comments in stored order, checked as a stored collection; none gives an empty one.
// A refused comment row is left out; comments that the collection's rules refuse together are
// reported under the task and read as none.
[[nodiscard]] domain::TaskComments taskComments(LocalInitialSyncDriver& driver,
                                                const domain::WorkspaceId& workspaceId,
                                                const domain::TaskId& taskId);

// The workspace rebuilt from its row and membership rows; none without a row or for a refused
// one.
[[nodiscard]] std::optional<domain::Workspace> readWorkspace(
    LocalInitialSyncDriver& driver, const domain::WorkspaceId& workspaceId);

// The figures of the workspace's row. Limits or a usage that do not read are reported under the
// workspace and read as none; the other figure still reads.
[[nodiscard]] LocalWorkspaceFigures workspaceFigures(LocalInitialSyncDriver& driver,
                                                     const domain::WorkspaceId& workspaceId,
                                                     const WorkspaceProjectionRecord& row);

struct StoredWorkspace {
    domain::Workspace workspace;
    LocalWorkspaceFigures figures;
};
// As readWorkspace, with the figures of its row (`workspaceFigures`); the workspace reads whatever
// they give.
[[nodiscard]] std::optional<StoredWorkspace> readWorkspaceWithFigures(
    LocalInitialSyncDriver& driver, const domain::WorkspaceId& workspaceId);

// The user rebuilt from its row and workspace-access rows; none without a row or for a refused
// one.
[[nodiscard]] std::optional<domain::User> readUser(LocalInitialSyncDriver& driver,
                                                   const domain::UserId& userId);

struct StoredUserWorkspace {
    domain::Workspace workspace;
    WorkspaceProjectionRecord row;
};
struct StoredUserWorkspaces {
    domain::User user;
    // In the user's order, refused ones left out.
    std::vector<StoredUserWorkspace> workspaces;
};
// The user (`readUser`) and each of the user's workspaces rebuilt from its row and membership
// rows, with the row; a refused workspace is reported and left out. None without the user or
// without a row of one of the user's workspaces.
[[nodiscard]] std::optional<StoredUserWorkspaces> readUserWorkspaces(LocalInitialSyncDriver& driver,
                                                                     const domain::UserId& userId);

}  // namespace quorla::local_db::StoredProjectionReads
