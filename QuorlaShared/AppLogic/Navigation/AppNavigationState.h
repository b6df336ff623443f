// The whole navigation state of the application window as one value; only NavigationLogic's
// reducers change it.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "AppLogic/Navigation/Route.h"

namespace quorla::app_logic {

// Equal over all fields. Made with a task list (and, optionally, a path and the two sheet
// flags); the task detail and the invitation token start absent.
struct AppNavigationState {
    // The task list at the root of the window.
    TaskListRoute taskList;
    // Screens pushed over the task list; the last one is visible.
    std::vector<Route> path{};
    // The task detail sheet, always a TaskRoute when present.
    std::optional<Route> taskDetail{};
    // Screens pushed inside the task detail sheet.
    std::vector<Route> taskDetailPath{};
    bool listsPresented = false;
    bool newWorkspacePresented = false;
    // The invitation that the new-workspace sheet offers to join.
    std::optional<std::string> invitationToken{};

    bool operator==(const AppNavigationState&) const = default;
};

}  // namespace quorla::app_logic
