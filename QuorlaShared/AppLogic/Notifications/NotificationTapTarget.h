// What a tapped notification's payload names: home, a workspace, a list, a task or a comment.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <variant>

#include "Domain/Core/RawValue.h"

namespace quorla::app_logic {

// Identifiers are kept as received (non-empty UTF-8, compared byte for byte).
struct NotificationTapTarget {
    // Why a task notification was sent; carried along, never used to resolve the target.
    enum class TaskEvent { assigneeAdded, reminderDue, recurrenceAppeared, taskCreated, unknown };

    struct Workspace {
        std::string workspaceId;
        bool operator==(const Workspace&) const = default;
    };
    struct List {
        std::string workspaceId;
        std::string listId;
        bool operator==(const List&) const = default;
    };
    struct Task {
        std::string workspaceId;
        std::string listId;
        std::string taskId;
        TaskEvent eventType = TaskEvent::unknown;
        bool operator==(const Task&) const = default;
    };
    struct Comment {
        std::string workspaceId;
        std::string listId;
        std::string taskId;
        std::string commentId;
        bool operator==(const Comment&) const = default;
    };
    struct Home {
        bool operator==(const Home&) const = default;
    };

    std::variant<Workspace, List, Task, Comment, Home> value;

    // Every case but home names a workspace.
    [[nodiscard]] std::optional<std::string> workspaceId() const;
    // List, task and comment name a list.
    [[nodiscard]] std::optional<std::string> listId() const;
    // Task and comment name a task.
    [[nodiscard]] std::optional<std::string> taskId() const;

    bool operator==(const NotificationTapTarget&) const = default;
};

}  // namespace quorla::app_logic

template <>
struct quorla::domain::RawValues<quorla::app_logic::NotificationTapTarget::TaskEvent> {
    using enum quorla::app_logic::NotificationTapTarget::TaskEvent;
    static constexpr auto cases =
        std::to_array<RawValueCase<quorla::app_logic::NotificationTapTarget::TaskEvent>>({
            {assigneeAdded, "ASSIGNEE_ADDED"},
            {reminderDue, "REMINDER_DUE"},
            {recurrenceAppeared, "RECURRENCE_APPEARED"},
            {taskCreated, "TASK_CREATED"},
            {unknown, "UNKNOWN"},
        });
};
