// What a list's page derives from its data. Pure.
#pragma once

#include <cstddef>
#include <unordered_set>
#include <vector>

#include "Domain/Core/Identifiers.h"
#include "UI/TaskList/TaskListRowViewData.h"

namespace quorla::ui::TaskListPageLogic {

// Where the completed rows begin: the trailing run of completed rows, stopping at the first open
// row or retained row from the end, so a task whose completion still animates keeps its place
// (and every row above it keeps its own). The number of rows when none are completed.
[[nodiscard]] std::size_t completedStart(const std::vector<TaskListRowViewData>& rows,
                                         const std::unordered_set<domain::TaskId>& retained);

}  // namespace quorla::ui::TaskListPageLogic
