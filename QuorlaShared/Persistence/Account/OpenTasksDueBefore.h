// The Today read of a workspace's task rows, which runs after every commit.
#pragma once

#include <string_view>

namespace quorla::persistence {

// The open tasks of the workspace (the first argument) due before a second (the second and third),
// and the open recurring ones without a due that appeared before it. Each of its two conditions is
// a partial index's (`tasks_by_due`, `tasks_recurring_undated`), so the read visits those rows
// alone, however many undated open tasks the workspace holds.
inline constexpr std::string_view kOpenTasksDueBeforeQuery =
    "SELECT * FROM tasks WHERE workspace_id = ? AND status = 'OPEN' AND "
    "((due_at_seconds IS NOT NULL AND due_at_seconds < ?) OR (due_at_seconds IS NULL "
    "AND recurrence_json IS NOT NULL AND appeared_at_seconds < ?)) ORDER BY "
    "due_at_seconds ASC, due_at_nanoseconds ASC, order_key ASC, id ASC";

}  // namespace quorla::persistence
