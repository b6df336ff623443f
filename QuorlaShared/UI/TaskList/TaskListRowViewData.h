// What a task row shows, formatted by the task list's host: the task's texts and counts, its due,
// subtask progress and assignees, and how the row is drawn.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "Domain/Core/Identifiers.h"
#include "Domain/Core/RawValue.h"
#include "UI/TaskList/TaskListAvatarData.h"

namespace quorla::ui {

// Signalled dues ask for attention; muted ones read like the other meta items.
enum class TaskListRowDueTone { signal, muted };

struct TaskListRowDue {
    // Shown verbatim on one line.
    std::string text;
    TaskListRowDueTone tone = TaskListRowDueTone::muted;

    bool operator==(const TaskListRowDue&) const = default;
};

struct TaskListRowSubtask {
    std::int64_t done = 0;
    std::int64_t total = 0;
    // Spoken instead of the catalog's progress text when given.
    std::optional<std::string> accessibilityLabel;

    bool operator==(const TaskListRowSubtask&) const = default;
};

struct TaskListRowAssignee {
    domain::UserId userID;
    // Spoken in the row's label.
    std::string name;
    TaskListAvatarData avatar;

    [[nodiscard]] const std::string& id() const { return userID.value; }

    bool operator==(const TaskListRowAssignee&) const = default;
};

// Older completed rows have a smaller title, a fainter meta line and a muted ring.
enum class TaskListRowAppearance { standard, previousCompleted };

struct TaskListRowViewData {
    domain::TaskId taskID;
    std::string title;
    bool completed = false;
    bool pinned = false;
    // Said before the title; none says nothing first.
    std::optional<std::string> accessibilityContext;
    std::optional<TaskListRowDue> due;
    std::optional<std::string> recurrence;
    std::optional<TaskListRowSubtask> subtask;
    std::vector<TaskListRowAssignee> assignees;
    bool hasMemo = false;
    std::int64_t commentCount = 0;
    std::int64_t attachmentCount = 0;
    // A completion change of this task is in flight.
    bool completionBusy = false;

    // The fields in the host's order, `completionBusy` before `hasMemo`.
    [[nodiscard]] static TaskListRowViewData make(
        std::string id, std::string title, bool completed, bool pinned,
        std::optional<std::string> accessibilityContext, std::optional<TaskListRowDue> due,
        std::optional<std::string> recurrence, std::optional<TaskListRowSubtask> subtask,
        std::vector<TaskListRowAssignee> assignees, bool completionBusy, bool hasMemo,
        std::int64_t commentCount, std::int64_t attachmentCount);

    [[nodiscard]] const std::string& id() const { return taskID.value; }

    bool operator==(const TaskListRowViewData&) const = default;
};

}  // namespace quorla::ui

template <>
struct quorla::domain::RawValues<quorla::ui::TaskListRowAppearance> {
    using enum quorla::ui::TaskListRowAppearance;
    static constexpr auto cases = std::to_array<RawValueCase<quorla::ui::TaskListRowAppearance>>({
        {standard, "standard"},
        {previousCompleted, "previousCompleted"},
    });
};
