/*
 * Builds a row's data from a flat argument list, moving the texts, optionals and assignees into
 * place instead of copying them.
 */
#include "UI/TaskList/TaskListRowViewData.h"

#include <utility>

namespace quorla::ui {

TaskListRowViewData TaskListRowViewData::make(
    std::string id, std::string title, bool completed, bool pinned,
    std::optional<std::string> accessibilityContext, std::optional<TaskListRowDue> due,
    std::optional<std::string> recurrence, std::optional<TaskListRowSubtask> subtask,
    std::vector<TaskListRowAssignee> assignees, bool completionBusy, bool hasMemo,
    std::int64_t commentCount, std::int64_t attachmentCount) {
    // Designated initializers must follow the struct's declaration order, where hasMemo comes
    // before the counts and completionBusy last, unlike the parameters. Naming the fields keeps
    // these two neighbouring bool parameters from being swapped unnoticed.
    return {.taskID = domain::TaskId{std::move(id)},
            .title = std::move(title),
            .completed = completed,
            .pinned = pinned,
            .accessibilityContext = std::move(accessibilityContext),
            .due = std::move(due),
            .recurrence = std::move(recurrence),
            .subtask = std::move(subtask),
            .assignees = std::move(assignees),
            .hasMemo = hasMemo,
            .commentCount = commentCount,
            .attachmentCount = attachmentCount,
            .completionBusy = completionBusy};
}

}  // namespace quorla::ui
