/*
 * Sends search events to a TaskSearchRunner whose queries are observed on the account's database,
 * and checks which titles it shows. The order keys fix the order of the expected titles. Counting
 * observations shows when a new query really starts and when an existing one merely reports a
 * change.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "AccountFlowTest.h"
#include "AppLogic/TaskList/TaskSearch.h"
#include "AppLogic/testing/LocalMCP/LocalMCPTestAccount.h"
#include "AppLogic/testing/TaskList/TaskSearchRunner.h"
#include "Runtime/testing/EventLoopDriving.h"

namespace quorla::integration {
namespace task_search_flow_test {

using app_logic::TaskSearchEvent;
using app_logic::TaskSearchResultState;
using app_logic::testing::TaskSearchRunner;
using app_logic::testing::testList;
using app_logic::testing::testTask;
using Strings = std::vector<std::string>;

domain::Task titled(const std::string& id, const std::string& orderKey, const std::string& title) {
    domain::Task task = testTask(id, "l1", orderKey);
    task.title = domain::TaskTitle{title};
    return task;
}

// Results come from the database's own search, never from filtering what the screen holds.
class TaskSearchFlowTest : public AccountFlowTest {
protected:
    // Waits until the search shows exactly `titles`.
    [[nodiscard]] bool shows(const TaskSearchRunner& search, const Strings& titles) {
        // Compares order as well as content, and keeps the event loop running until the list
        // matches or the wait gives up.
        return runtime::runUntil([&] { return search.readyTitles() == titles; });
    }
};

TEST_F(TaskSearchFlowTest, TypingEditingAndRestartingSearchTheDatabase) {
    const domain::Task bob = titled("bob", "c", "Call Bob");
    ASSERT_TRUE(account().synchronize(
        {testList("l1", "a")}, {titled("tea", "b", "Milk tea"), bob, titled("buy", "a", "Buy milk"),
                                titled("off", "d", "50% off"), titled("items", "e", "500 items")}));
    TaskSearchRunner search([this](const std::string& query, auto onStateChange) {
        return account().observeTaskSearch(query, std::move(onStateChange));
    });

    search.send({TaskSearchEvent::Start{}});
    search.send({TaskSearchEvent::SetQuery{"mi"}});
    search.send({TaskSearchEvent::SetQuery{"mil"}});
    ASSERT_TRUE(shows(search, {"Buy milk", "Milk tea"}));
    // Start, "mi" and "mil" each begin one observation, and only the last one's results may be
    // shown.
    EXPECT_EQ(search.observations(), 3u);
    EXPECT_EQ(search.state().generation, 3u);

    // No event is sent for the rename; the running observation has to report it. Bob's key "c"
    // puts the new match last.
    auto renaming = account().actions().task.updateContent(bob, "Milk run", std::nullopt);
    ASSERT_TRUE(runtime::runToCompletion(std::move(renaming)).has_value());
    EXPECT_TRUE(shows(search, {"Buy milk", "Milk tea", "Milk run"}));

    search.send({TaskSearchEvent::Stop{}});
    // While stopped, the query is kept but not observed, so the state stays Loading until Start.
    search.send({TaskSearchEvent::SetQuery{"50%"}});
    EXPECT_TRUE(
        std::holds_alternative<TaskSearchResultState::Loading>(search.state().result.value));
    search.send({TaskSearchEvent::Start{}});
    // The percent sign must match literally; as an SQL LIKE wildcard it would also find "500
    // items".
    EXPECT_TRUE(shows(search, {"50% off"}));
    // Only the second Start added one to the three before: neither the rename nor the query set
    // while stopped did.
    EXPECT_EQ(search.observations(), 4u);
}

}  // namespace task_search_flow_test
}  // namespace quorla::integration
