#include <string>
#include <variant>
#include <vector>

#include <gtest/gtest.h>

#include "AppComposition/testing/LocalAccountFixture.h"
#include "AppLogic/TaskList/TaskSearch.h"
#include "AppLogic/testing/AccountData/AccountDataFixtures.h"
#include "AppLogic/testing/LocalMCP/LocalMCPTestAccount.h"
#include "AppLogic/testing/TaskList/TaskSearchRunner.h"
#include "Runtime/testing/EventLoopDriving.h"

namespace quorla::app_composition {
namespace task_search_flow_test {

using app_logic::TaskSearchEvent;
using app_logic::TaskSearchResultState;
using app_logic::testing::TaskSearchRunner;
using Titles = std::vector<std::string>;

domain::Task searchedTask(const std::string& id, const std::string& orderKey,
                          const std::string& title) {
    domain::Task task = app_logic::testing::testTask(id, "l1", orderKey);
    task.title = domain::TaskTitle{title};
    return task;
}

// The search machine's effects run against the account data controller's live search over a real
// account database: what it shows comes from the database, never from filtering in memory.
TEST(TaskSearchFlowTest, TypingEditingAndRestartingSearchTheAccountDatabase) {
    const domain::Task bob = searchedTask("bob", "c", "Call Bob");
    testing::LocalAccountFixture account(
        {app_logic::testing::listOf("l1", "a")},
        {searchedTask("tea", "b", "Milk tea"), bob, searchedTask("buy", "a", "Buy milk"),
         searchedTask("off", "d", "50% off"), searchedTask("items", "e", "500 items")});
    TaskSearchRunner search([&account](const std::string& query, auto onStateChange) {
        return account.controller()->observeTaskSearch(query, std::move(onStateChange));
    });
    const auto shows = [&search](const Titles& titles) {
        return runtime::runUntil([&] { return search.readyTitles() == titles; });
    };

    search.send({TaskSearchEvent::Start{}});
    search.send({TaskSearchEvent::SetQuery{"mi"}});
    search.send({TaskSearchEvent::SetQuery{"mil"}});
    ASSERT_TRUE(shows({"Buy milk", "Milk tea"}));
    EXPECT_EQ(search.observations(), 3U);
    EXPECT_EQ(search.state().generation, 3U);

    const auto renamed =
        runtime::runToCompletion(account.controller()->performTaskAction<domain::Task>(
            [bob](app_logic::TaskActions actions) {
                return actions.updateContent(bob, "Milk run", std::nullopt);
            }));
    ASSERT_TRUE(renamed);
    EXPECT_TRUE(shows({"Buy milk", "Milk tea", "Milk run"}));
    EXPECT_EQ(search.observations(), 3U);

    search.send({TaskSearchEvent::Stop{}});
    search.send({TaskSearchEvent::SetQuery{"50%"}});
    EXPECT_TRUE(
        std::holds_alternative<TaskSearchResultState::Loading>(search.state().result.value));
    search.send({TaskSearchEvent::Start{}});
    EXPECT_TRUE(shows({"50% off"}));
    EXPECT_EQ(search.observations(), 4U);
}

}  // namespace task_search_flow_test
}  // namespace quorla::app_composition
