// The new-task composer's draft beyond its due, and the state that picks its destination list.
#pragma once

#include <optional>
#include <string>

#include "AppLogic/Navigation/Route.h"
#include "AppLogic/TaskDetail/TaskScheduleFormFields.h"
#include "AppLogic/TaskList/ComposerDue.h"
#include "Domain/Core/Identifiers.h"

namespace quorla::app_logic {

// The due state, the schedule picker's fields while they are edited, the code of the last refused
// submission and whether a submitted task is being created.
struct TaskListComposerDraft {
    ComposerDueState state{};
    std::optional<TaskScheduleFormFields> scheduleDraft{};
    std::optional<std::string> errorCode{};
    bool creating = false;

    // An empty due state, nothing else.
    [[nodiscard]] static TaskListComposerDraft empty() { return {}; }

    bool operator==(const TaskListComposerDraft&) const = default;
};

// The tab the composer sits under and the list picked in its list menu.
struct TaskListComposerListState {
    TaskListRoute::Selection tab{};
    std::optional<domain::ListId> selectedListID{};

    bool operator==(const TaskListComposerListState&) const = default;
};

}  // namespace quorla::app_logic
