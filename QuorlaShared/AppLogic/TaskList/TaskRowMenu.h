// The values of a task row's context menu: its stages, the task and workspace it is built for, the
// items it shows and the selections its keys stand for.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "AppLogic/TaskList/TranslateFunction.h"
#include "Domain/Core/Identifiers.h"
#include "Domain/Core/RawValue.h"
#include "Domain/Recurrence/RecurrenceRule.h"
#include "Domain/Time/Due.h"
#include "Domain/Time/IanaTimeZone.h"

namespace quorla::app_logic {

// The root menu, the stage that toggles assignees and the stage that picks a destination list.
enum class TaskRowMenuStage { root, assignees, moveToList };

}  // namespace quorla::app_logic

template <>
struct quorla::domain::RawValues<quorla::app_logic::TaskRowMenuStage> {
    using enum quorla::app_logic::TaskRowMenuStage;
    static constexpr auto cases = std::to_array<RawValueCase<quorla::app_logic::TaskRowMenuStage>>({
        {root, "ROOT"},
        {assignees, "ASSIGNEES"},
        {moveToList, "MOVE_TO_LIST"},
    });
};

namespace quorla::app_logic {

// A member who can be assigned, and whether the task has them already.
struct TaskRowAssigneeCandidate {
    std::optional<std::string> displayName;
    domain::UserId id;
    bool isCurrentUser = false;
    bool selected = false;

    bool operator==(const TaskRowAssigneeCandidate&) const = default;
};

// The task as the menu sees it.
struct TaskRowMenuTask {
    std::vector<TaskRowAssigneeCandidate> assigneeCandidates;
    domain::Due due;
    std::string listId;
    std::optional<domain::RecurrenceRuleValue<domain::IanaTimeZone>> recurrence;
    std::string title;

    bool operator==(const TaskRowMenuTask&) const = default;
};

// A list of the task's workspace.
struct TaskRowMenuList {
    std::string id;
    std::string name;

    bool operator==(const TaskRowMenuList&) const = default;
};

// The workspace's lists in the order shown, and the catalog lookup.
struct TaskRowMenuContext {
    std::vector<TaskRowMenuList> lists;
    TranslateFunction translate;
};

struct TaskRowMenuItem {
    bool destructive = false;
    std::string key;
    std::string label;

    bool operator==(const TaskRowMenuItem&) const = default;
};

struct TaskRowMenu {
    std::vector<TaskRowMenuItem> items;
    std::string title;

    bool operator==(const TaskRowMenu&) const = default;
};

// What a chosen item asks for. `Delete` deletes the task.
struct TaskRowMenuSelection {
    struct ToggleAssignee {
        std::string userId;
        bool operator==(const ToggleAssignee&) const = default;
    };
    struct MoveToList {
        std::string listId;
        bool operator==(const MoveToList&) const = default;
    };
    struct DueToday {
        bool operator==(const DueToday&) const = default;
    };
    struct DueTomorrow {
        bool operator==(const DueTomorrow&) const = default;
    };
    struct ClearDue {
        bool operator==(const ClearDue&) const = default;
    };
    struct OpenAssignees {
        bool operator==(const OpenAssignees&) const = default;
    };
    struct OpenMoveToList {
        bool operator==(const OpenMoveToList&) const = default;
    };
    struct Delete {
        bool operator==(const Delete&) const = default;
    };
    struct InviteMembers {
        bool operator==(const InviteMembers&) const = default;
    };

    std::variant<ToggleAssignee, MoveToList, DueToday, DueTomorrow, ClearDue, OpenAssignees,
                 OpenMoveToList, Delete, InviteMembers>
        value;

    bool operator==(const TaskRowMenuSelection&) const = default;
};

}  // namespace quorla::app_logic
