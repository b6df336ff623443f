// A task rebuilt from its stored row and child rows, as the widget completes it.
#pragma once

#include "Domain/Task/Task.h"
#include "LocalDBModel/Rows/TaskProjectionRecord.h"
#include "Persistence/Access/SqlConnection.h"
#include "Persistence/Rows/SqlUnreadableRows.h"

namespace quorla::persistence {

// Reads the task's subtasks, reminders and assignees in their stored order (a child row that does
// not read is reported to `unreadable` and left out) and converts the whole; throws the
// conversion's `LocalProjectionConversionError`.
[[nodiscard]] domain::Task assembleStoredTask(SqlConnection& db,
                                              const local_db::TaskProjectionRecord& row,
                                              SqlUnreadableRows& unreadable);

}  // namespace quorla::persistence
