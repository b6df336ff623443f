#include <string>
#include <variant>
#include <vector>

#include <gtest/gtest.h>

#include "AppComposition/AccountData/AccountDataStore.h"
#include "AppComposition/Search/SearchStore.h"
#include "AppComposition/testing/LocalAccountFixture.h"
#include "AppLogic/TaskList/TaskSearch.h"
#include "AppLogic/testing/AccountData/AccountDataFixtures.h"
#include "AppLogic/testing/LocalMCP/LocalMCPTestAccount.h"
#include "AppLogic/testing/TaskList/TaskSearchTitles.h"
#include "Runtime/testing/EventLoopDriving.h"

namespace quorla::app_composition {
namespace task_search_flow_test {

using app_logic::TaskSearchResultState;
using Titles = std::vector<std::string>;

domain::Task searchedTask(const std::string& id, const std::string& orderKey,
                          const std::string& title) {
    domain::Task task = app_logic::testing::testTask(id, "l1", orderKey);
    task.title = domain::TaskTitle{title};
    return task;
}

// The search store runs against the account data controller's live search over a real account
// database: what it shows comes from the database, never from filtering in memory.
TEST(TaskSearchFlowTest, TypingEditingAndRestartingSearchTheAccountDatabase) {
    const domain::Task bob = searchedTask("bob", "c", "Call Bob");
    testing::LocalAccountFixture account(
        {app_logic::testing::listOf("l1", "a")},
        {searchedTask("tea", "b", "Milk tea"), bob, searchedTask("buy", "a", "Buy milk"),
         searchedTask("off", "d", "50% off"), searchedTask("items", "e", "500 items")});
    AccountDataStore accountData(account.controller());
    SearchStore search(&accountData);
    const auto shows = [&search](const Titles& titles) {
        return runtime::runUntil(
            [&] { return app_logic::testing::readyTitles(search.result()) == titles; });
    };

    search.start();
    search.setQuery("mi");
    search.setQuery("mil");
    ASSERT_TRUE(shows({"Buy milk", "Milk tea"}));
    EXPECT_EQ(search.state().generation, 3U);

    const auto renamed =
        runtime::runToCompletion(account.controller()->performTaskAction<domain::Task>(
            [bob](app_logic::TaskActions actions) {
                return actions.updateContent(bob, "Milk run", std::nullopt);
            }));
    ASSERT_TRUE(renamed);
    EXPECT_TRUE(shows({"Buy milk", "Milk tea", "Milk run"}));
    EXPECT_EQ(search.state().generation, 3U);

    search.stop();
    search.setQuery("50%");
    EXPECT_TRUE(std::holds_alternative<TaskSearchResultState::Loading>(search.result().value));
    search.start();
    EXPECT_TRUE(shows({"50% off"}));
    EXPECT_EQ(search.state().generation, 5U);
}

}  // namespace task_search_flow_test
}  // namespace quorla::app_composition
