// A task rebuilt from its stored row and child rows, as the widget reads and completes it.
#pragma once

#include "Domain/Task/Task.h"
#include "LocalDBModel/Rows/TaskProjectionRecord.h"
#include "Persistence/Access/SqlConnection.h"

namespace quorla::persistence {

// Reads the task's subtasks, reminders and assignees in their stored order and converts the
// whole; throws the row decoders' errors and the conversion's `LocalProjectionConversionError`.
[[nodiscard]] domain::Task assembleStoredTask(SqlConnection& db,
                                              const local_db::TaskProjectionRecord& row);

}  // namespace quorla::persistence
