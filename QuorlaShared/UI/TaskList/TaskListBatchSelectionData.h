// The batch selection of rows, as the host hands it to the screen.
#pragma once

#include <functional>
#include <string>

#include "AppLogic/TaskList/TaskListSelectionLogic.h"

namespace quorla::ui {

// Equal when every field but the callbacks is.
struct TaskListBatchSelectionData {
    app_logic::TaskListSelectionState state;
    // The selection's assignees are being saved.
    bool saving = false;
    // Starts the mode with this task selected.
    std::function<void(const std::string& taskID)> onBegin;
    std::function<void(const std::string& taskID)> onToggle;
    std::function<void()> onEnd;
    std::function<void()> onAssignees;

    bool operator==(const TaskListBatchSelectionData& other) const {
        return state == other.state && saving == other.saving;
    }
};

}  // namespace quorla::ui
