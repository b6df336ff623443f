/*
 * Each function takes a selection state by value or builds a new one and returns the result, so
 * the caller must store what it gets back.
 */
#include "AppLogic/TaskList/TaskListSelectionLogic.h"

namespace quorla::app_logic::TaskListSelectionLogic {

TaskListSelectionState begin(const domain::TaskId& taskID) {
    return {.isSelecting = true, .selectedTaskIDs = {taskID}};
}

TaskListSelectionState toggle(const domain::TaskId& taskID, TaskListSelectionState state) {
    if (!state.isSelecting) {
        return state;
    }
    // The erase doubles as the membership test: a count of 0 means the task was not selected, so
    // it is added; toggling twice restores the selection.
    if (state.selectedTaskIDs.erase(taskID) == 0) {
        state.selectedTaskIDs.insert(taskID);
    }
    return state;
}

TaskListSelectionState retainAvailable(const std::unordered_set<domain::TaskId>& taskIDs,
                                       TaskListSelectionState state) {
    std::erase_if(state.selectedTaskIDs,
                  [&](const domain::TaskId& selected) { return !taskIDs.contains(selected); });
    return state;
}

TaskListSelectionState end() {
    return {};
}

}  // namespace quorla::app_logic::TaskListSelectionLogic
