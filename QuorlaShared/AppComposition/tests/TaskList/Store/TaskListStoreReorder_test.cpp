/*
 * Checks dragging a task within a column. The store shows the new order at once, saves one move
 * for the dragged task and then settles the column: on the dragged order, on the earlier order if
 * the save was refused, or on a newer result that came in meanwhile. Holding the save at a gate
 * opens up the time in between, where a second drag, a fresh result or a workspace switch can
 * arrive. Rows are read from tasks(), which puts completed ones last, and from the page state
 * underneath.
 */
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

using app_logic::ProductEvent;
using app_logic::ProductTaskAction;
using app_logic::testing::listOf;
using testing::listRow;
using testing::memberAccount;
using testing::readyRows;
using testing::taskIDs;
using testing::TaskListStoreHarness;
using testing::taskOperation;
using Testing = testing::TaskListStoreTesting;
using IDs = std::vector<std::string>;

// The completed row has the smallest key, "a", and stands between open ones, so neither the order
// by key nor the order as delivered matches what tasks() shows: o1, o2, o3, done.
std::vector<domain::Task> column() {
    return {listRow("o1", domain::TaskStatus::open, "b"),
            listRow("o2", domain::TaskStatus::open, "c"),
            listRow("done", domain::TaskStatus::completed, "a"),
            listRow("o3", domain::TaskStatus::open, "d")};
}

// A started store over w1 showing L1 (L2 beside it) with the column's tasks; task moves wait for
// `gate_` once it is handed to the repository.
class TaskListStoreReorderTest : public ::testing::Test {
protected:
    void SetUp() override {
        store_ = harness_.makeStore();
        store_->setAnalytics(analytics_);
        ASSERT_TRUE(harness_.showList(*store_, "L1"));
        deliver(column());
        ASSERT_EQ(taskIDs(store_->tasks()), (IDs{"o1", "o2", "o3", "done"}));
    }
    void TearDown() override {
        gate_.resolve();
        harness_.clock.cancelSleepers();
    }

    void deliver(std::vector<domain::Task> tasks, const char* listID = "L1") {
        TaskListStoreHarness::deliver(*store_, listID, std::move(tasks));
    }
    // Has to come before the reorder whose save should wait. Once gate_ is resolved it holds
    // nothing more.
    void holdMoves() { harness_.opener.repository->taskMutationGate = gate_; }
    // Needs a page that exists and is ready: at() throws for an unknown list, std::get for another
    // state.
    [[nodiscard]] IDs pageIDs(const char* listID = "L1") const {
        const auto& state = store_->listPageStates().at(domain::ListId{listID});
        return taskIDs(std::get<TaskListPageState::Ready>(state.value).tasks);
    }
    [[nodiscard]] const app_logic::testing::FakeMutationRepository& repository() const {
        return *harness_.opener.repository;
    }

    TaskListStoreHarness harness_{
        memberAccount("w1", {listOf("L1", "a"), listOf("L2", "b")}, {"u"})};
    std::unique_ptr<TaskListStore> store_;
    std::shared_ptr<app_logic::testing::RecordingProductAnalytics> analytics_ =
        std::make_shared<app_logic::testing::RecordingProductAnalytics>();
    runtime::Promise<> gate_;
};

TEST_F(TaskListStoreReorderTest, TheNewOrderShowsAtOnceAndTheColumnSettlesOnTheSavedMove) {
    holdMoves();
    // The first argument gives the open rows in their new order, without the completed one; the
    // second names the dragged task.
    auto reordering = store_->reorder({"o2", "o1", "o3"}, "o1");

    EXPECT_TRUE(store_->reordering());
    EXPECT_EQ(taskIDs(store_->tasks()), (IDs{"o2", "o1", "o3", "done"}));
    EXPECT_EQ(pageIDs(), (IDs{"done", "o2", "o1", "o3"}));
    // One move at a time: a second drag leaves the first one's order on screen.
    EXPECT_FALSE(runtime::runToCompletion(store_->reorder({"o1", "o3", "o2"}, "o3")));
    EXPECT_EQ(taskIDs(store_->tasks()), (IDs{"o2", "o1", "o3", "done"}));

    gate_.resolve();
    EXPECT_TRUE(runtime::runToCompletion(std::move(reordering)));

    ASSERT_EQ(harness_.committedKinds(), IDs{"MOVE_TASK"});
    const domain::Task& moved = repository().taskMutations.at(0).nextTask;
    EXPECT_EQ(moved.id, domain::TaskId{"o1"});
    // o1 now lies between o2 with key "c" and o3 with key "d", so its new key must sort strictly
    // between the two. One commit is enough, as the neighbours keep their keys.
    EXPECT_LT(std::string("c"), moved.orderKey.value);
    EXPECT_LT(moved.orderKey.value, std::string("d"));
    EXPECT_FALSE(store_->reordering());
    EXPECT_EQ(analytics_->events,
              std::vector<ProductEvent>{taskOperation(ProductTaskAction::updated, true)});
    // The dragged order stays, never the moved task the action computed, until the read the
    // move's change notice starts brings the rows as stored.
    EXPECT_EQ(taskIDs(store_->tasks()), (IDs{"o2", "o1", "o3", "done"}));
    EXPECT_NE(store_->tasks().at(1), moved);
    auto stored = column();
    // The moved o1 still stands first in this result, so the order seen next comes from its new
    // key and not from its position.
    stored.front() = moved;
    deliver(stored);
    EXPECT_EQ(taskIDs(store_->tasks()), (IDs{"o2", "o1", "o3", "done"}));
    EXPECT_EQ(store_->tasks().at(1), moved);
}

