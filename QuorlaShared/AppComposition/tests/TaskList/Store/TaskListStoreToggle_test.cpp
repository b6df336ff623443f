/*
 * Drives the store's completion toggle step by step and checks which rows stay held, what is saved
 * and recorded, and when the click's coroutine ends. A click runs until it waits on the fake clock
 * or on the save gate; the test then advances the clock, opens the gate or delivers rows, and
 * looks at the store again. The list page changes its rows only when a test delivers them, so
 * saving a status and seeing it on the page are separate steps. In these tests the pause after a
 * completion lasts 350 ms and the departure 300 ms.
 */
#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "AppComposition/TaskList/Store/TaskListStore.h"
#include "AppComposition/testing/TaskListStoreHarness.h"
#include "AppComposition/testing/TaskListStoreTesting.h"
#include "AppComposition/testing/TaskListTestRows.h"
#include "AppLogic/TaskList/TaskListCompletedLogic.h"
#include "AppLogic/testing/Analytics/RecordingProductAnalytics.h"

namespace quorla::app_composition {
namespace {

using namespace std::chrono_literals;
using app_logic::ProductEvent;
using app_logic::ProductTaskAction;
using app_logic::TaskListRoute;
using app_logic::testing::listOf;
using testing::listRow;
using testing::memberAccount;
using testing::readyRows;
using testing::taskIDs;
using testing::TaskListStoreHarness;
using testing::taskOperation;
using Testing = testing::TaskListStoreTesting;
using IDs = std::vector<std::string>;

constexpr auto kOpen = domain::TaskStatus::open;
constexpr auto kCompleted = domain::TaskStatus::completed;

// A started store over w1 showing L1 with o1 to o3 (and c1 completed), row motion on; saves go
// to the fake repository, task reads to the fake store's tasks.
class TaskListStoreToggleTest : public ::testing::Test {
protected:
    // The last assertion fixes the starting order that later checks rely on, such as tasks().at(1)
    // being o2. If it fails, gtest skips the test body, so no test runs from a wrong start.
    void SetUp() override {
        harness_.departureDuration = 300ms;
        store_ = harness_.makeStore();
        store_->setAnalytics(analytics_);
        ASSERT_TRUE(harness_.showList(*store_, "L1"));
        deliver(rows_);
        ASSERT_EQ(taskIDs(store_->tasks()), (IDs{"o1", "o2", "o3", "c1"}));
    }
    // Clicks may still be suspended when a test ends. Opening the gate and waking the sleepers
    // lets them finish, and the drain runs here because store_ and harness_ still exist until the
    // fixture is destroyed. A test may have resolved the gate already, so a repeated resolve has
    // to be accepted.
    void TearDown() override {
        gate_.resolve();
        harness_.clock.cancelSleepers();
        runtime::runUntilIdle();
    }

    void deliver(const std::vector<domain::Task>& tasks) {
        TaskListStoreHarness::deliver(*store_, "L1", tasks);
    }
    // The page as the query shows it once `taskID` has `status`.
    void deliverWith(const char* taskID, domain::TaskStatus status) {
        // Changes rows_ in place, so statuses add up over several calls and later deliveries
        // include them. An ID that matches no row delivers the rows unchanged.
        for (domain::Task& task : rows_) {
            if (task.id.value == taskID) {
                task.status = status;
            }
        }
        deliver(rows_);
    }
    // Moving the clock only makes sleepers due; the drain afterwards runs the woken coroutines to
    // their next wait, so a check right after this call sees the settled state.
    void advance(std::chrono::milliseconds by) {
        harness_.clock.advanceBy(static_cast<double>(by.count()));
        runtime::runUntilIdle();
    }
    // Returns a snapshot by value, or nothing when the row is not held. Call it again after each
    // step, since an earlier result does not follow the store.
    [[nodiscard]] std::optional<TaskListCompletingTodayTask> held(const char* taskID) const {
        return Testing::completingListTask(*store_, domain::TaskId{taskID});
    }
    // Runs the click until it waits on the clock (or ends).
    QCoro::Task<void> click(const char* taskID) {
        // The toggle starts running at the call. Offloaded work is finished before the loop is
        // drained, so that its follow-up is handled too. The task is returned unfinished, which
        // lets a test ask isReady() after later clock steps.
        auto toggling = store_->toggleCompletion(taskID);
        runtime::finishOffloadedWork();
        runtime::runUntilIdle();
        return toggling;
    }
    // Saves started after this wait until gate_ is resolved. The gate stays resolved from then on,
    // so later saves in the same test pass straight through.
    void holdSaves() { harness_.opener.repository->taskMutationGate = gate_; }

