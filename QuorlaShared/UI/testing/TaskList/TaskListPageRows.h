// Rows and pages of the task list's pages for their tests and benchmark.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "UI/TaskList/TaskListRow.h"
#include "UI/TaskList/TaskListRowViewData.h"
#include "UI/TaskList/TaskListScreenValues.h"

namespace quorla::ui::testing {

[[nodiscard]] inline TaskListRowViewData pageRow(std::string id, bool completed = false) {
    TaskListRowViewData row;
    row.title = "Task " + id;
    row.taskID = domain::TaskId{std::move(id)};
    row.completed = completed;
    return row;
}

// Open rows for `open`, completed ones for `completed`, in that order.
[[nodiscard]] inline std::vector<TaskListRow> pageRows(
    const std::vector<std::string>& open, const std::vector<std::string>& completed = {}) {
    std::vector<TaskListRow> rows;
    for (const std::string& id : open) {
        rows.push_back(pageRow(id));
    }
    for (const std::string& id : completed) {
        rows.push_back(pageRow(id, true));
    }
    return rows;
}

[[nodiscard]] inline TaskListPreviousCompletedData olderBlock(std::int64_t count,
                                                              bool expanded = false,
                                                              std::vector<TaskListRow> tasks = {}) {
    TaskListPreviousCompletedData older;
    older.count = count;
    older.expanded = expanded;
    older.tasks = std::move(tasks);
    return older;
}

// A list's page of these rows and older completed tasks.
[[nodiscard]] inline TaskListPageData listPage(
    std::vector<TaskListRow> rows = {},
    std::optional<TaskListPreviousCompletedData> older = std::nullopt) {
    TaskListPageData page;
    page.tasks = std::move(rows);
    page.previousCompleted = std::move(older);
    return page;
}

// A list's page in this state.
[[nodiscard]] inline TaskListPageData statePage(AppStateVariant state) {
    TaskListPageData page;
    page.state = state;
    return page;
}

}  // namespace quorla::ui::testing
