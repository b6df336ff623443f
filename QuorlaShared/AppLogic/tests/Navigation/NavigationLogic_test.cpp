/*
 * Checks the pure functions that turn one navigation state into the next. Most tests are tables:
 * each row holds a name, a function to apply, a state before and the full state expected after,
 * and one helper runs them all. Many rows start from a state with everything open, so whatever a
 * step closes, keeps or forgets is visible. The tables cover moving to a route, moving from inside
 * a task detail, replacing the stacks, leaving the detail and going back.
 */
#include "AppLogic/Navigation/NavigationLogic.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "AppLogic/testing/Navigation/RoutePrinting.h"

namespace quorla::app_logic {
namespace {

// The default list, used where nothing else is shown. The two lists below differ in both selection
// and workspace, so a result that keeps the wrong one cannot compare equal.
const TaskListRoute kFirstList{};
const TaskListRoute kListL1{.selection = TaskListRoute::List{"l1"}, .workspaceId = "w1"};
const TaskListRoute kTodayW2{.selection = TaskListRoute::Today{}, .workspaceId = "w2"};
const Route kTaskT1 = TaskRoute{.taskId = "t1", .listId = "l1"};
const Route kTaskT2 = TaskRoute{.taskId = "t2"};
const Route kSettings = SettingsRoute{};
const Route kSearch = SearchRoute{};
const Route kSupport = SupportRoute{};

// A window showing everything at once: a path, a detail with its own stack, both sheets and an
// invitation.
AppNavigationState busyState() {
    // Expected states are often built by changing a copy of this one, which shows that the
    // remaining fields must stay as they are.
    return {
        .taskList = kListL1,
        .path = {kSearch},
        .taskDetail = kTaskT1,
        .taskDetailPath = {kSettings},
        .listsPresented = true,
        .newWorkspacePresented = true,
        .invitationToken = "tok",
    };
}

// The whole state is compared, so a field left out of `after` is a claim too: it must have its
// default value, such as an empty path or a closed sheet.
struct ReducerCase {
    std::string name;
    std::function<AppNavigationState(AppNavigationState)> reduce;
    AppNavigationState before;
    AppNavigationState after;
};

void expectReducerCases(const std::vector<ReducerCase>& cases) {
    // The names bind by position and have to follow the member order of the struct.
    for (const auto& [name, reduce, before, after] : cases) {
        SCOPED_TRACE(name);
        EXPECT_EQ(reduce(before), after);
    }
}

// Captures the route by value, because the returned function runs later, when the argument is
// gone.
std::function<AppNavigationState(AppNavigationState)> navigating(Route route) {
    return [route](AppNavigationState state) {
        return NavigationLogic::navigate(route, std::move(state));
    };
}

// Only the top of the path counts: settings on settings changes nothing, while settings on
// [settings, search] is pushed a second time. Routes are equal only if their values are, so
// support with a context reference goes on top of plain support.
TEST(NavigationLogicTest, NavigatePushesOnlyWhatTheTopDoesNotShowAlready) {
    expectReducerCases({
        {"settings on settings",
         navigating(kSettings),
         {.taskList = kListL1, .path = {kSettings}},
         {.taskList = kListL1, .path = {kSettings}}},
        {"settings on settings under search",
         navigating(kSettings),
         {.taskList = kListL1, .path = {kSettings, kSearch}},
         {.taskList = kListL1, .path = {kSettings, kSearch, kSettings}}},
        {"support closes the detail and sheets, keeps the token",
         navigating(kSupport),
         busyState(),
         {.taskList = kListL1, .path = {kSearch, kSupport}, .invitationToken = "tok"}},
        {"equal routes compare their values",
         navigating(SupportRoute{.contextReference = "r"}),
         {.taskList = kListL1, .path = {kSupport}},
         {.taskList = kListL1, .path = {kSupport, SupportRoute{.contextReference = "r"}}}},
    });
}

// Opening lists, a task or a new workspace closes the other overlays but keeps the path; a task
// list and joining also empty the path. The invitation token survives lists and tasks, is dropped
// by a task list or a new workspace, and is replaced by joining, here `tok` by `abc`. Opening the
// task already shown keeps its detail stack, while another task starts with an empty one.
TEST(NavigationLogicTest, NavigateOpensSheetsAndTheTaskList) {
    expectReducerCases({
        {"lists with a detail open",
         navigating(ListsRoute{}),
         {.taskList = kListL1,
          .path = {kSearch},
          .taskDetail = kTaskT1,
          .taskDetailPath = {kSettings}},
         {.taskList = kListL1, .path = {kSearch}, .listsPresented = true}},
        {"lists keeps the token",
         navigating(ListsRoute{}),
         busyState(),
         {.taskList = kListL1,
          .path = {kSearch},
          .listsPresented = true,
          .invitationToken = "tok"}},
        {"the same task keeps its stack",
         navigating(kTaskT1),
         busyState(),
         {.taskList = kListL1,
          .path = {kSearch},
          .taskDetail = kTaskT1,
          .taskDetailPath = {kSettings},
          .invitationToken = "tok"}},
        {"another task replaces the detail",
         navigating(kTaskT2),
         busyState(),
         {.taskList = kListL1, .path = {kSearch}, .taskDetail = kTaskT2, .invitationToken = "tok"}},
        {"a task list resets everything",
         navigating(kTodayW2),
         busyState(),
         {.taskList = kTodayW2}},
        {"a new workspace forgets the token",
         navigating(WorkspaceNewRoute{}),
         busyState(),
         {.taskList = kListL1, .path = {kSearch}, .newWorkspacePresented = true}},
        {"joining a workspace",
         navigating(JoinWorkspaceRoute{"abc"}),
         busyState(),
         {.taskList = kListL1, .newWorkspacePresented = true, .invitationToken = "abc"}},
    });
}

// With a detail open, a route goes onto the detail's stack and the sheets stay as they are, unlike
// a plain `navigate`, which closes them. Without a detail, support lands on the main path and the
// sheets close. Another task replaces the detail instead of being stacked.
TEST(NavigationLogicTest, InsideTheDetailRoutesGoOntoItsOwnStack) {
    const auto fromDetail = [](Route route) {
        return [route](AppNavigationState state) {
            return NavigationLogic::navigateFromTaskDetail(route, std::move(state));
        };
    };
    expectReducerCases({
        {"support with a detail", fromDetail(kSupport), busyState(),
         [] {
             auto state = busyState();
             // The stack becomes [settings, support]; path, sheets and token are untouched.
             state.taskDetailPath.push_back(kSupport);
             return state;
         }()},
        {"the top of the detail's stack again", fromDetail(kSettings), busyState(), busyState()},
        {"support without a detail",
         fromDetail(kSupport),
         {.taskList = kListL1, .listsPresented = true, .newWorkspacePresented = true},
         {.taskList = kListL1, .path = {kSupport}}},
        {"another task",
         fromDetail(kTaskT2),
         busyState(),
         {.taskList = kListL1, .path = {kSearch}, .taskDetail = kTaskT2, .invitationToken = "tok"}},
    });
}

// A task may not stay on top of the main path: [search, task] becomes the path [search] with the
// task as detail, and the sheets close. Below the top a task is left alone. In the other rows just
// the given stack changes.
TEST(NavigationLogicTest, StacksAreReplacedAsThePlatformReportsThem) {
    const auto settingPath = [](std::vector<Route> path) {
        return [path](AppNavigationState state) {
            return NavigationLogic::setPath(path, std::move(state));
        };
    };
    const auto settingDetailPath = [](std::vector<Route> path) {
        return [path](AppNavigationState state) {
            return NavigationLogic::setTaskDetailPath(path, std::move(state));
        };
    };
    expectReducerCases({
        {"a task on top opens as the detail",
         settingPath({kSearch, kTaskT1}),
         {.taskList = kListL1,
          .path = {kSettings},
          .listsPresented = true,
          .newWorkspacePresented = true,
          .invitationToken = "tok"},
         {.taskList = kListL1, .path = {kSearch}, .taskDetail = kTaskT1, .invitationToken = "tok"}},
        {"an empty path", settingPath({}), busyState(),
         [] {
             auto state = busyState();
             // Emptying the path does not close the detail or the sheets.
             state.path.clear();
             return state;
         }()},
        {"a task below the top stays on the path", settingPath({kTaskT2, kSearch}), busyState(),
         [] {
             auto state = busyState();
             state.path = {kTaskT2, kSearch};
             return state;
         }()},
        {"the detail's stack", settingDetailPath({kSupport, kSearch}), busyState(),
         [] {
             auto state = busyState();
             state.taskDetailPath = {kSupport, kSearch};
             return state;
         }()},
    });
}

// The path survives only if search is its top. From [search, settings] it is emptied completely,
// not cut back to search. Sheets and token are kept in each case.
TEST(NavigationLogicTest, LeavingTheDetailKeepsThePathOnlyUnderSearch) {
    const auto returning = [](AppNavigationState state) {
        // The list to return to is passed in and replaces the current one, so these rows expect
        // `kTodayW2` instead of `kListL1`.
        return NavigationLogic::returnFromTaskDetail(kTodayW2, std::move(state));
    };
    const auto withPath = [](std::vector<Route> path) {
        auto state = busyState();
        state.path = std::move(path);
        return state;
    };
    expectReducerCases({
        {"search on top",
         returning,
         withPath({kSearch}),
         {.taskList = kTodayW2,
          .path = {kSearch},
          .listsPresented = true,
          .newWorkspacePresented = true,
          .invitationToken = "tok"}},
        {"search below the top",
         returning,
         withPath({kSearch, kSettings}),
         {.taskList = kTodayW2,
          .listsPresented = true,
          .newWorkspacePresented = true,
          .invitationToken = "tok"}},
        {"an empty path",
         returning,
         withPath({}),
         {.taskList = kTodayW2,
          .listsPresented = true,
          .newWorkspacePresented = true,
          .invitationToken = "tok"}},
        {"dismissing keeps everything else",
         [](AppNavigationState state) {
             // Dismissing takes no list. It removes the detail with its stack and leaves the
             // current list and path alone.
             return NavigationLogic::dismissTaskDetail(std::move(state));
         },
         busyState(),
         {.taskList = kListL1,
          .path = {kSearch},
          .listsPresented = true,
          .newWorkspacePresented = true,
          .invitationToken = "tok"}},
    });
}

// Each call undoes one thing, in a fixed order: new workspace sheet, list manager, top of the
// detail's stack, the detail, top of the path. With nothing left, the state comes back unchanged.
TEST(NavigationLogicTest, GoBackUndoesTheInnermostThingShown) {
    const auto back = [](AppNavigationState state) {
        return NavigationLogic::goBack(std::move(state));
    };
    expectReducerCases({
        {"both sheets", back, busyState(),
         [] {
             auto state = busyState();
             // Both sheets are open, but only this one closes. The detail below and the invitation
             // token stay.
             state.newWorkspacePresented = false;
             return state;
         }()},
        {"the list manager",
         back,
         {.taskList = kListL1, .path = {kSearch}, .taskDetail = kTaskT1, .listsPresented = true},
         {.taskList = kListL1, .path = {kSearch}, .taskDetail = kTaskT1}},
        {"the detail's stack",
         back,
         {.taskList = kListL1, .taskDetail = kTaskT1, .taskDetailPath = {kSettings, kSearch}},
         {.taskList = kListL1, .taskDetail = kTaskT1, .taskDetailPath = {kSettings}}},
        {"the detail",
         back,
         {.taskList = kListL1, .path = {kSearch}, .taskDetail = kTaskT1},
         {.taskList = kListL1, .path = {kSearch}}},
        {"the path",
         back,
         {.taskList = kListL1, .path = {kSearch, kSettings}},
         {.taskList = kListL1, .path = {kSearch}}},
        {"nothing shown", back, {.taskList = kFirstList}, {.taskList = kFirstList}},
    });
}

TEST(NavigationLogicTest, GoBackTwiceClosesBothSheetsInTurn) {
    const AppNavigationState state{
        .taskList = kListL1, .listsPresented = true, .newWorkspacePresented = true};

    const auto once = NavigationLogic::goBack(state);
    // Works on the result of the first call, so it shows that the list manager is next once the
    // new workspace sheet has gone.
    const auto twice = NavigationLogic::goBack(once);

    EXPECT_EQ(once, (AppNavigationState{.taskList = kListL1, .listsPresented = true}));
    EXPECT_EQ(twice, AppNavigationState{.taskList = kListL1});
}

}  // namespace
}  // namespace quorla::app_logic
