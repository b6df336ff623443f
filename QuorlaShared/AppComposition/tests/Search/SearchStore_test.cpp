/*
 * Drives a search store through typing, starting, stopping, workspace changes and retries, and
 * checks which local searches it makes and which result it shows. Account state flows from the
 * fake local store through the real controller and the account data store into the search store,
 * whose searches go back to the same fake. Work finishes on a pool and on the event loop, so tests
 * wait with runUntil for something that must happen, and drain both before claiming that something
 * did not. Searches for a text can be held and released, which fixes the order in which results
 * arrive.
 */
#include "AppComposition/Search/SearchStore.h"

#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include <gtest/gtest.h>
#include <QSignalSpy>

#include "AppComposition/AccountData/AccountDataStore.h"
#include "AppLogic/AccountData/AccountDataController.h"
#include "AppLogic/testing/AccountData/AccountDataFixtures.h"
#include "AppLogic/testing/AccountData/FakeAccountSessionOpener.h"
#include "AppLogic/testing/LocalMCP/LocalMCPTestAccount.h"
#include "AppLogic/testing/TaskList/TaskSearchTitles.h"
#include "Runtime/testing/EventLoopDriving.h"
#include "Runtime/testing/ScopedPoolThreadLimit.h"

namespace quorla::app_composition {
namespace search_store_test {

using app_logic::TaskSearchResultState;
using app_logic::testing::readyState;
using Search = app_logic::testing::FakeAccountLocalStore::Search;
using Searches = std::vector<Search>;
using Titles = std::vector<std::string>;

domain::Task titled(const std::string& id, const std::string& title) {
    domain::Task task = app_logic::testing::testTask(id);
    task.title = domain::TaskTitle{title};
    return task;
}

// The store over the real account data controller, connected for "u" in "w1" through sessions
// whose local store answers searches with the tasks the test sets for each text, on a pool of one
// thread.
class SearchStoreTest : public ::testing::Test {
protected:
    SearchStoreTest() {
        // The task list and the answers are in place before connecting, so the first state the
        // account shows is already "u" in "w1". All of this runs after the members are built, so
        // both stores see the connection happen.
        local().setTaskList(readyState("u", "w1"));
        local().setSearchResults("m", {titled("t1", "Milk")});
        local().setSearchResults("mi", {titled("t2", "Milk tea"), titled("t3", "Mint")});
        runtime::runToCompletion(controller->connect("u", true));
        runtime::runUntilIdle();
    }

    ~SearchStoreTest() override {
        // A test that ended early at a failed ASSERT may still hold "m", so it is released before
        // the offloaded work is awaited. The search store goes next, so that what the last two
        // calls deliver finds no store to update.
        local().releaseSearches("m");
        search.reset();
        runtime::finishOffloadedWork();
        runtime::runUntilIdle();
    }

    [[nodiscard]] app_logic::testing::FakeAccountLocalStore& local() { return *opener.store; }

    [[nodiscard]] std::optional<Titles> titles() const {
        return app_logic::testing::readyTitles(search->result());
    }
    [[nodiscard]] bool shows(const Titles& expected) const {
        // An empty optional never equals a list of titles, so this goes on driving the loop until
        // a ready result with exactly these titles, in this order, is shown.
        return runtime::runUntil([&] { return titles() == expected; });
    }
    [[nodiscard]] bool loading() const {
        return std::holds_alternative<TaskSearchResultState::Loading>(search->result().value);
    }

    // Moves the account to `state` as a change of the local data would, and waits until the
    // account data store shows it and the changes it queued have run.
    [[nodiscard]] bool publish(const local_db::LocalInitialTaskListState& state) {
        // The new state has to be set before the change is announced, or the read that the
        // announcement causes could still find the old one.
        local().setTaskList(state);
        local().notifyChange();
        // Kept in a variable because the loop must be drained after the state is seen and before
        // the caller goes on to check its effects.
        const bool shown = runtime::runUntil([&] { return accountData.state().local == state; });
        runtime::runUntilIdle();
        return shown;
    }

