#include <cstddef>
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

// A one-letter query shows a page of results, one page more each time the screen asks, and a
// change in the account re-reads as many pages as are shown: the results never shrink under the
// user, and the last page ends with the last match.
TEST(TaskSearchFlowTest, AShortQueryGrowsAPageAtATimeAndAChangeKeepsThePagesShown) {
    std::vector<domain::Task> tasks;
    Titles every;
    for (int index = 0; index < 250; ++index) {
        const std::string number = std::to_string(1000 + index);
        tasks.push_back(searchedTask("t" + number, "k" + number, "Task " + number));
        every.push_back("Task " + number);
    }
    const domain::Task first = tasks.front();
    testing::LocalAccountFixture account({app_logic::testing::listOf("l1", "a")}, tasks);
    AccountDataStore accountData(account.controller());
    SearchStore search(&accountData);
    const auto shows = [&search](const Titles& titles) {
        return runtime::runUntil(
            [&] { return app_logic::testing::readyTitles(search.result()) == titles; });
    };
    const auto firstOf = [](const Titles& titles, std::size_t count) {
        return Titles(titles.begin(), titles.begin() + static_cast<std::ptrdiff_t>(count));
    };

    search.start();
    search.setQuery("T");
    ASSERT_TRUE(shows(firstOf(every, 100)));
    EXPECT_TRUE(search.moreToShow());

    search.showMore();
    // The rows shown stay until the longer read answers.
    EXPECT_EQ(app_logic::testing::readyTitles(search.result()), firstOf(every, 100));
    EXPECT_FALSE(search.moreToShow());
    ASSERT_TRUE(shows(firstOf(every, 200)));
    EXPECT_TRUE(search.moreToShow());

    // The first match no longer matches: the next one moves up into the second page.
    const auto renamed =
        runtime::runToCompletion(account.controller()->performTaskAction<domain::Task>(
            [first](app_logic::TaskActions actions) {
                return actions.updateContent(first, "Errand", std::nullopt);
            }));
    ASSERT_TRUE(renamed);
    every.erase(every.begin());
    ASSERT_TRUE(shows(firstOf(every, 200)));

    search.showMore();
    ASSERT_TRUE(shows(every));
    EXPECT_FALSE(search.moreToShow());
    // A new query starts again at one page; one of three letters and more reads every match.
    search.setQuery("Task");
    ASSERT_TRUE(shows(every));
    EXPECT_FALSE(search.moreToShow());
    EXPECT_EQ(search.state().pages, 1);
}

}  // namespace task_search_flow_test
}  // namespace quorla::app_composition
