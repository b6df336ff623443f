/*
 * Checks that the actions of a task detail push screens onto the detail's own path while a detail
 * is open, and onto the main path otherwise. The fixture opens a task first, then gives the
 * actions a real AppNavigator and a callback that counts its calls. inviteMembers asks that
 * callback before it navigates; manageAttachments does not ask.
 */
#include "UI/Navigation/TaskDetailNavigationActions.h"

#include <gtest/gtest.h>

#include <vector>

#include "AppLogic/testing/Navigation/RoutePrinting.h"

namespace quorla::ui {
namespace task_detail_navigation_actions_test {

using app_logic::AppNavigationState;
using app_logic::Route;
using app_logic::TaskListRoute;

const Route kOpenTask = app_logic::TaskRoute{.taskId = "T"};

class TaskDetailNavigationActionsTest : public ::testing::Test {
protected:
    TaskDetailNavigationActionsTest() { navigator.navigate(kOpenTask); }

    AppNavigator navigator{TaskListRoute{}};
    bool invitationReady = true;
    int invitationChecks = 0;
    // Holds a pointer to navigator and a callback that reads the fixture's members, so it is
    // declared after them. The callback reads invitationReady at the time of the call, which lets
    // a test change the answer after construction.
    TaskDetailNavigationActions actions{.navigator = &navigator, .prepareInvitation = [this] {
                                            ++invitationChecks;
                                            return invitationReady;
                                        }};
};

TEST_F(TaskDetailNavigationActionsTest, InviteMembersOpensWorkspaceSettingsInsideTheDetail) {
    actions.inviteMembers();

    EXPECT_EQ(navigator.state().taskDetail, kOpenTask);
    EXPECT_EQ(navigator.state().taskDetailPath,
              std::vector<Route>{app_logic::WorkspaceSettingsRoute{}});
    EXPECT_EQ(invitationChecks, 1);
}

TEST_F(TaskDetailNavigationActionsTest, InviteMembersStopsWhenTheInvitationIsNotReady) {
    invitationReady = false;
    // A copy taken before the action, so the comparison covers the whole navigation state and not
    // just the detail's path.
    const AppNavigationState before = navigator.state();

    actions.inviteMembers();

    EXPECT_EQ(navigator.state(), before);
    EXPECT_EQ(invitationChecks, 1);
}

TEST_F(TaskDetailNavigationActionsTest, ManageAttachmentsTwicePushesOnce) {
    actions.manageAttachments("W");
    actions.manageAttachments("W");

    EXPECT_EQ(navigator.state().taskDetailPath,
              std::vector<Route>{app_logic::AttachmentManagementRoute{"W"}});
    EXPECT_EQ(invitationChecks, 0);
}

TEST_F(TaskDetailNavigationActionsTest, WithoutADetailTheScreenOpensOnTheMainStack) {
    navigator.dismissTaskDetail();

    actions.manageAttachments("W");

    EXPECT_EQ(
        navigator.state(),
        (AppNavigationState{.taskList = {}, .path = {app_logic::AttachmentManagementRoute{"W"}}}));
}

}  // namespace task_detail_navigation_actions_test
}  // namespace quorla::ui
