// The groups of the task detail that are drafted and written together, and the moments at which
// drafts are written.
#pragma once

#include <array>
#include <variant>

#include "Domain/Core/RawValue.h"

namespace quorla::app_logic {

// Title and note (the autosave machine), the schedule (due, reminders, recurrence, relative due),
// the assignees.
enum class TaskDetailDraftGroup { content, schedule, assignees };

}  // namespace quorla::app_logic

template <>
struct quorla::domain::RawValues<quorla::app_logic::TaskDetailDraftGroup> {
    using enum quorla::app_logic::TaskDetailDraftGroup;
    static constexpr auto cases =
        std::to_array<RawValueCase<quorla::app_logic::TaskDetailDraftGroup>>({
            {content, "content"},
            {schedule, "schedule"},
            {assignees, "assignees"},
        });
    static constexpr bool codedInJson = true;
};

namespace quorla::app_logic {

inline constexpr auto kAllTaskDetailDraftGroups = domain::allCases<TaskDetailDraftGroup>();

// When drafts are written: a group's editor closed, a text input lost focus, the deadline passed,
// the application went to the background, the user leaves the task.
struct TaskDetailCommitPoint {
    struct EditorClosed {
        TaskDetailDraftGroup group = TaskDetailDraftGroup::content;
        bool operator==(const EditorClosed&) const = default;
    };
    struct Blur {
        bool operator==(const Blur&) const = default;
    };
    struct MaxWait {
        bool operator==(const MaxWait&) const = default;
    };
    struct Background {
        bool operator==(const Background&) const = default;
    };
    struct Leave {
        bool operator==(const Leave&) const = default;
    };

    std::variant<EditorClosed, Blur, MaxWait, Background, Leave> value;

    bool operator==(const TaskDetailCommitPoint&) const = default;
};

}  // namespace quorla::app_logic
