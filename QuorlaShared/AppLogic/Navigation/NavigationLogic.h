// The reducers of the window's navigation: each takes the state and one request and returns the
// next state, with no other effect. Deep links and notification taps arrive here as routes.
#pragma once

#include <vector>

#include "AppLogic/Navigation/AppNavigationState.h"
#include "AppLogic/Navigation/Route.h"

namespace quorla::app_logic::NavigationLogic {

// Pushing a route onto a stack appends it unless the stack's last element equals it; only the
// top is compared.

// A task list route becomes the root and resets everything else (invitation token included). A
// task route opens the detail sheet (its stack emptied unless it is the detail already shown). A
// join route empties the path and opens the new-workspace sheet with its token; the list manager
// and the new-workspace sheet (which forgets the token) keep the path. Every other route is pushed
// onto the path. Every route but the task route closes the detail, and each clears the sheet
// flags it does not set.
[[nodiscard]] AppNavigationState navigate(const Route& route, AppNavigationState state);

// Inside an open task detail, pushes `route` onto the detail's stack and keeps everything else;
// without a detail, or for a task route, the same as navigate.
[[nodiscard]] AppNavigationState navigateFromTaskDetail(const Route& route,
                                                        AppNavigationState state);

// The detail's stack replaced by `path`.
[[nodiscard]] AppNavigationState setTaskDetailPath(std::vector<Route> path,
                                                   AppNavigationState state);

// Closes the detail and shows `taskList`; the path survives only when search is on top.
[[nodiscard]] AppNavigationState returnFromTaskDetail(const TaskListRoute& taskList,
                                                      AppNavigationState state);

// Closes the detail and empties its stack.
[[nodiscard]] AppNavigationState dismissTaskDetail(AppNavigationState state);

// The main stack replaced by `path`, as the platform's stack reports pops and pushes. A task
// route on top is taken off and opened as the detail sheet instead (navigate).
[[nodiscard]] AppNavigationState setPath(std::vector<Route> path, AppNavigationState state);

// Undoes the innermost thing shown: the new-workspace sheet (keeping the token), else the list
// manager, else the top of the detail's stack or the detail itself, else the top of the path.
// Nothing shown, nothing changes.
[[nodiscard]] AppNavigationState goBack(AppNavigationState state);

}  // namespace quorla::app_logic::NavigationLogic
