// What a task row shows and offers to assistive technologies, built by TaskListRowLogic.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "AppLogic/TaskList/TaskListTodayLogic.h"

namespace quorla::app_logic {

// One assignee of the task as the host knows it from the workspace's memberships.
struct TaskListRowAssigneeSource {
    std::string id;
    std::optional<std::string> displayName;
    bool isCurrentUser = false;

    bool operator==(const TaskListRowAssigneeSource&) const = default;
};

// `name` is the translated assignee phrase, not the bare name.
struct TaskListRowAssigneeLabel {
    std::string id;
    std::string name;

    bool operator==(const TaskListRowAssigneeLabel&) const = default;
};

struct TaskListRowSubtaskPresentation {
    std::string accessibilityLabel;
    std::int64_t done = 0;
    std::int64_t total = 0;

    bool operator==(const TaskListRowSubtaskPresentation&) const = default;
};

struct TaskListRowPresentation {
    std::vector<TaskListRowAssigneeLabel> assignees;
    std::optional<TaskListRowSubtaskPresentation> subtask;
    bool completed = false;
    bool pinned = false;
    std::string completionAccessibilityLabel;
    std::optional<TaskListDueLabel> due;
    std::optional<std::string> recurrence;
    std::string id;
    std::string title;

    // The row as one spoken text: context, title, due text, recurrence, subtask label, then the
    // assignee names, leaving out what is absent or empty, joined by ", ".
    [[nodiscard]] std::string accessibilityLabel(const std::optional<std::string>& context) const;

    bool operator==(const TaskListRowPresentation&) const = default;
};

}  // namespace quorla::app_logic
