/*
 * Follows a task from the moment it is ticked until its row has settled, and checks the records
 * kept on the way. A pending completion remembers the change until the queried pages agree with
 * it, a held row keeps the task in place in the list, and a token ties both to one particular
 * toggle. The tests set these records directly, deliver pages by hand and move a manual clock, so
 * each order of page, result and motion can be chosen. Reopening and the Today list are covered
 * through the same kind of records.
 */
#include <chrono>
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
#include "Runtime/TaskHandle.h"

namespace quorla::app_composition {
namespace {

using app_logic::AccountTaskQueryState;
using domain::CompletedTaskVisibility;
using domain::TaskStatus;
using testing::heldRow;
using testing::listRow;
using testing::listSelection;
using testing::readyRows;
using testing::taskIDs;
using testing::TaskListStoreHarness;
using Testing = testing::TaskListStoreTesting;
using std::chrono_literals::operator""ms;

// 2025-01-15 10:00 in Tokyo, the harness's clock.
constexpr std::int64_t kCompletionNowSeconds = 1736902800;

// A store on list L1 of "w1" whose first page reads have landed; pages are then delivered by the
// test.
class TaskListStoreCompletionTest : public ::testing::Test {
protected:
    void SetUp() override {
        store_ = harness_.makeStore();
        // The first page reads must have landed before a test delivers its own pages, otherwise a
        // late read could replace the delivered rows.
        ASSERT_TRUE(Testing::showListWithPagesRead(*store_, "L1"));
    }
    void TearDown() override { harness_.clock.cancelSleepers(); }

    void deliver(std::vector<domain::Task> tasks) {
        // The page is delivered with the list, workspace and user it was read for, here the ones
        // the fixture has on screen.
        Testing::receiveListPageState(*store_, readyRows(std::move(tasks)), domain::ListId{"L1"},
                                      domain::WorkspaceId{"w1"}, domain::UserId{"u"});
    }
    // A completion of `task` recorded as the toggle flow records it, returning its token.
    QUuid beginCompletion(const domain::Task& task, std::int64_t index,
                          std::vector<std::string> followers) {
        // The held row creates the token, and the pending completion takes the same one. Results
        // and departures are matched by it, so calling this again for the same task makes the
        // earlier token stale.
        auto completing = heldRow(task, index, std::move(followers));
        Testing::holdPendingCompletion(*store_, {.task = task,
                                                 .status = TaskStatus::completed,
                                                 .token = completing.token,
                                                 .savedTask = std::nullopt});
        Testing::setCompletingListTasks(*store_, {{task.id, completing}});
        // The visible rows are derived again once both records are in place, so the held row shows
        // at its index before the next page arrives.
        Testing::updateVisibleTasks(*store_);
        return completing.token;
    }

