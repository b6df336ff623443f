// The child rows of many tasks read a kind at a time, the way a list of tasks is shown.
#pragma once

#include <cstddef>
#include <vector>

#include "LocalDBModel/Rows/TaskProjectionRecord.h"
#include "LocalDBModel/SyncStore/LocalInitialSyncDriver.h"
#include "Persistence/Access/SqlConnection.h"
#include "Persistence/Rows/SqlUnreadableRows.h"

namespace quorla::persistence {

// The most task ids one statement binds; a longer list takes one statement per this many.
inline constexpr std::size_t kMostTaskIdsPerChildStatement = 1024;

// For each task row, in order, its subtask, reminder and assignee rows as the per-task reads
// give them (subtasks by order key then id, reminders by id, assignees by user id; a task id is
// matched by its exact bytes within the task's workspace). One statement per kind reads the rows
// of up to `kMostTaskIdsPerChildStatement` tasks of a workspace; run it inside one read of the
// pool so every kind comes from one snapshot. A row that does not read is reported to
// `unreadable` and left out; a failing statement throws.
[[nodiscard]] std::vector<local_db::LocalTaskChildRows> readTaskChildRows(
    SqlConnection& reader, const std::vector<local_db::TaskProjectionRecord>& tasks,
    SqlUnreadableRows& unreadable);

}  // namespace quorla::persistence
