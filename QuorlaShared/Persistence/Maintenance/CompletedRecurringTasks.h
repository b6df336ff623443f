// The recurrence repair's read of a workspace's task rows, which runs after every commit.
#pragma once

#include <string_view>

namespace quorla::persistence {

// The task rows of the workspace (the one argument) that are completed and recurring, by id. Its
// condition is the partial index `tasks_completed_recurring`'s, so the read visits those rows
// alone, however many open tasks the workspace holds.
inline constexpr std::string_view kCompletedRecurringTasksQuery =
    "SELECT * FROM tasks WHERE workspace_id = ? AND status = 'COMPLETED' AND "
    "recurrence_json IS NOT NULL AND completed_at_seconds IS NOT NULL AND "
    "completed_at_nanoseconds IS NOT NULL ORDER BY id ASC";

}  // namespace quorla::persistence
