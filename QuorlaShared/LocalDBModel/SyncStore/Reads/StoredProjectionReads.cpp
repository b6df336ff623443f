#include "LocalDBModel/SyncStore/Reads/StoredProjectionReads.h"

#include <expected>
#include <utility>

#include "Domain/Task/CommentLogic.h"
#include "LocalDBModel/Projection/TaskProjectionConverter.h"
#include "LocalDBModel/Projection/WorkspaceProjectionConverter.h"
#include "LocalDBModel/SyncStore/InvalidStoredData.h"

namespace quorla::local_db::StoredProjectionReads {
namespace {

template <class T, class Error>
T storedValueOrThrow(std::expected<T, Error> converted) {
    if (!converted) {
        throw InitialSyncWrites::InvalidStoredData::invalid();
    }
    return std::move(*converted);
}

}  // namespace

std::vector<domain::List> listsFromRows(const std::vector<ListProjectionRecord>& rows) {
    std::vector<domain::List> lists;
    lists.reserve(rows.size());
    for (const ListProjectionRecord& row : rows) {
        lists.push_back(storedValueOrThrow(ProjectionConverter::fromListProjection(row)));
    }
    return lists;
}

std::vector<domain::Task> tasksFromRows(LocalInitialSyncDriver& driver,
                                        const std::vector<TaskProjectionRecord>& rows) {
    std::vector<ProjectionConverter::ConversionResult<domain::Task>> converted;
    converted.reserve(rows.size());
    for (const TaskProjectionRecord& row : rows) {
        const domain::WorkspaceId workspaceId{row.workspaceId.value};
        auto subtasks = driver.readSubtasks(workspaceId, row.id.value);
        auto reminders = driver.readTaskReminders(workspaceId, row.id.value);
        auto assignees = driver.readTaskAssignees(workspaceId, row.id.value);
        converted.push_back(
            ProjectionConverter::fromTaskProjection(row, subtasks, reminders, assignees));
    }
    std::vector<domain::Task> tasks;
    tasks.reserve(converted.size());
    for (auto& task : converted) {
        tasks.push_back(storedValueOrThrow(std::move(task)));
    }
    return tasks;
}

domain::TaskComments taskComments(LocalInitialSyncDriver& driver,
                                  const domain::WorkspaceId& workspaceId,
                                  const domain::TaskId& taskId) {
    domain::TaskComments stored{.comments = {}, .taskId = taskId, .workspaceId = workspaceId};
    for (const CommentProjectionRecord& row : driver.readComments(workspaceId, taskId.value)) {
        stored.comments.push_back(
            storedValueOrThrow(ProjectionConverter::fromCommentProjection(row)));
    }
    return storedValueOrThrow(
        domain::CommentLogic::createTaskCommentsFromStored(std::move(stored)));
}

std::optional<domain::Workspace> readWorkspace(LocalInitialSyncDriver& driver,
                                               const domain::WorkspaceId& workspaceId) {
    const auto row = driver.readWorkspace(workspaceId);
    if (!row) {
        return std::nullopt;
    }
    return storedValueOrThrow(
        ProjectionConverter::fromWorkspaceProjection(*row, driver.readMemberships(workspaceId)));
}

std::optional<domain::User> readUser(LocalInitialSyncDriver& driver, const domain::UserId& userId) {
    const auto row = driver.readUser(userId);
    if (!row) {
        return std::nullopt;
    }
    return storedValueOrThrow(
        ProjectionConverter::fromUserProjection(*row, driver.readUserWorkspaceAccess(userId)));
}

}  // namespace quorla::local_db::StoredProjectionReads
