/*
 * Turns one task into the texts and flags of its row, and a finished row into one spoken text. All
 * phrases are translated while the row is built, so the spoken text only joins strings the row
 * already holds, after a context that its caller supplies. Nothing is kept between calls; the same
 * inputs and translations give an equal row.
 */
#include "AppLogic/TaskList/TaskListRowLogic.h"

#include <algorithm>
#include <string>

#include "AppLogic/TaskList/TaskRecurrenceRowSummaryLogic.h"
#include "AppLogic/TaskList/TaskRowMenuLogic.h"
#include "Domain/Task/TaskStatus.h"

namespace quorla::app_logic {

std::string TaskListRowPresentation::accessibilityLabel(
    const std::optional<std::string>& context) const {
    std::vector<std::string> parts;
    // Filtering here, before the join, is what keeps a missing part from leaving a doubled or
    // trailing separator.
    const auto add = [&](const std::optional<std::string>& part) {
        if (part && !part->empty()) {
            parts.push_back(*part);
        }
    };
    add(context);
    add(title);
    // Only the due's words are spoken; its tone is not, so the text itself has to tell an overdue
    // task from others.
    add(due ? std::optional(due->text) : std::nullopt);
    add(recurrence);
    add(subtask ? std::optional(subtask->accessibilityLabel) : std::nullopt);
    for (const auto& assignee : assignees) {
        add(assignee.name);
    }
    std::string label;
    for (std::size_t index = 0; index < parts.size(); ++index) {
        // The separator goes before each part but the first: "Home" and "Buy milk" give "Home, Buy
        // milk", and no parts give an empty text.
        label += (index == 0 ? "" : ", ") + parts[index];
    }
    return label;
}

}  // namespace quorla::app_logic

namespace quorla::app_logic::TaskListRowLogic {

TaskListRowPresentation presentation(const domain::Task& task,
                                     const std::vector<TaskListRowAssigneeSource>& assignees,
                                     const TaskListDueEnvironment& environment,
                                     const TranslateFunction& translate,
                                     const domain::TimeZoneDatabase& database) {
    TaskListRowPresentation row;
    for (const auto& assignee : assignees) {
        const std::string name = TaskRowMenuLogic::assigneeLabel(assignee.displayName,
                                                                 assignee.isCurrentUser, translate);
        row.assignees.push_back(
            {.id = assignee.id,
             .name = translate("taskList.assigneeAccessibilityLabel", {{"name", name}})});
    }
    const auto total = static_cast<std::int64_t>(task.subtasks.size());
    // Without subtasks the field stays empty, so the row never announces a progress of 0 out of 0.
    if (total > 0) {
        const auto done = static_cast<std::int64_t>(
            std::count_if(task.subtasks.begin(), task.subtasks.end(),
                          [](const domain::Subtask& subtask) { return subtask.completed; }));
        row.subtask = TaskListRowSubtaskPresentation{
            .accessibilityLabel =
                translate("taskList.subtaskProgressLabel",
                          {{"done", std::to_string(done)}, {"total", std::to_string(total)}}),
            .done = done,
            .total = total};
    }
    // Set before the completion label and the due, which both read it.
    row.completed = task.status == domain::TaskStatus::completed;
    row.pinned = task.pinnedAt.has_value();
    row.completionAccessibilityLabel =
        translate(row.completed ? "taskList.reopenTaskAccessibilityLabel"
                                : "taskList.completeTaskAccessibilityLabel",
                  {{"task", task.title.value}});
    // Passing the completed flag keeps a finished task from being labelled overdue.
    row.due =
        TaskListTodayLogic::formatDue(task.due, row.completed, environment, translate, database);
    row.recurrence =
        TaskRecurrenceRowSummaryLogic::text(task.recurrence, environment.locale, translate);
    row.id = task.id.value;
    row.title = task.title.value;
    return row;
}

}  // namespace quorla::app_logic::TaskListRowLogic
