/*
 * Checks how a task list store turns incoming query results and clock refreshes into the rows it
 * shows. Tests feed results straight into the store through a testing helper, then compare three
 * things: the page state as received, the rows ordered for display, and whether a change ran
 * inside an animation. Expected cut-offs are computed from the harness's settable clock, and
 * counts of opened queries show whether a refresh reused or reopened them. Records of held,
 * reopening or reordering rows are set by hand before a result arrives, because they decide how
 * that result is shown.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <QSignalSpy>

#include "AppComposition/TaskList/Store/TaskListStore.h"
#include "AppComposition/testing/TaskListStoreHarness.h"
#include "AppComposition/testing/TaskListStoreTesting.h"
#include "AppComposition/testing/TaskListTestRows.h"
#include "AppLogic/testing/LocalMCP/LocalMCPTestAccount.h"

namespace quorla::app_composition {
namespace {

using app_logic::AccountTaskQueryState;
using app_logic::TaskListRoute;
using app_logic::testing::listOf;
using app_logic::testing::readyState;
using domain::CompletedTaskVisibility;
using domain::TaskStatus;
using testing::heldRow;
using testing::listRow;
using testing::listSelection;
using testing::readyRows;
using testing::taskIDs;
using testing::TaskListStoreHarness;
using Testing = testing::TaskListStoreTesting;

// 2025-01-15 10:00 in Tokyo, the harness's clock.
constexpr std::int64_t kResultsNowSeconds = 1736902800;

// Each call gets a fresh token, so two changes built from the same task are still told apart. No
// saved task is set, which leaves the change as one that has been asked for only.
TaskListCompletionChange pendingChange(domain::Task task, TaskStatus status) {
    return {.task = std::move(task),
            .status = status,
            .token = QUuid::createUuid(),
            .savedTask = std::nullopt};
}

// A store on list L1 of "w1" (lists L1 to L3) whose first page reads have landed.
class TaskListStoreResultsTest : public ::testing::Test {
protected:
    void SetUp() override {
        store_ = harness_.makeStore();
        // The signal is connected only after the list is shown, so row changes made while setting
        // up do not land in `tasksAnimated_`.
        ASSERT_TRUE(Testing::showListWithPagesRead(*store_, "L1", {"L2"}));
        QObject::connect(store_.get(), &TaskListStore::tasksChanged,
                         [this] { tasksAnimated_.push_back(harness_.animating); });
    }
    void TearDown() override { harness_.clock.cancelSleepers(); }

    // The result is addressed to L1 whatever lists its tasks name. The default workspace and user
    // are the ones the harness's account has; passing others makes a result that belongs to
    // someone else.
    void deliver(std::vector<domain::Task> tasks, const char* workspace = "w1",
                 const char* user = "u") {
        Testing::receiveListPageState(*store_, readyRows(std::move(tasks)), domain::ListId{"L1"},
                                      domain::WorkspaceId{workspace}, domain::UserId{user});
    }

    // Declared before `store_`, so the store is destroyed first and the harness outlives it.
    TaskListStoreHarness harness_{
        readyState("u", "w1", {listOf("L1", "a"), listOf("L2", "b"), listOf("L3", "c")})};
    std::unique_ptr<TaskListStore> store_;
    // For each change of `tasks`, whether it ran inside a row animation.
    std::vector<bool> tasksAnimated_;
};

TEST_F(TaskListStoreResultsTest,
       WithNeverASecondRefreshOpensNoQueryWhileAnyOtherReopensOnlyWhenTheClockGoesBack) {
    harness_.visibility = CompletedTaskVisibility::never;
    store_->refreshClock();
    // Counted after the first refresh under `never`, so the later sums measure only what the
    // following refreshes open. Two pages are kept, which is why each reopening below adds exactly
    // two.
    const std::size_t opened = harness_.observedLists.size();
    EXPECT_EQ(Testing::pagedLists(*store_).size(), 2U);

    harness_.clock.advanceBy(30'000);
    store_->refreshClock();
    EXPECT_EQ(harness_.observedLists.size(), opened);
    // With `never` nothing is hidden by age, so there is no cut-off that passing time could move.
    EXPECT_EQ(Testing::completedBoundary(*store_), std::nullopt);

    harness_.visibility = CompletedTaskVisibility::day1;
    store_->refreshClock();
    EXPECT_EQ(harness_.observedLists.size(), opened + 2);
    // One millisecond moves the one-day cut-off forward by as much. The open queries already cover
    // everything after the older cut-off, so none is opened.
    harness_.clock.advanceBy(1);
    store_->refreshClock();
    EXPECT_EQ(harness_.observedLists.size(), opened + 2);
    // The clock stands 30,000 ms and then 1 ms past its start: 1736902830.001, less 86400 seconds,
    // gives 1736816430.001. The odd millisecond shows up as 1,000,000 nanoseconds.
    EXPECT_EQ(
        Testing::completedBoundary(*store_),
        (domain::Instant{.seconds = kResultsNowSeconds + 30 - 86400, .nanoseconds = 1'000'000}));
    // Setting the clock back 30.001 seconds puts the cut-off before the one the queries were
    // opened with. Rows completed in that gap were never read, so both pages must be opened again.
    harness_.clock.setNowMilliseconds(kResultsNowSeconds * 1000.0);
    store_->refreshClock();
    EXPECT_EQ(harness_.observedLists.size(), opened + 4);
}

// A minute on, the pages keep their queries: what the later cut-off hides leaves the page, the
// older-completed sections count from it, and a late result of the earlier query shows no more.
TEST_F(TaskListStoreResultsTest, AForwardCutoffNarrowsThePagesWithoutReadingTheListsAgain) {
    harness_.visibility = CompletedTaskVisibility::day1;
    store_->refreshClock();
    const std::size_t opened = harness_.observedLists.size();
    // Times are given relative to the one-day cut-off at the start of the test. Once the clock has
    // moved 60 seconds, a row at 30 lies before the cut-off and one at 120 still lies after it.
    const auto completedAt = [](std::int64_t secondsAfterCutoff) {
        return domain::Instant{.seconds = kResultsNowSeconds - 86400 + secondsAfterCutoff};
    };
    auto open = listRow("open");
    auto soon = listRow("soon", TaskStatus::completed, "b");
    soon.completedAt = completedAt(30);
    auto later = listRow("later", TaskStatus::completed, "c");
    later.completedAt = completedAt(120);
    // Completed but without a completion time, so no cut-off can be compared with it: it stays
    // through both refreshes and is shown first among the completed rows.
    auto undated = listRow("undated", TaskStatus::completed, "d");
    const std::vector<domain::Task> page{open, later, soon, undated};
    deliver(page);
    // Completed rows follow the open one with the latest completion first, so "later" precedes
    // "soon" although its order key "c" sorts after "b".
    EXPECT_EQ(taskIDs(store_->tasks()),
              (std::vector<std::string>{"open", "undated", "later", "soon"}));

    QSignalSpy pages(store_.get(), &TaskListStore::listPageStatesChanged);
    harness_.clock.advanceBy(60'000);
    store_->refreshClock();
    EXPECT_EQ(harness_.observedLists.size(), opened);
    // Narrowing is announced as a single change of the page states, not one for each row or page.
    EXPECT_EQ(pages.count(), 1);
    EXPECT_EQ(taskIDs(store_->tasks()), (std::vector<std::string>{"open", "undated", "later"}));
    const domain::Instant cutoff{.seconds = kResultsNowSeconds + 60 - 86400};
    EXPECT_EQ(Testing::historyBoundary(*store_).at(domain::ListId{"L1"}),
              (HistoryBoundary{.cutoff = cutoff, .hidesImmediately = false}));

    // The same four rows again, as the query opened with the earlier cut-off would still give
    // them. The store has to apply the current cut-off to each result, or "soon" would come back.
    deliver(page);
    EXPECT_EQ(taskIDs(store_->tasks()), (std::vector<std::string>{"open", "undated", "later"}));
    // The page state keeps the order in which the rows were delivered, unlike `tasks()`, which
    // puts "undated" before "later".
    EXPECT_EQ(store_->listPageStates().at(domain::ListId{"L1"}),
              readyTaskListPage({open, later, undated}));
}

TEST_F(TaskListStoreResultsTest, MovingToImmediatelyReopensEveryPageHidingCompletedAtNow) {
    const auto store = harness_.makeStore(false, false);
    Testing::setSelection(*store, listSelection("L1"));
    harness_.visibility = CompletedTaskVisibility::day7;
    store->refreshClock();
    // Both counts are taken after the `day7` refresh, so what that setting opened is left out of
    // the comparison.
    const std::size_t before = harness_.opener.store->visibleListRequests().size();
    const std::size_t sectionsBefore = harness_.calls("observePreviousCompletedTaskCount");

    harness_.visibility = CompletedTaskVisibility::immediately;
    harness_.clock.advanceBy(30'500);
    store->refreshClock();

    // For `immediately` no span is subtracted: the cut-off is the clock itself, 30,500 ms on,
    // which is 30 seconds and 500,000,000 nanoseconds.
    const domain::Instant now{.seconds = kResultsNowSeconds + 30, .nanoseconds = 500'000'000};
    EXPECT_EQ(Testing::completedBoundary(*store), now);
    const auto requests = harness_.opener.store->visibleListRequests();
    ASSERT_EQ(requests.size(), before + 2);
    // Starts at the old count, so only the two requests opened by the change of setting are looked
    // at.
    for (std::size_t index = before; index < requests.size(); ++index) {
        EXPECT_EQ(requests[index].completedAfter, now);
        EXPECT_TRUE(requests[index].hidesImmediately);
    }
    EXPECT_EQ(harness_.calls("observePreviousCompletedTaskCount"), sectionsBefore + 2);
    for (const auto& [listID, boundary] : Testing::historyBoundary(*store)) {
        EXPECT_EQ(boundary, (HistoryBoundary{.cutoff = now, .hidesImmediately = true}))
            << listID.value;
    }
}

TEST_F(TaskListStoreResultsTest, AStatusOnlyChangeMovesInsideOneAnimationAndAMoveAtOnce) {
    deliver({listRow("A", TaskStatus::open, "a"), listRow("B", TaskStatus::open, "b")});
    // The first delivery also changed the rows; without clearing, its entry would stand before the
    // one being tested.
    tasksAnimated_.clear();

    // Only A's status differs and its order key stays "a", so the store takes it for a completion:
    // A drops below B in one change, animated as a whole.
    deliver({listRow("A", TaskStatus::completed, "a"), listRow("B", TaskStatus::open, "b")});
    EXPECT_EQ(taskIDs(store_->tasks()), (std::vector<std::string>{"B", "A"}));
    EXPECT_EQ(tasksAnimated_, std::vector<bool>{true});

    // Here A reopens and its key goes from "a" to "c" as well. That is more than a status change,
    // so no second animation runs, and with "c" after "b" the rows still read B, A.
    deliver({listRow("A", TaskStatus::open, "c"), listRow("B", TaskStatus::open, "b")});
    EXPECT_EQ(taskIDs(store_->tasks()), (std::vector<std::string>{"B", "A"}));
    EXPECT_EQ(harness_.animatedChanges, 1);
}

TEST_F(TaskListStoreResultsTest, AResultForAnotherWorkspaceOrUserIsIgnored) {
    deliver({listRow("A")});

    // One result differs only in the workspace and the next only in the user, so each part of the
    // address is shown to be enough for refusal.
    deliver({listRow("B")}, "w2", "u");
    deliver({listRow("C")}, "w1", "other");

    EXPECT_EQ(store_->listPageStates().at(domain::ListId{"L1"}), readyTaskListPage({listRow("A")}));
    EXPECT_EQ(taskIDs(store_->tasks()), std::vector<std::string>{"A"});
}

TEST_F(TaskListStoreResultsTest, TodayKeepsItsReadyRowsWhileLoadingAndAnimatesACompletion) {
    Testing::refreshTodayQuery(*store_);
    // The Today query's work has to finish before states are handed in by hand, so that no result
    // of its own arrives in between.
    runtime::finishOffloadedWork();
    runtime::runUntilIdle();
    Testing::setSelection(*store_, TaskListRoute::Today{});
    domain::Task a = listRow("A");
    a.due = domain::ScheduledDue{.at = {.seconds = kResultsNowSeconds - 60},
                                 .timeZone = domain::IanaTimeZone("Asia/Tokyo")};
    domain::Task b = a;
    b.id = {"B"};
    Testing::receiveTodayState(*store_, readyRows({a, b}));

    // A loading state after ready rows does not replace them, so the view does not go blank while
    // the query is read again.
    Testing::receiveTodayState(*store_, AccountTaskQueryState{AccountTaskQueryState::Loading{}});
    EXPECT_EQ(store_->todayQueryState(), readyRows({a, b}));
    EXPECT_EQ(harness_.animatedChanges, 0);

    // A completed task simply leaves Today's rows. The held change is what tells the store that
    // A's absence is a completion, and so worth animating.
    Testing::holdPendingCompletion(*store_, pendingChange(a, TaskStatus::completed));
    Testing::receiveTodayState(*store_, readyRows({b}));
    EXPECT_EQ(store_->todayQueryState(), readyRows({b}));
    EXPECT_EQ(harness_.animatedChanges, 1);
}

TEST_F(TaskListStoreResultsTest, OnlyCompletionsAskedForOrSeenMakeACompletionOnlyChange) {
    const domain::Task open = listRow("A");
    const domain::Task completed = listRow("A", TaskStatus::completed);
    const domain::Task other = listRow("B");
    struct Case {
        const char* name;
        std::vector<domain::Task> from;
        std::vector<domain::Task> to;
        std::optional<TaskListCompletionChange> pending;
        bool expected;
    };
    // A change counts when a row's status is seen to flip, or when a row leaves or returns as a
    // pending change asked. The pending change must match in task and list: one for A in L2 does
    // not explain A leaving here. A moved order key rules the change out even if the status
    // flipped too.
    const std::vector<Case> cases = {
        {"status seen", {open, other}, {completed, other}, std::nullopt, true},
        {"completed row vanished", {completed, other}, {other}, std::nullopt, false},
        {"asked completion left the list",
         {open, other},
         {other},
         pendingChange(open, TaskStatus::completed),
         true},
        {"open row vanished unasked", {open, other}, {other}, std::nullopt, false},
        {"asked completion of another list",
         {open},
         {},
         pendingChange(listRow("A", TaskStatus::open, "a", "L2"), TaskStatus::completed),
         false},
        {"asked reopen came back",
         {other},
         {open, other},
         pendingChange(completed, TaskStatus::open),
         true},
        {"row appeared unasked", {other}, {open, other}, std::nullopt, false},
        {"order key moved too",
         {open},
         {listRow("A", TaskStatus::completed, "z")},
         std::nullopt,
         false},
        {"no difference", {open, other}, {open, other}, std::nullopt, false},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        // A new store for each case, so a pending change held for one cannot explain the rows of
        // the next.
        const auto store = harness_.makeStore();
        if (test.pending) {
            Testing::holdPendingCompletion(*store, *test.pending);
        }
        EXPECT_EQ(Testing::isCompletionOnlyChange(*store, test.from, test.to), test.expected);
    }

    // The same pair of rows as in "status seen", which counted above; during a reorder of the list
    // it no longer does.
    Testing::setReordering(*store_, domain::ListId{"L1"}, domain::WorkspaceId{"w1"});
    EXPECT_FALSE(Testing::isCompletionOnlyChange(*store_, {open, other}, {completed, other}));
}

TEST_F(TaskListStoreResultsTest, HeldRowsGoBackFurthestDownFirstAndADepartingOneIsNowhere) {
    const domain::Task b = listRow("B", TaskStatus::open, "b");
    const domain::Task c = listRow("C", TaskStatus::open, "c");
    auto departing = heldRow(listRow("E", TaskStatus::open, "e"), 4, {});
    departing.departing = true;
    // B and C were held above the rows named as their followers, while F names a follower that the
    // result does not have. E is held but departing, and R below is being reopened, so neither may
    // show.
    Testing::setCompletingListTasks(*store_,
                                    {
                                        {b.id, heldRow(b, 1, {"C", "D"})},
                                        {c.id, heldRow(c, 2, {"D"})},
                                        {domain::TaskId{"F"}, heldRow(listRow("F"), 3, {"gone"})},
                                        {domain::TaskId{"E"}, departing},
                                    });
    Testing::setReopeningListTaskIDs(*store_, {domain::TaskId{"R"}});
    const std::vector<domain::Task> result = {
        listRow("A", TaskStatus::open, "a"), listRow("D", TaskStatus::open, "d"),
        listRow("B", TaskStatus::completed, "b"), listRow("E", TaskStatus::completed, "e"),
        listRow("R", TaskStatus::open, "r")};

    // Without B, E and R the result leaves A, D. From the highest index down, F goes last, C
    // before D, then B before C, giving A, B, C, D, F.
    EXPECT_EQ(taskIDs(store_->listTasks(testing::sharedRows(result), domain::ListId{"L1"})),
              (std::vector<std::string>{"A", "B", "C", "D", "F"}));
    // The departing E still counts as retained although it is not shown: B, C, F and E make four.
    EXPECT_EQ(store_->retainedCompletionTaskIDs(domain::ListId{"L1"}).size(), 4U);
    EXPECT_TRUE(store_->retainedCompletionTaskIDs(domain::ListId{"L2"}).empty());
    // Completed as the result has it only where no held row stands in for it.
    const auto placements =
        Testing::rowPlacements(*store_, result, domain::ListId{"L1"}, domain::TaskId{"B"});
    // Asked about B, its held row is set aside, so B stands where the result has it, completed and
    // after D. C and F still go in from their held rows.
    const std::vector<TaskListCompletionRowPlacement> expected = {
        {domain::TaskId{"A"}, false}, {domain::TaskId{"C"}, false}, {domain::TaskId{"D"}, false},
        {domain::TaskId{"B"}, true},  {domain::TaskId{"F"}, false},
    };
    EXPECT_EQ(placements, expected);
}

TEST_F(TaskListStoreResultsTest, DuringAReorderResultsWaitAndTheRowsStay) {
    deliver({listRow("A", TaskStatus::open, "a"), listRow("B", TaskStatus::open, "b")});
    Testing::setReordering(*store_, domain::ListId{"L1"}, domain::WorkspaceId{"w1"});

    // The two order keys are swapped, so applying this result would turn the rows round under the
    // drag.
    deliver({listRow("B", TaskStatus::open, "a"), listRow("A", TaskStatus::open, "b")});

    EXPECT_EQ(taskIDs(store_->tasks()), (std::vector<std::string>{"A", "B"}));
    // The waiting result is kept whole and in its own order, ready for when the reorder ends.
    ASSERT_TRUE(Testing::reorderLatestTasks(*store_));
    EXPECT_EQ(taskIDs(*Testing::reorderLatestTasks(*store_)), (std::vector<std::string>{"B", "A"}));
}

TEST_F(TaskListStoreResultsTest, AReopenedRowComesBackWithTheFirstResultShowingItOpen) {
    const domain::Task completed = listRow("A", TaskStatus::completed);
    deliver({completed});
    Testing::setReopeningListTaskIDs(*store_, {completed.id});
    Testing::updateVisibleTasks(*store_);
    // From here the store waits for a result that shows the row open; until then A stays hidden,
    // since the page still has it completed.
    Testing::observeReopenResult(*store_, completed, true);
    EXPECT_TRUE(Testing::awaitsReopenObservation(*store_, completed.id));
    EXPECT_TRUE(store_->tasks().empty());
    tasksAnimated_.clear();

    // A result that still shows A completed is older than the reopening, so it neither ends the
    // wait nor brings the row back.
    deliver({completed});
    EXPECT_TRUE(Testing::awaitsReopenObservation(*store_, completed.id));
    deliver({listRow("A")});

    EXPECT_FALSE(Testing::awaitsReopenObservation(*store_, completed.id));
    EXPECT_TRUE(store_->reopeningListTaskIDs().empty());
    EXPECT_EQ(taskIDs(store_->tasks()), std::vector<std::string>{"A"});
    // A single entry: the stale delivery changed no rows, and the return of A ran inside an
    // animation.
    EXPECT_EQ(tasksAnimated_, std::vector<bool>{true});
}

TEST_F(TaskListStoreResultsTest, SectionsLeaveOutHeldCompletedRowsOnlyWhenCompletedHideAtOnce) {
    const domain::Task done = listRow("A", TaskStatus::completed);
    // One held row serves both settings, so only the visibility can account for the different
    // answers.
    Testing::setCompletingListTasks(*store_, {{done.id, heldRow(done, 0, {})}});
    for (const auto visibility :
         {CompletedTaskVisibility::day1, CompletedTaskVisibility::immediately}) {
        harness_.visibility = visibility;
        store_->refreshClock();
        const auto* section = store_->previousCompleted(domain::ListId{"L1"});
        ASSERT_NE(section, nullptr);
        // With `immediately` the cut-off is now, so a row just completed would count in the
        // section while still held in the list. With `day1` it is too recent for the section, and
        // nothing needs leaving out.
        EXPECT_EQ(section->retainedTaskIDs().contains(done.id),
                  visibility == CompletedTaskVisibility::immediately);
        EXPECT_TRUE(store_->previousCompleted(domain::ListId{"L2"})->retainedTaskIDs().empty());
    }
}

}  // namespace
}  // namespace quorla::app_composition