    // As on a one-core machine, whose pool has one thread: a held search must not take it from
    // the reads the test waits for. Made first, so it goes last.
    runtime::ScopedPoolThreadLimit onePoolThread{1, 1};
    app_logic::testing::FakeAccountSessionOpener opener;
    std::shared_ptr<app_logic::AccountDataController> controller = opener.makeController();
    AccountDataStore accountData{controller};
    // Holds a plain pointer to `accountData`, so it is declared after it and destroyed before it.
    std::unique_ptr<SearchStore> search = std::make_unique<SearchStore>(&accountData);
};

TEST_F(SearchStoreTest, EveryTextTypedWhileActiveQueriesAndALateOldResultIsIgnored) {
    local().holdSearches("m");
    search->start();
    search->setQuery("m");
    // Waits until the read for "m" is really under way; otherwise the next text could replace it
    // before it began, and no late result would exist to be ignored.
    ASSERT_TRUE(runtime::runUntil([&] { return local().searchReadsStarted("m") == 1; }));

    search->setQuery("mi");
    ASSERT_TRUE(shows({"Milk tea", "Mint"}));
    // The old search now finishes after the newer one. Its result needs both the pool and the loop
    // drained to arrive, and only then does the check that "Milk" was not shown mean anything.
    local().releaseSearches("m");
    runtime::finishOffloadedWork();
    runtime::runUntilIdle();

    EXPECT_EQ(titles(), (Titles{"Milk tea", "Mint"}));
    // The first entry comes from start(), which searches at once with the query still empty.
    EXPECT_EQ(local().searches(), (Searches{{"w1", ""}, {"w1", "m"}, {"w1", "mi"}}));
    EXPECT_EQ(search->query(), "mi");
}

TEST_F(SearchStoreTest, TypingWhileInactiveWaitsForStartAndStopKeepsTheResult) {
    search->setQuery("mi");
    // Typing already puts the store in Loading although no search is made until it is started.
    EXPECT_TRUE(loading());
    runtime::runUntilIdle();
    EXPECT_TRUE(local().searches().empty());

    search->start();
    // A second start on an active store must not search again, which the single recorded search
    // below confirms.
    search->start();
    ASSERT_TRUE(shows({"Milk tea", "Mint"}));
    EXPECT_EQ(local().searches(), (Searches{{"w1", "mi"}}));

    search->stop();
    // The stored answer changes and the change is announced, yet the stopped store must neither
    // search again nor drop the two titles it shows.
    local().setSearchResults("mi", {titled("t2", "Milk tea")});
    local().notifyChange();
    runtime::finishOffloadedWork();
    runtime::runUntilIdle();
    EXPECT_EQ(titles(), (Titles{"Milk tea", "Mint"}));
    EXPECT_FALSE(search->state().active);
    EXPECT_EQ(local().searches().size(), 1U);
}

TEST_F(SearchStoreTest, SwitchingTheWorkspaceWhileActiveQueriesItAgain) {
    search->start();
    search->setQuery("m");
    ASSERT_TRUE(shows({"Milk"}));
    const auto generation = search->state().generation;

    // Held so that the Loading state between the two workspaces lasts long enough to be checked.
    local().holdSearches("m");
    ASSERT_TRUE(publish(readyState("u", "w2")));
    ASSERT_TRUE(runtime::runUntil([&] { return local().searches().back().workspaceId == "w2"; }));
    EXPECT_TRUE(loading());
    // One workspace switch counts as one new generation, even though the query text stayed "m".
    EXPECT_EQ(search->state().generation, generation + 1);
    local().releaseSearches("m");
    ASSERT_TRUE(shows({"Milk"}));

    // Same workspace with another list in it: the account state changes, but the search is not
    // started anew, so the generation stays where it was.
    ASSERT_TRUE(publish(readyState("u", "w2", {app_logic::testing::listOf("l9", "b", "w2")})));
    EXPECT_EQ(search->state().generation, generation + 1);

    search->stop();
    ASSERT_TRUE(publish(readyState("u", "w1")));
    // publish() has drained the loop, so a search caused by this switch would have been recorded
    // by now. The last one is still for "w2" because the store is stopped.
    EXPECT_EQ(local().searches().back().workspaceId, "w2");
    // Starting picks up the workspace as it is now, not the one that was current when the store
    // was stopped.
    search->start();
    ASSERT_TRUE(runtime::runUntil([&] { return local().searches().back().workspaceId == "w1"; }));
}

TEST_F(SearchStoreTest, RetryQueriesAgainOnlyAfterAnError) {
    search->start();
    search->setQuery("m");
    ASSERT_TRUE(shows({"Milk"}));
    // Created after the ready result, so it counts signals from here on and a retry on a ready
    // result must add none.
    QSignalSpy changes(search.get(), &SearchStore::stateChanged);

    search->retry();
    EXPECT_EQ(changes.count(), 0);

    // Without a workspace there is nothing to search in, which brings the store to its Error
    // state.
    ASSERT_TRUE(publish(app_logic::testing::noWorkspacesState("u")));
    ASSERT_TRUE(runtime::runUntil([&] {
        return std::holds_alternative<TaskSearchResultState::Error>(search->result().value);
    }));
    // Read only once the error is shown, because losing the workspace may itself have raised the
    // generation.
    const auto generation = search->state().generation;
    search->retry();
    EXPECT_EQ(search->state().generation, generation + 1);
}

}  // namespace search_store_test
}  // namespace quorla::app_composition
