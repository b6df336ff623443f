/*
 * Checks the state the store keeps around its task rows: which lists have open pages, when the
 * Today query is replaced, how held rows are merged back, and what a new workspace clears. Many
 * tests write one piece of state through the testing access class, run the reconcile or refresh
 * step that reacts to it, and read the result back. Counted harness calls show whether a query was
 * opened again or left alone. Account state, clock, zone and list queries come from the harness,
 * so a test changes them itself between steps.
 */
#include "AppComposition/TaskList/Store/TaskListStore.h"

#include <cmath>
#include <limits>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include <gtest/gtest.h>

#include <QSignalSpy>

#include "AppComposition/testing/TaskListStoreHarness.h"
#include "AppComposition/testing/TaskListStoreTesting.h"
#include "AppComposition/testing/TaskListTestRows.h"
#include "AppLogic/testing/LocalMCP/LocalMCPTestAccount.h"
#include "Runtime/testing/NotificationDraining.h"

namespace quorla::app_composition {
namespace {

using app_logic::AccountTaskQueryState;
using app_logic::TaskListRoute;
using app_logic::testing::listOf;
using app_logic::testing::readyState;
using app_logic::testing::testTask;
using testing::listSelection;
using testing::taskIDs;
using testing::TaskListStoreHarness;
using Testing = testing::TaskListStoreTesting;
using ListIDs = std::unordered_set<domain::ListId>;

// 2025-01-15 10:00 in Tokyo, the harness's clock.
constexpr std::int64_t kNowSeconds = 1736902800;
// Tokyo has no daylight saving, so advancing by this much keeps the time of day and changes only
// the date.
constexpr double kDayMilliseconds = 86'400'000;

// The second arguments rise with the list numbers, so both ways of ordering agree: L1 is first,
// and the neighbours of L3 are L2 and L4.
std::vector<domain::List> fiveLists() {
    return {listOf("L1", "a"), listOf("L2", "b"), listOf("L3", "c"), listOf("L4", "d"),
            listOf("L5", "e")};
}

// Builds a set, so comparisons ignore the order in which pages or sections were opened.
ListIDs ids(std::initializer_list<const char*> values) {
    ListIDs listIDs;
    for (const char* value : values) {
        listIDs.insert(domain::ListId{value});
    }
    return listIDs;
}

// An open task of workspace "w1" due `offsetSeconds` from now.
domain::Task dueTask(const std::string& id, std::int64_t offsetSeconds,
                     const std::string& workspace = "w1") {
    // A negative offset gives an overdue task. Passing another workspace makes a row that the
    // store has to leave out while w1 is ready.
    domain::Task task = testTask(id);
    task.workspaceId = {workspace};
    task.due = domain::ScheduledDue{.at = {.seconds = kNowSeconds + offsetSeconds},
                                    .timeZone = domain::IanaTimeZone("Asia/Tokyo")};
    return task;
}

// Only the harness is shared. Each test makes its own store, because some must first change the
// account state, the clock or the failing lists that the store meets when it starts.
class TaskListStoreTest : public ::testing::Test {
protected:
    TaskListStoreHarness harness_{readyState("u", "w1", fiveLists())};
};

TEST_F(TaskListStoreTest, ANewStoreStartsOnTheFirstListWithNothingLoaded) {
    const auto store = harness_.makeStore();

    EXPECT_EQ(store->selection(), TaskListRoute::Selection{TaskListRoute::FirstList{}});
    EXPECT_EQ(store->todayQueryState(), AccountTaskQueryState{AccountTaskQueryState::Loading{}});
    EXPECT_EQ(store->composerDraft(), app_logic::TaskListComposerDraft::empty());
    EXPECT_EQ(store->notice(), std::nullopt);
    // Started over a ready account: the first list and its neighbour are asked for, nothing has
    // arrived.
    const TaskListPageState loading{TaskListPageState::Loading{}};
    EXPECT_EQ(store->listPageStates(),
              (std::unordered_map<domain::ListId, TaskListPageState>{
                  {domain::ListId{"L1"}, loading}, {domain::ListId{"L2"}, loading}}));
    EXPECT_TRUE(Testing::observing(*store));
    // Starting counts as the first observation, so the generation is 1 and not 0.
    EXPECT_EQ(Testing::observationGeneration(*store), 1U);
    EXPECT_EQ(store->deviceTimeZone(), "Asia/Tokyo");
}

TEST_F(TaskListStoreTest, WithoutAZoneStoreItOwnsOneOverTheSourceAndCentre) {
    const auto own = harness_.makeStore();
    // With true the store uses the harness's zone object; without it the store makes its own,
    // which is why the two addresses are compared.
    const auto given = harness_.makeStore(true);
    EXPECT_EQ(given->displayTimeZone(), &harness_.displayTimeZone);
    ASSERT_NE(own->displayTimeZone(), &harness_.displayTimeZone);
    // Taken as a baseline, because making the store may already have refreshed the zone.
    const auto generation = own->displayTimeZone()->refreshGeneration();

    harness_.zoneSource->set("Europe/Berlin");
    harness_.notifications.post(runtime::kSystemTimeZoneDidChangeNotification);

    // Posting alone is not enough: the change reaches the store only once the notification is
    // delivered. One post must give exactly one refresh.
    ASSERT_TRUE(runtime::deliverPostedNotifications(harness_.notifications));
    EXPECT_EQ(own->deviceTimeZone(), "Europe/Berlin");
    EXPECT_EQ(own->displayTimeZone()->refreshGeneration(), generation + 1);
}

TEST_F(TaskListStoreTest, AnEqualWriteSignalsNothingButHeldTodayRowsSignalEveryWrite) {
    const auto store = harness_.makeStore();
    QSignalSpy selections(store.get(), &TaskListStore::selectionChanged);
    QSignalSpy completing(store.get(), &TaskListStore::completingTodayTasksChanged);

    // Equal to the starting selection, so it signals nothing, and the one counted signal is the
    // move to Today. The held rows below signal twice although both writes are empty.
    Testing::setSelection(*store, TaskListRoute::FirstList{});
    Testing::setSelection(*store, TaskListRoute::Today{});
    Testing::setCompletingTodayTasks(*store, {});
    Testing::setCompletingTodayTasks(*store, {});

    EXPECT_EQ(selections.count(), 1);
    EXPECT_EQ(completing.count(), 2);
}

TEST_F(TaskListStoreTest, PagesCoverTheSelectedListItsNeighboursAndTheVisibleColumns) {
    const auto store = harness_.makeStore();
    // The testing setter changes only the selection, so the pages have to be reconciled by hand
    // before they are read.
    const auto pagesFor = [&](TaskListRoute::Selection selection) {
        Testing::setSelection(*store, std::move(selection));
        Testing::reconcileListPages(*store);
        return Testing::pagedLists(*store);
    };

    // A list in the middle brings both neighbours and the first list only its right one. Today and
    // a list that does not exist bring just the first list, without its neighbour.
    EXPECT_EQ(pagesFor(listSelection("L3")), ids({"L2", "L3", "L4"}));
    EXPECT_EQ(pagesFor(listSelection("L1")), ids({"L1", "L2"}));
    EXPECT_EQ(pagesFor(TaskListRoute::Today{}), ids({"L1"}));
    EXPECT_EQ(pagesFor(listSelection("missing")), ids({"L1"}));

    Testing::setSelection(*store, listSelection("L1"));
    store->setColumnLayoutActive(true);
    store->setListColumnVisible(domain::ListId{"L5"}, true);
    // Marked visible but not among the account's lists, so it must get neither a page nor a query.
    store->setListColumnVisible(domain::ListId{"gone"}, true);
    EXPECT_EQ(Testing::pagedLists(*store), ids({"L1", "L2", "L5"}));
    EXPECT_EQ(store->listPageStates().size(), 3U);

    // L5 is still marked visible here. Visible columns count only while the column layout is
    // active, so its page and its state go away.
    store->setColumnLayoutActive(false);
    EXPECT_EQ(Testing::pagedLists(*store), ids({"L1", "L2"}));
    EXPECT_EQ(store->listPageStates().size(), 2U);
    // Only the wanted lists were asked for, each once per page it opened.
    EXPECT_EQ(std::ranges::count(harness_.observedLists, "gone"), 0);
}

// In the held order L1 stands between L2 and L3, so both are its neighbours. Sorted by the second
// arguments L1 would come first and bring only L2, so L3 in the result tells the two orders apart.
TEST_F(TaskListStoreTest, PositionsCountInTheOrderTheReadyStateHoldsItsLists) {
    harness_.publish(readyState(
        "u", "w1", {listOf("L2", "b"), listOf("L1", "a"), listOf("L3", "c"), listOf("L4", "d")}));
    const auto store = harness_.makeStore();

    Testing::setSelection(*store, listSelection("L1"));
    Testing::reconcileListPages(*store);

    EXPECT_EQ(Testing::pagedLists(*store), ids({"L2", "L1", "L3"}));
}

TEST_F(TaskListStoreTest, ADestroyedStoreEndsTheRegistrationsOfItsPages) {
    auto store = harness_.makeStore();
    Testing::reconcileListPages(*store);
    // One registration for L1 and one for its neighbour L2. The check makes sure there is
    // something for the destructor to end.
    ASSERT_EQ(harness_.listTasks.subscribers(), 2U);

    store.reset();

    EXPECT_EQ(harness_.listTasks.subscribers(), 0U);
}

TEST_F(TaskListStoreTest, AListWithoutAQueryShowsAnErrorAndTheOthersLoadUntilTheirFirstRead) {
    // Set before the store is made, because the store asks for its first lists as soon as it
    // starts.
    harness_.listsWithoutQuery = {"L2"};
    const auto store = harness_.makeStore();
    Testing::setSelection(*store, listSelection("L1"));

    Testing::reconcileListPages(*store);

    EXPECT_EQ(store->listPageStates().at(domain::ListId{"L2"}),
              TaskListPageState{TaskListPageState::Error{}});
    EXPECT_EQ(store->listPageStates().at(domain::ListId{"L1"}),
              TaskListPageState{TaskListPageState::Loading{}});
    // Rows arrive through the event loop, so the page becomes ready only while the loop is run.
    ASSERT_TRUE(runtime::runUntil([&] {
        return store->listPageStates().at(domain::ListId{"L1"}) ==
               TaskListPageState{TaskListPageState::Ready{}};
    }));
    // L2 keeps an error state for the view but has no open page, so the page states and the paged
    // lists may differ.
    EXPECT_EQ(Testing::pagedLists(*store), ids({"L1"}));
}

TEST_F(TaskListStoreTest, WithoutAGivenObserverTheControllerOpensTheListQueries) {
    // The second false leaves out the harness's list observer. The two queries, for L1 and L2, are
    // then counted as controller calls and the observer's own record stays empty.
    const auto store = harness_.makeStore(false, false);

    Testing::reconcileListPages(*store);

    EXPECT_EQ(harness_.calls("observeVisibleListTasks"), 2U);
    EXPECT_TRUE(harness_.observedLists.empty());
}

TEST_F(TaskListStoreTest, TheFirstListStaysThroughAReorderAndFollowsTheOrderOnceDeleted) {
    const auto store = harness_.makeStore();
    Testing::reconcileListPages(*store);
    EXPECT_EQ(store->selectedListID(), domain::ListId{"L1"});

    // L2 now sorts before L1, because "0" comes before "c". The first list was already resolved to
    // L1 and must not jump while L1 still exists.
    harness_.publish(
        readyState("u", "w1", {listOf("L1", "c"), listOf("L2", "0"), listOf("L3", "d")}));
    Testing::reconcileListPages(*store);
    EXPECT_EQ(store->selectedListID(), domain::ListId{"L1"});

    // With L1 gone a new first list is chosen. L2 wins although L3 stands first in the vector, so
    // this choice goes by the sort value, while neighbours are counted in the vector's order.
    harness_.publish(readyState("u", "w1", {listOf("L3", "d"), listOf("L2", "0")}));
    Testing::reconcileListPages(*store);
    EXPECT_EQ(store->selectedListID(), domain::ListId{"L2"});
    EXPECT_EQ(store->resolvedFirstListID(), domain::ListId{"L2"});
}

// Fills four kinds of per-list state for w1, then publishes w2. One reconcile has to clear them
// all and open only the new workspace's pages, or old rows and pending changes would show under
// the new lists.
TEST_F(TaskListStoreTest, AnotherWorkspaceDropsEverythingKeptPerListBeforeItsPagesOpen) {
    const auto store = harness_.makeStore();
    Testing::reconcileListPages(*store);
    store->rememberFirstVisibleTask(domain::TaskId{"t1"}, TaskListRoute::FirstList{},
                                    domain::WorkspaceId{"w1"});
    ASSERT_EQ(store->firstVisibleTaskIDs().size(), 1U);
    Testing::setAddedTaskID(*store, domain::TaskId{"t1"});
    Testing::setCompletingListTasks(
        *store, {{domain::TaskId{"t1"}, testing::heldRow(testTask("t1"), 0, {})}});
    // Has no saved task yet, so the change is dropped even while its save is unfinished.
    Testing::holdPendingCompletion(*store, {.task = testTask("t1"),
                                            .status = domain::TaskStatus::completed,
                                            .token = QUuid::createUuid(),
                                            .savedTask = std::nullopt});

    harness_.publish(readyState("u", "w2", {listOf("M1", "a", "w2"), listOf("M2", "b", "w2")}));
    Testing::reconcileListPages(*store);

    EXPECT_TRUE(store->firstVisibleTaskIDs().empty());
    EXPECT_EQ(store->addedTaskID(), std::nullopt);
    EXPECT_FALSE(Testing::holdsCompletingListTasks(*store));
    EXPECT_EQ(Testing::pendingCompletions(*store), 0U);
    EXPECT_EQ(Testing::pagedLists(*store), ids({"M1", "M2"}));
    EXPECT_EQ(store->selectedListID(), domain::ListId{"M1"});
}

TEST_F(TaskListStoreTest, FirstVisibleRowsAreKeptOnlyForTheReadyWorkspacesLists) {
    const auto store = harness_.makeStore();
    Testing::reconcileListPages(*store);

    // FirstList is stored under the list it resolves to, so the entry is found under L1 below.
    store->rememberFirstVisibleTask(domain::TaskId{"a"}, TaskListRoute::FirstList{},
                                    domain::WorkspaceId{"w1"});
    store->rememberFirstVisibleTask(domain::TaskId{"b"}, TaskListRoute::Today{},
                                    domain::WorkspaceId{"w1"});
    // Refused because the ready account has no such list.
    store->rememberFirstVisibleTask(domain::TaskId{"c"}, listSelection("missing"),
                                    domain::WorkspaceId{"w1"});
    // Refused although L2 exists: the row was seen in w2 while w1 is the ready workspace.
    store->rememberFirstVisibleTask(domain::TaskId{"d"}, listSelection("L2"),
                                    domain::WorkspaceId{"w2"});

    const std::unordered_map<TaskListRoute::Selection, domain::TaskId> expected = {
        {listSelection("L1"), domain::TaskId{"a"}},
        {TaskListRoute::Today{}, domain::TaskId{"b"}},
    };
    EXPECT_EQ(store->firstVisibleTaskIDs(), expected);
}

TEST_F(TaskListStoreTest, TheTodayQueryIsReplacedOnlyForANewDayZoneOrWorkspace) {
    const auto store = harness_.makeStore();
    Testing::refreshTodayQuery(*store);
    // Same day, zone and workspace as the call before, so the count stays at 1.
    Testing::refreshTodayQuery(*store);
    EXPECT_EQ(harness_.calls("observeOpenTasksDueBefore"), 1U);
    // Finishes the first query's outstanding work before rows are written by hand, so that it does
    // not run after them.
    runtime::finishOffloadedWork();
    const AccountTaskQueryState rows{AccountTaskQueryState::Ready{{dueTask("a", -60)}}};
    Testing::setTodayQueryState(*store, rows);

    // Now it is the next day in Tokyo. The query is replaced, but the old rows stay on show until
    // the new ones arrive, so the view does not fall back to loading.
    harness_.clock.advanceBy(kDayMilliseconds);
    Testing::refreshTodayQuery(*store);
    EXPECT_EQ(harness_.calls("observeOpenTasksDueBefore"), 2U);
    EXPECT_EQ(store->todayQueryState(), rows);

    // The clock stays at 10:00 in Tokyo, which is 02:00 on the same date in Berlin. Only the zone
    // differs, and that alone replaces the query.
    harness_.zoneSource->set("Europe/Berlin");
    store->displayTimeZone()->refresh();
    Testing::refreshTodayQuery(*store);
    EXPECT_EQ(harness_.calls("observeOpenTasksDueBefore"), 3U);
    EXPECT_EQ(store->todayQueryState(), rows);

    // The shown rows belong to w1, so this time they are dropped and the state goes back to
    // loading.
    harness_.publish(readyState("u", "w2", {listOf("M1", "a", "w2")}));
    Testing::refreshTodayQuery(*store);
    EXPECT_EQ(harness_.calls("observeOpenTasksDueBefore"), 4U);
    EXPECT_EQ(store->todayQueryState(), AccountTaskQueryState{AccountTaskQueryState::Loading{}});
    EXPECT_EQ(Testing::queryGeneration(*store), 4U);
}

TEST_F(TaskListStoreTest, AClockWithoutAWholeSecondBoundOpensNoTodayQuery) {
    // Set before the store is made, so that a query opened at its start would be counted as well.
    harness_.clock.setNowMilliseconds(std::numeric_limits<double>::quiet_NaN());
    const auto store = harness_.makeStore();
    // Neither value can be turned into a whole number of seconds: NaN has none and 1e300 lies far
    // outside the range of a 64-bit integer.
    for (const double now : {std::numeric_limits<double>::quiet_NaN(), 1e300}) {
        SCOPED_TRACE(now);
        harness_.clock.setNowMilliseconds(now);
        Testing::refreshTodayQuery(*store);
    }

    EXPECT_EQ(harness_.calls("observeOpenTasksDueBefore"), 0U);
    EXPECT_EQ(Testing::queryGeneration(*store), 0U);
}

// The query gives A, D and B. B is also held and takes its held place before C, C goes before D,
// E's only follower is gone so it goes last, and X is left out because it belongs to w2. The
// result is A, B, C, D, E with B once.
TEST_F(TaskListStoreTest, HeldTodayRowsGoBackBeforeTheirFirstRemainingFollower) {
    const auto store = harness_.makeStore();
    const domain::Task b = dueTask("B", -1800);
    const domain::Task c = dueTask("C", -900);
    Testing::setCompletingTodayTasks(
        *store, {
                    {b.id, testing::heldRow(b, 1, {"C", "D"})},
                    {c.id, testing::heldRow(c, 2, {"D"})},
                    {domain::TaskId{"E"}, testing::heldRow(dueTask("E", 60), 3, {"gone"})},
                    {domain::TaskId{"X"}, testing::heldRow(dueTask("X", 60, "w2"), 0, {"D"})},
                });
    const std::vector<domain::Task> query = {dueTask("A", -3600), dueTask("D", 3600), b};

    EXPECT_EQ(taskIDs(Testing::todayTasks(*store, query, std::nullopt)),
              (std::vector<std::string>{"A", "B", "C", "D", "E"}));
    // Leaves out the held row C. B's first follower is then missing, so B goes before its next
    // one, D, and keeps its place.
    EXPECT_EQ(taskIDs(Testing::todayTasks(*store, query, domain::TaskId{"C"})),
              (std::vector<std::string>{"A", "B", "D", "E"}));

    Testing::setTodayQueryState(*store, AccountTaskQueryState{AccountTaskQueryState::Ready{query}});
    EXPECT_EQ(store->todayTasks().size(), 5U);
    // A, D and B as the query holds them; the held rows are not counted again.
    EXPECT_EQ(store->todayCount(), 3);

    // In the error state the held rows are not shown on their own either.
    Testing::setTodayQueryState(*store, AccountTaskQueryState{AccountTaskQueryState::Error{}});
    EXPECT_TRUE(store->todayTasks().empty());
    EXPECT_EQ(store->todayCount(), 0);
}

TEST_F(TaskListStoreTest, SectionsFollowTheCutOffAndAreConfiguredOnlyWhenItChanges) {
    const auto store = harness_.makeStore(false, true);
    const domain::Instant first{.seconds = kNowSeconds - 86400, .nanoseconds = 0};
    // The cut-off lies exactly one day before the harness clock's present time.
    Testing::setCompletedBoundary(*store, first, domain::CompletedTaskVisibility::day1);
    Testing::syncPreviousCompleted(*store, ids({"L1", "L2"}));
    // One count query for each of the two lists.
    EXPECT_EQ(harness_.calls("observePreviousCompletedTaskCount"), 2U);
    ASSERT_NE(store->previousCompleted(domain::ListId{"L1"}), nullptr);

    // Same lists and same cut-off, so the sections are left as they are and no query is opened.
    Testing::syncPreviousCompleted(*store, ids({"L1", "L2"}));
    EXPECT_EQ(harness_.calls("observePreviousCompletedTaskCount"), 2U);

    // A cut-off only 60 seconds later already counts as new, and both lists are queried again: 2 +
    // 2 = 4.
    Testing::setCompletedBoundary(*store, domain::Instant{.seconds = first.seconds + 60},
                                  domain::CompletedTaskVisibility::day1);
    Testing::syncPreviousCompleted(*store, ids({"L1", "L2"}));
    EXPECT_EQ(harness_.calls("observePreviousCompletedTaskCount"), 4U);

    // Without a cut-off the sections go away, yet the history boundaries still have an entry for
    // both lists.
    Testing::setCompletedBoundary(*store, std::nullopt, domain::CompletedTaskVisibility::never);
    Testing::syncPreviousCompleted(*store, ids({"L1", "L2"}));
    EXPECT_TRUE(store->previousCompletedListIDs().empty());
    EXPECT_EQ(Testing::historyBoundary(*store).size(), 2U);
}

TEST_F(TaskListStoreTest, PagesBringTheirSectionsAndCollapsingClosesEveryOne) {
    const auto store = harness_.makeStore();
    Testing::setCompletedBoundary(*store, domain::Instant{.seconds = kNowSeconds},
                                  domain::CompletedTaskVisibility::day1);
    Testing::setSelection(*store, listSelection("L3"));
    Testing::reconcileListPages(*store);
    const std::vector<domain::ListId> sectioned = store->previousCompletedListIDs();
    // Compared as a set, because the order of the returned IDs is not part of what is checked.
    EXPECT_EQ(ListIDs(sectioned.begin(), sectioned.end()), ids({"L2", "L3", "L4"}));
    // Without these toggles the check after collapsing could pass on sections that were never
    // opened.
    for (const domain::ListId& listID : sectioned) {
        store->previousCompleted(listID)->toggle();
    }

    store->collapsePreviousCompleted();

    for (const domain::ListId& listID : sectioned) {
        EXPECT_FALSE(store->previousCompleted(listID)->expanded()) << listID.value;
    }
    // L5 brings only L4 with it, so L2's page closes and its section goes too. The lookup then
    // gives null, so callers have to check it and must not keep the pointer across a reconcile.
    Testing::setSelection(*store, listSelection("L5"));
    Testing::reconcileListPages(*store);
    EXPECT_EQ(store->previousCompleted(domain::ListId{"L2"}), nullptr);
}

// The task is in no delivered page and no Today result, so its list can only come from the held
// row. An unknown ID gives an empty result and not a default list.
TEST_F(TaskListStoreTest, TheListOfATaskHeldOnlyForItsCompletionIsStillKnown) {
    const auto store = harness_.makeStore();
    domain::Task task = dueTask("held", -60);
    task.listId = {"L4"};
    Testing::setCompletingTodayTasks(*store, {{task.id, testing::heldRow(task, 0, {})}});

    EXPECT_EQ(store->taskListID("held"), domain::ListId{"L4"});
    EXPECT_EQ(store->taskListID("unknown"), std::nullopt);
}

// Key, arguments and flag are all equal here, so the comparison must use an identity of its own. A
// second failure with the same text then still counts as a new notice.
TEST(TaskListNoticeTest, TwoNoticesOfTheSameTextAreDifferentNotices) {
    const TaskListNotice first("taskList.createFailedMessage", {{"title", "Milk"}}, true);
    const TaskListNotice second("taskList.createFailedMessage", {{"title", "Milk"}}, true);

    EXPECT_NE(first, second);
    EXPECT_EQ(first, first);
}

}  // namespace
}  // namespace quorla::app_composition
