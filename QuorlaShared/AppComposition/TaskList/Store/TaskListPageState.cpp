/*
 * Builds shared rows from tasks, compares pages by value and carries old row values over into new
 * rows, so that unchanged tasks keep their address between results.
 */
#include "AppComposition/TaskList/Store/TaskListPageState.h"

#include <algorithm>
#include <string_view>
#include <unordered_map>
#include <utility>

namespace quorla::app_composition {

bool TaskListPageState::Ready::operator==(const Ready& other) const {
    return std::ranges::equal(tasks, other.tasks, [](const auto& lhs, const auto& rhs) {
        // The pointer test comes first, so shared rows skip the full comparison.
        return lhs == rhs || *lhs == *rhs;
    });
}

TaskListPageState readyTaskListPage(std::vector<domain::Task> tasks) {
    TaskListPageState::SharedTasks shared;
    shared.reserve(tasks.size());
    for (domain::Task& task : tasks) {
        shared.push_back(std::make_shared<const domain::Task>(std::move(task)));
    }
    return TaskListPageState{TaskListPageState::Ready{std::move(shared)}};
}

void keepUnchangedRows(TaskListPageState::SharedTasks& rows,
                       const TaskListPageState::SharedTasks& before) {
    std::unordered_map<std::string_view, const std::shared_ptr<const domain::Task>*> byID;
    byID.reserve(before.size());
    for (const auto& row : before) {
        // Keys and values point into `before`, which must stay unchanged during the call. For a
        // repeated identifier, `emplace` keeps the first row.
        byID.emplace(row->id.value, &row);
    }
    for (auto& row : rows) {
        if (const auto found = byID.find(row->id.value); found != byID.end()) {
            const auto& kept = *found->second;
            // An edited task fails the value test and keeps its new value.
            if (kept != row && *kept == *row) {
                row = kept;
            }
        }
    }
}

}  // namespace quorla::app_composition