    TaskListStoreHarness harness_{readyState()};
    std::unique_ptr<TaskListStore> store_;

private:
    static local_db::LocalInitialTaskListState readyState() {
        return app_logic::testing::readyState(
            "u", "w1",
            {app_logic::testing::listOf("L1", "a"), app_logic::testing::listOf("L2", "b")});
    }
};

TEST_F(TaskListStoreCompletionTest, ASavedCompletionSettlesWhenTheListShowsWhatTheSettingWants) {
    const domain::Task open = listRow("A");
    const domain::Task saved = listRow("A", TaskStatus::completed);
    // The started store queries Today too; an empty Today agrees with a task without a due.
    Testing::receiveTodayState(*store_, readyRows({}));
    // A page that does not yet match the saved completion, followed by one that does, under the
    // given setting.
    struct Case {
        CompletedTaskVisibility visibility;
        std::vector<domain::Task> stillShown;
        std::vector<domain::Task> settling;
    };
    // When completed tasks vanish immediately, a page still showing the task has not caught up and
    // an empty page has. With a day of visibility it is the reverse: an open or missing row has
    // not caught up, and the row shown as completed has.
    const std::vector<Case> cases = {
        {CompletedTaskVisibility::immediately, {saved}, {}},
        {CompletedTaskVisibility::day1, {open}, {saved}},
        {CompletedTaskVisibility::day1, {}, {saved}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(static_cast<int>(test.visibility));
        Testing::setCompletedBoundary(*store_, domain::Instant{.seconds = kCompletionNowSeconds},
                                      test.visibility);
        const QUuid token = beginCompletion(open, 0, {});
        // The page arrives before the result is recorded, so recording has to compare with a page
        // that is already there and must not settle on the mismatch.
        deliver(test.stillShown);
        Testing::recordCompletionResult(*store_, saved, open.id, token);
        EXPECT_EQ(Testing::pendingCompletions(*store_), 1U);
        // An error carries no rows but must not count as an empty page. In the first case, where
        // an empty page is the awaited answer, confusing the two would settle the change too
        // early.
        Testing::receiveListPageState(
            *store_, AccountTaskQueryState{AccountTaskQueryState::Error{}}, domain::ListId{"L1"},
            domain::WorkspaceId{"w1"}, domain::UserId{"u"});
        EXPECT_EQ(Testing::pendingCompletions(*store_), 1U);

        deliver(test.settling);
        EXPECT_EQ(Testing::pendingCompletions(*store_), 0U);
    }
}

TEST_F(TaskListStoreCompletionTest, WhileTodayIsQueriedACompletionAlsoWaitsForTodayToAgree) {
    Testing::refreshTodayQuery(*store_);
    runtime::finishOffloadedWork();
    runtime::runUntilIdle();
    domain::Task open = listRow("A");
    // Due one minute before the harness's time, so the task belongs in Today as long as it is
    // open.
    open.due = domain::ScheduledDue{.at = {.seconds = kCompletionNowSeconds - 60},
                                    .timeZone = domain::IanaTimeZone("Asia/Tokyo")};
    domain::Task saved = open;
    saved.status = TaskStatus::completed;
    Testing::setCompletedBoundary(*store_, domain::Instant{.seconds = kCompletionNowSeconds},
                                  CompletedTaskVisibility::day1);
    const QUuid token = beginCompletion(open, 0, {});
    Testing::receiveTodayState(*store_, readyRows({open}));

    Testing::recordCompletionResult(*store_, saved, open.id, token);
    // The list now agrees with the result, but Today still shows the task as open, so the change
    // stays pending.
    deliver({saved});
    EXPECT_EQ(Testing::pendingCompletions(*store_), 1U);

    // A completed task no longer belongs in Today, so the change settles once Today lacks it.
    Testing::receiveTodayState(*store_, readyRows({}));
    EXPECT_EQ(Testing::pendingCompletions(*store_), 0U);
}

TEST_F(TaskListStoreCompletionTest, OnlyTheNewestToggleRecordsItsResultAndAFailureDropsIt) {
    const domain::Task open = listRow("A");
    const QUuid token = beginCompletion(open, 0, {});

    // A fresh token stands for a toggle other than the recorded one. Its result is ignored, and
    // the empty page after it does not settle the change either.
    Testing::recordCompletionResult(*store_, listRow("A", TaskStatus::completed), open.id,
                                    QUuid::createUuid());
    deliver({});
    EXPECT_EQ(Testing::pendingCompletions(*store_), 1U);

    // A failure under the right token drops the pending change at once; there is no saved task
    // that a page could come to agree with.
    Testing::recordCompletionResult(*store_,
                                    std::unexpected(app_logic::AccountActionError::read(
                                        local_db::LocalRepositoryReadError::queryFailed)),
                                    open.id, token);
    EXPECT_EQ(Testing::pendingCompletions(*store_), 0U);
}

TEST_F(TaskListStoreCompletionTest, WithReducedMotionTheRowIsReleasedAtOnceWithoutADeparture) {
    const domain::Task open = listRow("A", TaskStatus::open, "a");
    const domain::Task b = listRow("B", TaskStatus::open, "b");
    deliver({open, b});
    // A is held at index 0 with B following it. The next page has A completed and sorted after B,
    // so the held position and the real one differ and the release can be seen.
    const QUuid token = beginCompletion(open, 0, {"B"});
    deliver({listRow("A", TaskStatus::completed, "a"), b});
    QSignalSpy held(store_.get(), &TaskListStore::completingListTasksChanged);
    // Delivering pages may already have animated something, so the number is compared with this
    // baseline and not with zero.
    const int animated = harness_.animatedChanges;

    auto departure =
        runtime::spawn([&] { return Testing::departListRow(*store_, open.id, token); });

    // The clock never moves: no departure sleep.
    ASSERT_TRUE(runtime::runUntil([&] { return departure.isFinished(); }));
    // A single signal means that the row went straight from held to released; a departing step in
    // between would have changed the held rows once more.
    EXPECT_EQ(held.count(), 1);
    EXPECT_FALSE(Testing::completingListTask(*store_, open.id));
    // Only the release itself moves the row to where the result has it.
    EXPECT_EQ(harness_.animatedChanges, animated + 1);
    EXPECT_EQ(taskIDs(store_->tasks()), (std::vector<std::string>{"B", "A"}));
}

TEST_F(TaskListStoreCompletionTest, ADepartingRowIsGoneForItsMotionAndReleasedWhenItEnds) {
    harness_.departureDuration = 300ms;
    const domain::Task open = listRow("A", TaskStatus::open, "a");
    const domain::Task b = listRow("B", TaskStatus::open, "b");
    const QUuid token = beginCompletion(open, 0, {"B"});
    deliver({listRow("A", TaskStatus::completed, "a"), b});
    // The page already sorts the completed A last, but the hold keeps it in front of B where the
    // user ticked it.
    EXPECT_EQ(taskIDs(store_->tasks()), (std::vector<std::string>{"A", "B"}));

    auto departure =
        runtime::spawn([&] { return Testing::departListRow(*store_, open.id, token); });
    // The entry still exists while it departs, yet its row is hidden. Keeping the entry is what
    // stops A from showing up below B before the motion is over.
    ASSERT_TRUE(runtime::runUntil([&] {
        const auto entry = Testing::completingListTask(*store_, open.id);
        return entry && entry->departing;
    }));
    EXPECT_EQ(taskIDs(store_->tasks()), std::vector<std::string>{"B"});

    // Checks both sides of the 300 ms limit: at 299 the departure is still running, and the next
    // millisecond ends it.
    harness_.clock.advanceBy(299);
    EXPECT_FALSE(departure.isFinished());
    harness_.clock.advanceBy(1);

    EXPECT_TRUE(departure.isFinished());
    EXPECT_FALSE(Testing::completingListTask(*store_, open.id));
    EXPECT_EQ(taskIDs(store_->tasks()), (std::vector<std::string>{"B", "A"}));
}

TEST_F(TaskListStoreCompletionTest, ACancelledDepartureStillReleasesButAReplacedTokenDoesNot) {
    harness_.departureDuration = 300ms;
    const domain::Task open = listRow("A");
    deliver({listRow("A", TaskStatus::completed)});

    const QUuid first = beginCompletion(open, 0, {});
    auto cancelled =
        runtime::spawn([&] { return Testing::departListRow(*store_, open.id, first); });
    ASSERT_TRUE(runtime::runUntil(
        [&] { return Testing::completingListTask(*store_, open.id)->departing; }));
    // The sleep ends by cancellation, with the clock not moved. The entry must go even so,
    // otherwise the row would stay hidden.
    harness_.clock.cancelSleepers();
    ASSERT_TRUE(runtime::runUntil([&] { return cancelled.isFinished(); }));
    EXPECT_FALSE(Testing::completingListTask(*store_, open.id));

    const QUuid second = beginCompletion(open, 0, {});
    auto replaced =
        runtime::spawn([&] { return Testing::departListRow(*store_, open.id, second); });
    ASSERT_TRUE(runtime::runUntil(
        [&] { return Testing::completingListTask(*store_, open.id)->departing; }));
    // Holds the same task again while the second departure is asleep, which replaces the entry and
    // its token.
    const QUuid third = beginCompletion(open, 0, {});
    harness_.clock.advanceBy(300);
    EXPECT_TRUE(replaced.isFinished());
    // The second departure woke, found a token that was not its own and left the entry alone.
    // Releasing by task id only would have dropped the row held by the newer toggle.
    ASSERT_TRUE(Testing::completingListTask(*store_, open.id));
    EXPECT_EQ(Testing::completingListTask(*store_, open.id)->token, third);
}

// The motions begin at 0, 100 and 200 ms and last 300 ms each, so they end at 300, 400 and 500.
// After the loop the clock stands at 300: the first has ended and two are active. The following
// two steps end one motion each.
TEST_F(TaskListStoreCompletionTest, OverlappingMotionsStayActiveUntilTheLastEnds) {
    std::vector<runtime::TaskHandle<>> motions;
    for (int index = 0; index < 3; ++index) {
        Testing::beginRowMotion(*store_);
        motions.push_back(runtime::spawn([&] { return Testing::endRowMotion(*store_, 300ms); }));
        // Lets the new motion reach its sleep before the clock moves; otherwise its 300 ms would
        // be counted from a later time and the ends would shift.
        runtime::runUntilIdle();
        harness_.clock.advanceBy(100);
    }
    EXPECT_TRUE(store_->rowMotionActive());
    EXPECT_EQ(Testing::activeRowMotions(*store_), 2);

    harness_.clock.advanceBy(100);
    EXPECT_TRUE(store_->rowMotionActive());
    harness_.clock.advanceBy(100);
    EXPECT_FALSE(store_->rowMotionActive());

    // Ends a motion that was never begun. The count stays at 0 and does not fall to -1, which
    // would make the next motion look inactive.
    auto extra = runtime::spawn([&] { return Testing::endRowMotion(*store_, 0ms); });
    ASSERT_TRUE(runtime::runUntil([&] { return extra.isFinished(); }));
    EXPECT_EQ(Testing::activeRowMotions(*store_), 0);
}

TEST_F(TaskListStoreCompletionTest, AFailedReopenRevealsTheRowAtOnceInsideAnAnimation) {
    const domain::Task completed = listRow("A", TaskStatus::completed);
    deliver({completed});
    Testing::setReopeningListTaskIDs(*store_, {completed.id});
    Testing::updateVisibleTasks(*store_);
    // A row that is being reopened is hidden, so the list is empty although its page contains A.
    ASSERT_TRUE(store_->tasks().empty());
    std::vector<bool> animated;
    // Notes at the moment of each change whether an animation is open. The expected single true
    // therefore proves both that the rows changed once and that this happened inside the
    // animation.
    QObject::connect(store_.get(), &TaskListStore::tasksChanged,
                     [&] { animated.push_back(harness_.animating); });

    Testing::observeReopenResult(*store_, completed, false);

    EXPECT_EQ(taskIDs(store_->tasks()), std::vector<std::string>{"A"});
    EXPECT_EQ(animated, std::vector<bool>{true});
    EXPECT_FALSE(Testing::awaitsReopenObservation(*store_, completed.id));
}

TEST_F(TaskListStoreCompletionTest, ATodayCompletionEndsAnimatedOnlyWhenAShownRowLeaves) {
    domain::Task open = listRow("A");
    open.due = domain::ScheduledDue{.at = {.seconds = kCompletionNowSeconds - 60},
                                    .timeZone = domain::IanaTimeZone("Asia/Tokyo")};
    // Today's own result is empty, so A is shown there only because it is held, and ending the
    // hold makes a row leave.
    Testing::setTodayQueryState(*store_, readyRows({}));
    Testing::setCompletingTodayTasks(*store_, {{open.id, heldRow(open, 0, {})}});

    Testing::finishTodayCompletion(*store_, open.id);

    EXPECT_FALSE(Testing::holdsCompletingTodayTask(*store_, open.id));
    EXPECT_EQ(harness_.animatedChanges, 1);

    // A held row of another workspace is not shown, so its end changes no row.
    domain::Task elsewhere = open;
    elsewhere.workspaceId = {"w2"};
    Testing::setCompletingTodayTasks(*store_, {{open.id, heldRow(elsewhere, 0, {})}});
    // The entry is removed all the same, but the animation count stays at 1 because no shown row
    // changed.
    Testing::finishTodayCompletion(*store_, open.id);
    EXPECT_FALSE(Testing::holdsCompletingTodayTask(*store_, open.id));
    EXPECT_EQ(harness_.animatedChanges, 1);
}

}  // namespace
}  // namespace quorla::app_composition