// Four drags are refused before a commit is made: the order already shown, a list that is not on
// screen, a dragged id the column does not have, and a drag while a batch selection is active.
TEST_F(TaskListStoreReorderTest, ADragThatChangesNothingOrOfAColumnNotShownIsRefused) {
    EXPECT_FALSE(runtime::runToCompletion(store_->reorder({"o1", "o2", "o3"}, "o1")));
    deliver({listRow("x1", domain::TaskStatus::open, "a", "L2"),
             listRow("x2", domain::TaskStatus::open, "b", "L2")},
            "L2");
    EXPECT_FALSE(runtime::runToCompletion(store_->reorder({"x2", "x1"}, "x1")));
    EXPECT_FALSE(runtime::runToCompletion(store_->reorder({"o2", "o1"}, "missing")));
    Testing::setBatchSelecting(*store_, true);
    EXPECT_FALSE(runtime::runToCompletion(store_->reorder({"o2", "o1", "o3"}, "o1")));

    EXPECT_EQ(repository().commitCount(), 0U);
    EXPECT_TRUE(analytics_->events.empty());
    EXPECT_FALSE(store_->reordering());

    // A visible column may be reordered.
    Testing::setBatchSelecting(*store_, false);
    store_->setColumnLayoutActive(true);
    store_->setListColumnVisible(domain::ListId{"L2"}, true);
    deliver({listRow("x1", domain::TaskStatus::open, "a", "L2"),
             listRow("x2", domain::TaskStatus::open, "b", "L2")},
            "L2");
    // The same drag that was refused above goes through now that L2's column is visible and its
    // rows are in.
    EXPECT_TRUE(runtime::runToCompletion(store_->reorder({"x2", "x1"}, "x1")));
    EXPECT_EQ(pageIDs("L2"), (IDs{"x2", "x1"}));
}

TEST_F(TaskListStoreReorderTest, ARefusedMoveTakesBackTheOrderOrSettlesOnTheNewestResult) {
    // Position 0 is the first move. The refused commit counts, so the second move further down is
    // position 1.
    harness_.opener.repository->failCommit(
        0, local_db::LocalRepositoryWriteError::transactionFailed());
    EXPECT_FALSE(runtime::runToCompletion(store_->reorder({"o2", "o1", "o3"}, "o1")));

    EXPECT_EQ(taskIDs(store_->tasks()), (IDs{"o1", "o2", "o3", "done"}));
    EXPECT_EQ(pageIDs(), (IDs{"o1", "o2", "o3", "done"}));
    ASSERT_NE(store_->notice(), std::nullopt);
    EXPECT_EQ(store_->notice()->translationKey, "taskList.reorderFailedMessage");
    EXPECT_EQ(analytics_->events,
              std::vector<ProductEvent>{taskOperation(ProductTaskAction::updated, false)});

    // A result that came during the refused move is what the column settles on.
    harness_.opener.repository->failCommit(
        1, local_db::LocalRepositoryWriteError::transactionFailed());
    holdMoves();
    auto reordering = store_->reorder({"o2", "o1", "o3"}, "o1");
    auto newest = column();
    newest.push_back(listRow("o4", domain::TaskStatus::open, "e"));
    deliver(newest);
    // The result with o4 is kept back while the move is held, so the dragged order stays on
    // screen. It shows once the move has ended, even though that move is refused.
    EXPECT_EQ(taskIDs(store_->tasks()), (IDs{"o2", "o1", "o3", "done"}));
    gate_.resolve();
    EXPECT_FALSE(runtime::runToCompletion(std::move(reordering)));
    EXPECT_EQ(taskIDs(store_->tasks()), (IDs{"o1", "o2", "o3", "o4", "done"}));
}

TEST_F(TaskListStoreReorderTest, ANewerResultDuringTheMoveIsWhatTheColumnSettlesOn) {
    holdMoves();
    auto reordering = store_->reorder({"o1", "o3", "o2"}, "o3");
    auto newest = column();
    // Takes out o2, which the drag had placed after o3. Settling must not bring it back from the
    // dragged order.
    newest.erase(newest.begin() + 1);
    deliver(newest);

    gate_.resolve();
    EXPECT_TRUE(runtime::runToCompletion(std::move(reordering)));

    // The result is the database's; the moved task the action computed does not go into it.
    const domain::Task& moved = repository().taskMutations.at(0).nextTask;
    EXPECT_EQ(store_->tasks(), app_logic::TaskListCompletedLogic::ordered(newest));
    EXPECT_EQ(taskIDs(store_->tasks()), (IDs{"o1", "o3", "done"}));
    EXPECT_NE(store_->tasks().at(1), moved);
}

TEST_F(TaskListStoreReorderTest, AMoveThatReturnsAfterAWorkspaceSwitchChangesNoColumn) {
    holdMoves();
    auto reordering = store_->reorder({"o2", "o1", "o3"}, "o1");
    // w2 has a list with the same id, L1, so a late move that went by the list id alone would
    // write into the new workspace's page.
    harness_.publish(memberAccount("w2", {listOf("L1", "a", "w2")}, {"u"}));
    ASSERT_TRUE(runtime::runUntil([&] {
        return store_->listPageStates().at(domain::ListId{"L1"}) == readyTaskListPage({});
    }));
    // Taken once w2's empty page is ready. Comparing with it later shows that the returning move
    // wrote neither the dragged order nor the earlier one.
    const auto pages = store_->listPageStates();

    gate_.resolve();
    // The save itself went through, so the call still returns true although its column is gone.
    EXPECT_TRUE(runtime::runToCompletion(std::move(reordering)));

    EXPECT_EQ(store_->listPageStates(), pages);
    EXPECT_FALSE(store_->reordering());
}

}  // namespace
}  // namespace quorla::app_composition
