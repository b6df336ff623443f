/*
 * Holds the defaults of the storage interfaces' optional methods, built from their pure virtual
 * methods or from an answer that fits a storage with nothing faster to offer. An override may save
 * reads but has to keep to the same meaning.
 */
#include "LocalDBModel/SyncStore/LocalInitialSyncDriver.h"

#include <utility>

namespace quorla::local_db {

// True costs at most a needless read, while a false with a row present would let a writer skip a
// row it has to heed.
bool LocalInitialSyncTransaction::mayHoldConfirmedDeletions() {
    return true;
}

bool LocalInitialSyncTransaction::mayHoldConfirmedPlacements() {
    return true;
}

bool LocalInitialSyncTransaction::mayHoldTaskOutboxRows(
    const domain::WorkspaceId& /*workspaceId*/) {
    return true;
}

void LocalInitialSyncTransaction::replaceTaskChildRows(const domain::WorkspaceId& workspaceId,
                                                       const std::string& taskId,
                                                       const LocalTaskChildRows& rows) {
    // A throw in a later replace leaves the earlier ones done; the rollback of the surrounding
    // transaction undoes them.
    replaceSubtasks(workspaceId, taskId, rows.subtasks);
    replaceTaskReminders(workspaceId, taskId, rows.reminders);
    replaceTaskAssignees(workspaceId, taskId, rows.assignees);
}

void LocalInitialSyncTransaction::readTaskChildRowsAhead(
    const domain::WorkspaceId& /*workspaceId*/, const std::vector<std::string>& /*taskIds*/) {}

std::vector<LocalTaskChildRows> LocalInitialSyncDriver::readTaskChildRows(
    const std::vector<TaskProjectionRecord>& tasks) {
    std::vector<LocalTaskChildRows> children;
    children.reserve(tasks.size());
    for (const TaskProjectionRecord& task : tasks) {
        const domain::WorkspaceId workspaceId{task.workspaceId.value};
        // A task without children still gets its entry, so result i belongs to task i.
        LocalTaskChildRows& rows = children.emplace_back();
        rows.subtasks = readSubtasks(workspaceId, task.id.value);
        rows.reminders = readTaskReminders(workspaceId, task.id.value);
        rows.assignees = readTaskAssignees(workspaceId, task.id.value);
    }
    return children;
}

VisibleListTaskRows LocalInitialSyncDriver::readVisibleListTasksAmong(
    const domain::WorkspaceId& workspaceId, const std::string& listId,
    const std::optional<domain::Instant>& completedAfter, bool hidesImmediately,
    const std::set<std::string>& taskIds) {
    VisibleListTaskRows read;
    for (TaskProjectionRecord& row :
         readVisibleListTasks(workspaceId, listId, completedAfter, hidesImmediately)) {
        // The id is copied before the row may be moved out below; the other way round it could be
        // read from an emptied row. With a, b, c visible and b, x asked for, the order is a, b, c
        // and the rows hold b alone.
        read.order.push_back(row.id.value);
        if (taskIds.contains(row.id.value)) {
            read.rows.push_back(std::move(row));
        }
    }
    return read;
}

std::shared_ptr<TouchedTaskFollower> LocalInitialSyncDriver::followTouchedTasks(
    const domain::WorkspaceId& /*workspaceId*/) {
    return nullptr;
}

}  // namespace quorla::local_db
