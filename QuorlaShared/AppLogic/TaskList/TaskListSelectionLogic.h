// The batch selection of the task list: select several tasks, then act on them together.
#pragma once

#include <unordered_set>

#include "Domain/Core/Identifiers.h"

namespace quorla::app_logic {

// Initially not selecting, nothing selected.
struct TaskListSelectionState {
    bool isSelecting = false;
    std::unordered_set<domain::TaskId> selectedTaskIDs;

    bool operator==(const TaskListSelectionState&) const = default;
};

}  // namespace quorla::app_logic

// Only `begin` enters selection mode and only `end` leaves it; an emptied selection keeps
// selecting.
namespace quorla::app_logic::TaskListSelectionLogic {

// Selecting, with `taskID` alone selected.
[[nodiscard]] TaskListSelectionState begin(const domain::TaskId& taskID);

// Adds or removes `taskID` while selecting; unchanged while not.
[[nodiscard]] TaskListSelectionState toggle(const domain::TaskId& taskID,
                                            TaskListSelectionState state);

// The selected tasks that are among `taskIDs`, selection mode unchanged.
[[nodiscard]] TaskListSelectionState retainAvailable(
    const std::unordered_set<domain::TaskId>& taskIDs, TaskListSelectionState state);

// Not selecting, nothing selected.
[[nodiscard]] TaskListSelectionState end();

}  // namespace quorla::app_logic::TaskListSelectionLogic
