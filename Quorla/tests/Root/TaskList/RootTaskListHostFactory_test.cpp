/*
 * Checks that a host made from the application environment follows that environment's navigator
 * and that the environment hands out a single task list store over its own account data.
 */
#include "Quorla/Root/TaskList/RootTaskListHostFactory.h"

#include <memory>

#include <gtest/gtest.h>

#include "AppComposition/AccountData/AccountDataStore.h"
#include "AppComposition/TaskList/Store/TaskListStore.h"
#include "AppLogic/Navigation/Route.h"
#include "Quorla/AppEnvironment/AppEnvironment.h"
#include "Quorla/AppEnvironment/TaskListComposition.h"
#include "Quorla/Root/TaskList/RootTaskListHost.h"
#include "Quorla/testing/EnvironmentHarness.h"
#include "Runtime/testing/EventLoopDriving.h"
#include "UI/Navigation/AppNavigator.h"

namespace quorla::app {
namespace {

using app_logic::TaskListRoute;

TEST(RootTaskListHostFactoryTest, TheHostShowsTheNavigatorsTaskListOverTheEnvironmentsOneStore) {
    testing::EnvironmentHarness harness;
    const auto environment = harness.make();
    const TaskListRoute list{.selection = TaskListRoute::List{"l1"}, .workspaceId = "w1"};
    // The navigator has its route before the host is made, so the first comparison covers the
    // route the host starts with.
    harness.navigator().showTaskList(list);

    const std::unique_ptr<RootTaskListHost> host = makeRootTaskListHost(*environment);
    ASSERT_NE(host, nullptr);
    app_composition::TaskListStore& store = environment->taskList(nullptr).store();
    EXPECT_EQ(&store, &environment->taskList(nullptr).store()) << "one store for the process";
    EXPECT_EQ(store.accountData(), environment->accountData.get());
    EXPECT_EQ(host->route(), list);

    // The host already exists now, so this second route can only reach it by following the
    // navigator.
    const TaskListRoute today{.selection = TaskListRoute::Today{}};
    harness.navigator().showTaskList(today);
    EXPECT_EQ(host->route(), today);
    // Nobody is signed in: the screen waits for the account.
    EXPECT_EQ(host->stateName(), QStringLiteral("loading"));
    // Work queued by the host and store runs here, while the host, the environment and the harness
    // are all still alive.
    runtime::runUntilIdle();
}

}  // namespace
}  // namespace quorla::app