    // Tests depend on o2 being at index 1 and on c1 being the only completed row.
    std::vector<domain::Task> rows_{listRow("o1", kOpen, "a"), listRow("o2", kOpen, "b"),
                                    listRow("o3", kOpen, "c"), listRow("c1", kCompleted, "d")};
    // Declared before store_, so it is destroyed after it: the store never outlives the clock and
    // repository it was made over.
    TaskListStoreHarness harness_{memberAccount("w1", {listOf("L1", "a")}, {"u"})};
    std::unique_ptr<TaskListStore> store_;
    std::shared_ptr<app_logic::testing::RecordingProductAnalytics> analytics_ =
        std::make_shared<app_logic::testing::RecordingProductAnalytics>();
    runtime::Promise<> gate_;
};

// The whole timeline, counted from the click: the pause ends at 350 ms and the departure starts,
// the row is released at 650 ms, and the motion window closes at 950 ms. Checking 1 ms before the
// first and last of these shows that neither comes early.
TEST_F(TaskListStoreToggleTest, ACompletedRowStaysForThePauseThenLeavesOverItsDeparture) {
    auto toggling = click("o2");

    // Saved: the row keeps its place and shows the saved, completed task.
    EXPECT_EQ(store_->updatingTaskID(), std::nullopt);
    ASSERT_EQ(harness_.committedKinds(), IDs{"SET_TASK_STATUS"});
    EXPECT_EQ(taskIDs(store_->tasks()), (IDs{"o1", "o2", "o3", "c1"}));
    EXPECT_EQ(store_->tasks().at(1).status, kCompleted);
    EXPECT_EQ(analytics_->events,
              std::vector<ProductEvent>{taskOperation(ProductTaskAction::completed, true)});
    EXPECT_TRUE(store_->rowMotionActive());
    // Settled once the list and Today show the saved status.
    deliverWith("o2", kCompleted);
    // One of the two views is not enough: after the list delivery alone the pending change is
    // still counted, because Today has not shown the task as completed yet.
    EXPECT_EQ(Testing::pendingCompletions(*store_), 1U);
    Testing::receiveTodayState(*store_, readyRows({}));
    EXPECT_EQ(Testing::pendingCompletions(*store_), 0U);

    advance(349ms);
    ASSERT_TRUE(held("o2"));
    EXPECT_FALSE(held("o2")->departing);
    advance(1ms);
    ASSERT_TRUE(held("o2"));
    EXPECT_TRUE(held("o2")->pauseFinished);
    EXPECT_TRUE(held("o2")->departing);
    advance(300ms);
    // The row was delivered as completed long before this, so only the hold kept it in its old
    // place.
    EXPECT_FALSE(held("o2"));
    // Released, the row is where the result puts a completed task.
    EXPECT_EQ(taskIDs(store_->tasks()), taskIDs(app_logic::TaskListCompletedLogic::ordered(rows_)));
    EXPECT_TRUE(toggling.isReady());

    // The motion window closes 300 ms after the click's last step.
    advance(299ms);
    EXPECT_TRUE(store_->rowMotionActive());
    advance(1ms);
    EXPECT_FALSE(store_->rowMotionActive());
    EXPECT_EQ(Testing::activeRowMotions(*store_), 0);
}

// Destroys the store in each of the three waits a completion goes through and checks that the
// click's coroutine still ends and no sleeper is left.
TEST_F(TaskListStoreToggleTest, AStoreThatGoesDuringARowsMotionLeavesNothingAsleepOnTheClock) {
    struct Case {
        std::chrono::milliseconds afterTheClick;
        const char* during;
    };
    // The times fall inside the three waits: 100 ms is before the pause ends at 350, 400 ms lies
    // between 350 and 650, and 650 ms is where the departure ends and the last 300 ms window is
    // still open.
    for (const auto& [afterTheClick, during] :
         {Case{100ms, "the completion pause"}, Case{400ms, "the departure"},
          Case{650ms, "the motion window"}}) {
        SCOPED_TRACE(during);
        store_ = harness_.makeStore();
        ASSERT_TRUE(harness_.showList(*store_, "L1"));
        // The round before left o2 completed in rows_, so it has to be open again or the click
        // would reopen it instead.
        deliverWith("o2", kOpen);
        auto toggling = click("o2");
        deliverWith("o2", kCompleted);
        Testing::receiveTodayState(*store_, readyRows({}));
        advance(afterTheClick);
        ASSERT_TRUE(store_->rowMotionActive());
        // Without a sleeper at this point the zero count below would prove nothing.
        ASSERT_GT(harness_.clock.sleeperCount(), 0U);

        // As when the program quits: a wait still asleep would hold its task for ever.
        store_.reset();
        runtime::runUntilIdle();

        EXPECT_EQ(harness_.clock.sleeperCount(), 0U);
        EXPECT_TRUE(toggling.isReady());
    }
}

TEST_F(TaskListStoreToggleTest, WhenCompletedTasksHideAtOnceTheRowLeavesRightAfterThePause) {
    Testing::setCompletedBoundary(*store_, std::nullopt,
                                  domain::CompletedTaskVisibility::immediately);
    auto toggling = click("o2");
    // Erases o2, the second row, as a query does that no longer returns completed tasks. From here
    // on the row is visible only because the store holds it.
    rows_.erase(rows_.begin() + 1);
    deliver(rows_);
    ASSERT_TRUE(held("o2"));

    // One step of 350 ms is enough: the row is no longer in the result, so it gets no 300 ms
    // departure after the pause.
    advance(350ms);

    EXPECT_FALSE(held("o2"));
    EXPECT_EQ(taskIDs(store_->tasks()), (IDs{"o1", "o3", "c1"}));
    EXPECT_TRUE(toggling.isReady());
}

TEST_F(TaskListStoreToggleTest, WithReducedMotionNothingMovesAndTheRowGoesAfterThePause) {
    // No duration means reduced motion. The store already exists here, so the value has to be read
    // when a click runs and not when the store is made.
    harness_.departureDuration = std::nullopt;
    // Showing the list may already have counted animated changes, so the check compares with this
    // baseline and not with zero.
    const int animated = harness_.animatedChanges;

    auto reopening = click("c1");
    // With no motion to wait for, a reopening ends without any clock step. A completion below
    // still waits out its 350 ms pause.
    EXPECT_TRUE(reopening.isReady());
    EXPECT_TRUE(store_->reopeningListTaskIDs().empty());
    EXPECT_EQ(Testing::activeRowMotions(*store_), 0);
    EXPECT_FALSE(store_->rowMotionActive());
    EXPECT_EQ(harness_.animatedChanges, animated);

    auto completing = click("o2");
    deliverWith("o2", kCompleted);
    ASSERT_TRUE(held("o2"));
    advance(350ms);
    EXPECT_FALSE(held("o2"));
    EXPECT_TRUE(completing.isReady());
    EXPECT_EQ(Testing::activeRowMotions(*store_), 0);
}

TEST_F(TaskListStoreToggleTest, ClicksAreDroppedWhileBatchSelectingOrWhileAnotherSaveRuns) {
    Testing::setBatchSelecting(*store_, true);
    // Runs to completion without the clock being moved, which works only because a dropped click
    // returns before it reaches any wait.
    runtime::runToCompletion(store_->toggleCompletion("o1"));
    EXPECT_EQ(store_->updatingTaskID(), std::nullopt);
    EXPECT_EQ(Testing::pendingCompletions(*store_), 0U);
    Testing::setBatchSelecting(*store_, false);

    // With o1's save stuck at the gate, the click on o3 meets a running save. The pending count
    // stays at 1, which is o1's own change, and o3 is not held.
    holdSaves();
    auto first = click("o1");
    EXPECT_EQ(store_->updatingTaskID(), "o1");
    runtime::runToCompletion(store_->toggleCompletion("o3"));
    EXPECT_EQ(Testing::pendingCompletions(*store_), 1U);
    EXPECT_FALSE(held("o3"));

    // During o1's pause another row is accepted.
    gate_.resolve();
    runtime::runUntilIdle();
    ASSERT_TRUE(held("o1"));
    auto second = click("o3");
    EXPECT_TRUE(held("o3"));
    // Two saves for four clicks: the two dropped ones reached neither the repository nor the
    // notice.
    EXPECT_EQ(harness_.committedKinds(), (IDs{"SET_TASK_STATUS", "SET_TASK_STATUS"}));
    EXPECT_EQ(store_->notice(), std::nullopt);
}

TEST(TaskListStoreToggleTodayTest, TodayStillLoadingIsANoticeAndNothingIsRecordedOrSaved) {
    TaskListStoreHarness harness{memberAccount("w1", {listOf("L1", "a")}, {"u"})};
    const auto store = harness.makeStore();
    TaskListStoreHarness::deliver(*store, "L1", {listRow("o1")});
    store->selectToday();
    // Set after selectToday so that the click meets Today before its first rows, although o1 was
    // already delivered to L1.
    Testing::setTodayQueryState(
        *store, app_logic::AccountTaskQueryState{app_logic::AccountTaskQueryState::Loading{}});

    runtime::runToCompletion(store->toggleCompletion("o1"));

    ASSERT_NE(store->notice(), std::nullopt);
    // The same message as for a failed save, but here the click stops earlier: nothing is pending,
    // nothing is committed and no row is marked as updating.
    EXPECT_EQ(store->notice()->translationKey, "taskDetail.statusFailedMessage");
    EXPECT_EQ(Testing::pendingCompletions(*store), 0U);
    EXPECT_EQ(harness.opener.repository->commitCount(), 0U);
    EXPECT_EQ(store->updatingTaskID(), std::nullopt);
    // This test has no fixture whose TearDown would wake the sleepers, so it does so itself before
    // the store and the harness go out of scope.
    harness.clock.cancelSleepers();
}

TEST_F(TaskListStoreToggleTest, ASecondClickDuringThePauseReopensAndTheSaveReleasesTheRow) {
    auto owner = click("o2");
    ASSERT_TRUE(held("o2"));
    auto saved = held("o2")->task;
    // The save does not change the fake store's task. Putting the completed task there makes the
    // second click read it as completed and so turn it back to open.
    harness_.opener.store->setTask("o2", std::optional(saved));

    holdSaves();
    // The row is marked as reopening while its save is still held at the gate, and it stays held
    // until that save is done.
    auto second = click("o2");
    EXPECT_TRUE(held("o2")->reopening);
    // The owner's pause ends first: it only records that.
    advance(350ms);
    ASSERT_TRUE(held("o2"));
    EXPECT_TRUE(held("o2")->pauseFinished);
    EXPECT_FALSE(held("o2")->departing);
    EXPECT_TRUE(owner.isReady());

    // The owner's click has already ended, so the second click's save is what releases the row,
    // and no departure runs.
    gate_.resolve();
    runtime::runUntilIdle();
    EXPECT_FALSE(held("o2"));
    EXPECT_EQ(harness_.opener.repository->taskMutations.back().nextTask.status, kOpen);
    EXPECT_EQ(analytics_->events.back(), taskOperation(ProductTaskAction::reopened, true));
}

TEST_F(TaskListStoreToggleTest, ASecondClickThatFailsDuringThePauseLeavesTheRowToTheOwner) {
    auto owner = click("o2");
    harness_.opener.store->setTask("o2", std::optional(held("o2")->task));
    // Commits are counted from 0: the first click's save is number 0 and succeeds, the second
    // click's is number 1 and fails.
    harness_.opener.repository->failCommit(
        1, local_db::LocalRepositoryWriteError::transactionFailed());

    auto second = click("o2");

    ASSERT_TRUE(held("o2"));
    // The failed reopening takes its mark back. Otherwise the owner would only record the end of
    // its pause, as in the test above, and the row would stay held.
    EXPECT_FALSE(held("o2")->reopening);
    ASSERT_NE(store_->notice(), std::nullopt);
    EXPECT_EQ(store_->notice()->translationKey, "taskDetail.statusFailedMessage");
    deliverWith("o2", kCompleted);
    advance(350ms);
    EXPECT_TRUE(held("o2")->departing);
    advance(300ms);
    EXPECT_FALSE(held("o2"));
}

// Clicks at 0, 100 and 200 ms. The first pause would end at 350 ms and the third click's at 550
// ms, so a hold must be matched to its own click and not just to the task ID.
TEST_F(TaskListStoreToggleTest, AThirdClickKeepsItsHeldRowWhenTheFirstClicksPauseEnds) {
    auto first = click("o2");
    ASSERT_TRUE(held("o2"));
    harness_.opener.store->setTask("o2", std::optional(held("o2")->task));
    advance(100ms);
    auto second = click("o2");
    ASSERT_FALSE(held("o2"));
    ASSERT_EQ(harness_.opener.repository->taskMutations.back().nextTask.status, kOpen);
    advance(100ms);
    auto third = click("o2");
    ASSERT_TRUE(held("o2"));
    ASSERT_EQ(harness_.opener.repository->taskMutations.back().nextTask.status, kCompleted);

    // The first click's pause ends: the held row is the third click's and stays.
    advance(150ms);
    EXPECT_TRUE(first.isReady());
    ASSERT_TRUE(held("o2"));
    EXPECT_FALSE(held("o2")->pauseFinished);
    EXPECT_FALSE(held("o2")->departing);

    // Reaches 550 ms, which is 350 ms after the third click.
    advance(200ms);
    ASSERT_TRUE(held("o2"));
    EXPECT_TRUE(held("o2")->pauseFinished);
    EXPECT_TRUE(held("o2")->departing);
}

TEST_F(TaskListStoreToggleTest, AFailedCompletionDropsTheHeldRowAndTheChangeWithANotice) {
    harness_.opener.repository->failCommit(
        0, local_db::LocalRepositoryWriteError::transactionFailed());

    // Commit 0 fails, so the click ends without any pause and the clock is never moved.
    auto toggling = click("o2");

    EXPECT_TRUE(toggling.isReady());
    EXPECT_FALSE(held("o2"));
    EXPECT_EQ(Testing::pendingCompletions(*store_), 0U);
    EXPECT_EQ(store_->updatingTaskID(), std::nullopt);
    ASSERT_NE(store_->notice(), std::nullopt);
    EXPECT_EQ(store_->notice()->translationKey, "taskDetail.statusFailedMessage");
    // The failed attempt is still recorded, with false as its outcome.
    EXPECT_EQ(analytics_->events,
              std::vector<ProductEvent>{taskOperation(ProductTaskAction::completed, false)});
    EXPECT_EQ(taskIDs(store_->tasks()), (IDs{"o1", "o2", "o3", "c1"}));
}

TEST_F(TaskListStoreToggleTest, AReopenedRowWaitsForThePageToShowItOpen) {
    holdSaves();
    auto reopening = click("c1");
    // Marked before the save.
    EXPECT_EQ(store_->reopeningListTaskIDs(), std::unordered_set<domain::TaskId>{{"c1"}});

    gate_.resolve();
    runtime::runUntilIdle();
    // Passes the 300 ms deadline while the page still shows c1 as completed. The mark has to
    // outlast the deadline, and the store now waits for the delivery.
    advance(300ms);
    EXPECT_TRUE(Testing::awaitsReopenObservation(*store_, domain::TaskId{"c1"}));
    EXPECT_FALSE(store_->reopeningListTaskIDs().empty());

    // The delivery itself clears the mark; no further clock step is needed.
    deliverWith("c1", kOpen);
    EXPECT_TRUE(store_->reopeningListTaskIDs().empty());
    EXPECT_FALSE(Testing::awaitsReopenObservation(*store_, domain::TaskId{"c1"}));
    EXPECT_TRUE(reopening.isReady());
}

TEST_F(TaskListStoreToggleTest, AReopenedRowShownOpenByTheDeadlineLeavesTheSetThen) {
    auto reopening = click("c1");
    // The opposite order to the test above: the page shows the row open first, but the mark stays
    // until the 300 ms are over. The later of the two events ends it.
    deliverWith("c1", kOpen);
    EXPECT_FALSE(store_->reopeningListTaskIDs().empty());

    advance(300ms);

    EXPECT_TRUE(store_->reopeningListTaskIDs().empty());
    EXPECT_FALSE(Testing::awaitsReopenObservation(*store_, domain::TaskId{"c1"}));
    EXPECT_TRUE(reopening.isReady());
}

TEST_F(TaskListStoreToggleTest, ATaskHeldInTodayIsToggledThereAfterAListWasSelected) {
    auto due = listRow("d1", kOpen, "e");
    // Due one hour after the harness clock's present time.
    due.due = domain::ScheduledDue{.at = {.seconds = 1736902800 + 3600},
                                   .timeZone = domain::IanaTimeZone("Asia/Tokyo")};
    harness_.opener.store->setTaskList(memberAccount("w1", {listOf("L1", "a")}, {"u"}, {due}));
    store_->selectToday();
    Testing::receiveTodayState(*store_, readyRows({due}));
    ASSERT_EQ(taskIDs(store_->todayTasks()), IDs{"d1"});

    auto owner = click("d1");
    ASSERT_TRUE(Testing::holdsCompletingTodayTask(*store_, domain::TaskId{"d1"}));
    // Leaves Today while d1 is still held there, so the second click has to find the task through
    // Today's held rows although L1 is selected.
    runtime::runToCompletion(store_->selectList("L1"));

    auto second = click("d1");

    EXPECT_FALSE(Testing::holdsCompletingTodayTask(*store_, domain::TaskId{"d1"}));
    EXPECT_EQ(harness_.opener.repository->taskMutations.back().nextTask.status, kOpen);
    EXPECT_EQ(store_->notice(), std::nullopt);
    // The first click's pause ends after its row has already been released, and the coroutine must
    // still finish.
    advance(350ms);
    EXPECT_TRUE(owner.isReady());
}

}  // namespace
}  // namespace quorla::app_composition
