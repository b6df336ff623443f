/*
 * Checks what NotificationNavigationCoordinator does to an AppNavigator when it is given a route
 * or asked to change workspace. A task route replaces the shown list as well as the detail, while
 * another route leaves the list alone. A workspace change waits until an open task detail has been
 * left. The script records the detail's steps as named events and can hold one of them, which
 * makes the order of asynchronous work visible.
 */
#include "UI/Navigation/NotificationNavigationCoordinator.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AppLogic/testing/Navigation/RoutePrinting.h"
#include "Runtime/testing/EventLoopDriving.h"
#include "UI/testing/Navigation/TaskDetailLifecycleScript.h"

namespace quorla::ui {
namespace notification_navigation_coordinator_test {

using app_logic::AppNavigationState;
using app_logic::Route;
using app_logic::TaskListRoute;
using app_logic::TaskRoute;

// Neither "shown" nor "W0" occurs in the task routes below, so a list that was wrongly left in
// place cannot pass for the expected one.
const TaskListRoute kShownList{.selection = TaskListRoute::List{"shown"}, .workspaceId = "W0"};

class NotificationNavigationCoordinatorTest : public ::testing::Test {
protected:
    AppNavigator navigator{kShownList};
    std::vector<std::string> selected;
    // The coordinator keeps a pointer to `navigator`, and its action appends to `selected`, so
    // both members are declared before it and outlive it.
    NotificationNavigationCoordinator coordinator{
        .navigator = &navigator,
        .selectWorkspaceAction = [this](std::string workspaceId) -> QCoro::Task<void> {
            selected.push_back(std::move(workspaceId));
            co_return;
        },
    };
    testing::TaskDetailLifecycleScript script;
};

TEST_F(NotificationNavigationCoordinatorTest, TaskRouteShowsItsListBeforeOpeningTheTask) {
    // The list comes from the route: listId "L" selects List "L", and a route without one selects
    // FirstList. The workspace is copied over, or stays unset when the route has none.
    struct Case {
        const char* name;
        TaskRoute route;
        TaskListRoute expectedList;
    };
    const std::vector<Case> cases = {
        {"no list", {.taskId = "T", .workspaceId = "W"}, {TaskListRoute::FirstList{}, "W"}},
        {"a list",
         {.taskId = "T", .listId = "L", .workspaceId = "W"},
         {TaskListRoute::List{"L"}, "W"}},
        {"no workspace", {.taskId = "T", .listId = "L"}, {TaskListRoute::List{"L"}}},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        AppNavigator fresh(kShownList);
        // Starts away from the plain list. The comparison covers the whole state, so anything the
        // search route left behind would fail it.
        fresh.navigate(app_logic::SearchRoute{});
        const NotificationNavigationCoordinator each{.navigator = &fresh,
                                                     .selectWorkspaceAction = {}};

        each.navigate(row.route);

        EXPECT_EQ(fresh.state(),
                  (AppNavigationState{.taskList = row.expectedList, .taskDetail = row.route}));
    }
}

TEST_F(NotificationNavigationCoordinatorTest, TaskRouteClosesTheOpenDetailFirst) {
    const Route first = TaskRoute{.taskId = "A"};
    navigator.navigate(first);
    auto started = navigator.startTaskDetail(first, this, script.finishEditing("finish A"),
                                             script.step("start A"), script.step("leave A"));
    runtime::runUntilIdle();

    // Same task id as the open detail, but with a workspace, so the routes differ and the open
    // detail has to be closed. The events show editing finished before leaving begins.
    coordinator.navigate(TaskRoute{.taskId = "A", .workspaceId = "W"});
    runtime::runUntilIdle();

    EXPECT_EQ(navigator.state().taskDetail, Route(TaskRoute{.taskId = "A", .workspaceId = "W"}));
    EXPECT_EQ(script.events(),
              (std::vector<std::string>{"start A begins", "start A ends", "finish A",
                                        "leave A begins", "leave A ends"}));
}

TEST_F(NotificationNavigationCoordinatorTest, OtherRoutesLeaveTheTaskListAlone) {
    coordinator.navigate(app_logic::AnnouncementsRoute{});

    EXPECT_EQ(navigator.state(), (AppNavigationState{.taskList = kShownList,
                                                     .path = {app_logic::AnnouncementsRoute{}}}));
}

TEST_F(NotificationNavigationCoordinatorTest, WorkspaceChangesOnlyAfterTheDetailWasLeft) {
    const Route task = TaskRoute{.taskId = "A"};
    // Holding the step stops the detail between "leave A begins" and "leave A ends", so the test
    // can look at the state halfway.
    script.hold("leave A");
    navigator.navigate(task);
    auto started = navigator.startTaskDetail(task, this, script.finishEditing("finish A"),
                                             script.step("start A"), script.step("leave A"));
    runtime::runUntilIdle();

    auto selecting = coordinator.selectWorkspace("W2");
    runtime::runUntilIdle();
    // The loop is idle and leaving has begun, yet the action has not run: it waits for the end of
    // leaving, not for its start.
    EXPECT_TRUE(selected.empty());
    EXPECT_EQ(script.events().back(), "leave A begins");

    script.release("leave A");
    runtime::runUntilIdle();

    EXPECT_TRUE(selecting.isReady());
    EXPECT_EQ(selected, std::vector<std::string>{"W2"});
}

TEST_F(NotificationNavigationCoordinatorTest, WorkspaceChangesAtOnceWithoutADetail) {
    // The loop is not turned here: with no detail to leave, the action has already run when the
    // call returns.
    auto selecting = coordinator.selectWorkspace("W2");

    EXPECT_TRUE(selecting.isReady());
    EXPECT_EQ(selected, std::vector<std::string>{"W2"});
}

}  // namespace notification_navigation_coordinator_test
}  // namespace quorla::ui
