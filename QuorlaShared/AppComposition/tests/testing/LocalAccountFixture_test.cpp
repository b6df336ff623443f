/*
 * Checks a local account built from seeded lists and tasks by reading back the controller's state,
 * the stored tasks and the count of pending mutations. Each test builds its own account, so
 * nothing carries over between them. Changes arrive either as if received from elsewhere or
 * through the controller's task actions.
 */
#include "AppComposition/testing/LocalAccountFixture.h"

#include <variant>

#include <gtest/gtest.h>

#include "AppLogic/testing/AccountData/AccountDataFixtures.h"
#include "AppLogic/testing/LocalMCP/LocalMCPTestAccount.h"
#include "Runtime/testing/EventLoopDriving.h"

namespace quorla::app_composition::testing {
namespace {

using app_logic::testing::listOf;
using app_logic::testing::testTask;

TEST(LocalAccountFixtureTest, ConnectsAReadyAccountOverTheSeededDatabase) {
    // l2 is passed first, yet l1 is expected as the selected list, so a selection that merely took
    // the first argument would fail here.
    LocalAccountFixture account({listOf("l2", "b"), listOf("l1", "a")}, {testTask("t1", "l1")});

    const auto* ready =
        std::get_if<local_db::LocalReadyTaskListState>(&account.controller()->state().local.value);
    // Stops the test when the state holds another alternative, before the pointer is dereferenced
    // below.
    ASSERT_NE(ready, nullptr);
    EXPECT_EQ(ready->selectedList.id.value, "l1");
    EXPECT_EQ(ready->lists.size(), 2U);
    ASSERT_TRUE(account.storedTask("t1"));
    EXPECT_EQ(account.pendingTaskMutations(), 0U);
}

TEST(LocalAccountFixtureTest, ChangesFromAnotherDeviceAreStoredAndDeletionsRemoveTheTask) {
    LocalAccountFixture account({listOf("l1", "a")}, {testTask("t1", "l1")});
    domain::Task renamed = testTask("t1", "l1");
    renamed.title = {"Renamed"};

    account.receiveTasks({renamed});

    EXPECT_EQ(account.storedTask("t1"), renamed);

    account.receiveDeletion(renamed);

    EXPECT_EQ(account.storedTask("t1"), std::nullopt);
}

TEST(LocalAccountFixtureTest, TaskActionsWriteTheDatabaseAndQueueAMutation) {
    LocalAccountFixture account({listOf("l1", "a")}, {testTask("t1", "l1")});
    // Copied out of the store and captured by value, so the action owns the task it edits.
    const domain::Task task = *account.storedTask("t1");

    const auto written =
        runtime::runToCompletion(account.controller()->performTaskAction<domain::Task>(
            [task](app_logic::TaskActions actions) {
                return actions.updateContent(task, "New title", std::nullopt);
            }));

    ASSERT_TRUE(written);
    EXPECT_EQ(account.storedTask("t1")->title.value, "New title");
    EXPECT_EQ(account.pendingTaskMutations(), 1U);
}

}  // namespace
}  // namespace quorla::app_composition::testing
