// A task as its row presents it, and the reuse of an unchanged array of rows.
#pragma once

#include <optional>
#include <vector>

#include "AppLogic/TaskList/TaskListDueEnvironment.h"
#include "AppLogic/TaskList/TaskListRowPresentation.h"
#include "AppLogic/TaskList/TranslateFunction.h"
#include "Domain/Task/Task.h"
#include "Domain/Time/SystemTimeZoneDatabase.h"
#include "Domain/Time/TimeZoneDatabase.h"

namespace quorla::app_logic::TaskListRowLogic {

// The row of `task`: assignee names as TaskRowMenuLogic::assigneeLabel names them, wrapped in
// "taskList.assigneeAccessibilityLabel" {"name"}; subtask progress
// "taskList.subtaskProgressLabel" {"done", "total"} (none without subtasks); the completion
// control's "taskList.reopenTaskAccessibilityLabel" or "taskList.completeTaskAccessibilityLabel"
// {"task"}; the due as TaskListTodayLogic::formatDue labels it; the recurrence summary.
[[nodiscard]] TaskListRowPresentation presentation(
    const domain::Task& task, const std::vector<TaskListRowAssigneeSource>& assignees,
    const TaskListDueEnvironment& environment, const TranslateFunction& translate,
    const domain::TimeZoneDatabase& database = domain::systemTimeZoneDatabase());

// `previous` when it is present and equal to `next` element by element, otherwise `next`, so a
// caller holding the earlier rows keeps them when nothing changed.
template <class Row>
[[nodiscard]] std::vector<Row> reuseUnchangedRows(const std::optional<std::vector<Row>>& previous,
                                                  std::vector<Row> next) {
    if (previous && *previous == next) {
        return *previous;
    }
    return next;
}

}  // namespace quorla::app_logic::TaskListRowLogic
