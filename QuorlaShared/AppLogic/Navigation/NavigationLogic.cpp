/*
 * Each reducer takes the state by value, changes its copy and returns it, so a caller sees a
 * change only through the result. `navigate` holds the rules for each kind of route; `setPath` and
 * `navigateFromTaskDetail` hand task routes over to it, so that these open in the detail sheet
 * instead of being stacked as screens.
 */
#include "AppLogic/Navigation/NavigationLogic.h"

#include <utility>

namespace quorla::app_logic::NavigationLogic {
namespace {

// Compares with the top only, so opening the visible screen again adds nothing: pushing B on A, B
// changes nothing, while pushing A gives A, B, A.
void push(std::vector<Route>& stack, const Route& route) {
    if (stack.empty() || stack.back() != route) {
        stack.push_back(route);
    }
}

void closeTaskDetail(AppNavigationState& state) {
    state.taskDetail.reset();
    state.taskDetailPath.clear();
}

}  // namespace

AppNavigationState navigate(const Route& route, AppNavigationState state) {
    // Both sheets are closed up front; the branches below reopen the one their route asks for.
    state.listsPresented = false;
    state.newWorkspacePresented = false;
    if (const auto* taskList = std::get_if<TaskListRoute>(&route)) {
        state.taskList = *taskList;
        state.path.clear();
        closeTaskDetail(state);
        state.invitationToken.reset();
    } else if (std::holds_alternative<TaskRoute>(route)) {
        // Opening the task already shown keeps the screens pushed inside its sheet; another task
        // starts with none. `path` stays, so closing the sheet reveals the screens beneath it.
        if (state.taskDetail != route) {
            state.taskDetail = route;
            state.taskDetailPath.clear();
        }
    } else if (const auto* join = std::get_if<JoinWorkspaceRoute>(&route)) {
        state.path.clear();
        closeTaskDetail(state);
        state.newWorkspacePresented = true;
        state.invitationToken = join->token;
    } else if (std::holds_alternative<ListsRoute>(route)) {
        closeTaskDetail(state);
        state.listsPresented = true;
    } else if (std::holds_alternative<WorkspaceNewRoute>(route)) {
        closeTaskDetail(state);
        state.newWorkspacePresented = true;
        // Without this the sheet would still offer an invitation left by an earlier join route.
        state.invitationToken.reset();
    } else {
        push(state.path, route);
        closeTaskDetail(state);
    }
    return state;
}

AppNavigationState navigateFromTaskDetail(const Route& route, AppNavigationState state) {
    // With no sheet open there is nothing to push into, and a task route replaces the sheet's task
    // rather than stacking on it.
    if (!state.taskDetail || std::holds_alternative<TaskRoute>(route)) {
        return navigate(route, std::move(state));
    }
    push(state.taskDetailPath, route);
    return state;
}

AppNavigationState setTaskDetailPath(std::vector<Route> path, AppNavigationState state) {
    state.taskDetailPath = std::move(path);
    return state;
}

AppNavigationState returnFromTaskDetail(const TaskListRoute& taskList, AppNavigationState state) {
    state.taskList = taskList;
    closeTaskDetail(state);
    // A search on top stays visible over the new task list. Any other top screen clears the whole
    // path, including a search further down.
    if (state.path.empty() || !std::holds_alternative<SearchRoute>(state.path.back())) {
        state.path.clear();
    }
    return state;
}

AppNavigationState dismissTaskDetail(AppNavigationState state) {
    closeTaskDetail(state);
    return state;
}

AppNavigationState setPath(std::vector<Route> path, AppNavigationState state) {
    // A path ending in a task is split: X, task 7 leaves X in `path` and opens task 7 in the
    // sheet. The shortened path is stored first because `navigate` leaves it alone for a task
    // route.
    if (!path.empty() && std::holds_alternative<TaskRoute>(path.back())) {
        const Route task = std::move(path.back());
        path.pop_back();
        state.path = std::move(path);
        return navigate(task, std::move(state));
    }
    state.path = std::move(path);
    return state;
}

// Undoes one layer per call, from the top: the new-workspace sheet, the lists sheet, the screens
// inside the task detail, the detail itself, then the path. With nothing open the state comes back
// unchanged.
AppNavigationState goBack(AppNavigationState state) {
    if (state.newWorkspacePresented) {
        state.newWorkspacePresented = false;
    } else if (state.listsPresented) {
        state.listsPresented = false;
    } else if (state.taskDetail) {
        if (state.taskDetailPath.empty()) {
            state.taskDetail.reset();
        } else {
            state.taskDetailPath.pop_back();
        }
    } else if (!state.path.empty()) {
        state.path.pop_back();
    }
    return state;
}

}  // namespace quorla::app_logic::NavigationLogic
