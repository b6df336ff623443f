/*
 * Runs the row actions of a task list store (assigning, moving, deleting) to completion and checks
 * what reaches the fake repository, which product events are recorded and which notice is left.
 * The task is delivered once during setup and no later result updates it, so each action starts
 * from that loaded task even after an earlier one was saved. The last test instead sets held rows
 * by hand to see which copy of a task a row presents.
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
#include "AppLogic/testing/Analytics/RecordingProductAnalytics.h"

namespace quorla::app_composition {
namespace {

using app_logic::ProductEvent;
using app_logic::ProductTaskAction;
using app_logic::testing::listOf;
using testing::heldRow;
using testing::listRow;
using testing::memberAccount;
using testing::TaskListStoreHarness;
using testing::taskOperation;
using Testing = testing::TaskListStoreTesting;
using Members = std::vector<domain::UserId>;

std::vector<domain::List> rowMenuLists() {
    return {listOf("L1", "a"), listOf("L2", "b")};
}

// A started store over w1 (members u and u2) showing L1 with t1, assigned to u and to x, who left.
class TaskListStoreRowActionsTest : public ::testing::Test {
protected:
    void SetUp() override {
        store_ = harness_.makeStore();
        // Set before any action runs, so the recorded events cover every action of a test.
        store_->setAnalytics(analytics_);
        ASSERT_TRUE(harness_.showList(*store_, "L1"));
        // The assignees must be in place before the task is delivered below, because the store
        // acts on the delivered copy.
        task_.assigneeUserIds = {domain::UserId{"u"}, domain::UserId{"x"}};
        TaskListStoreHarness::deliver(*store_, "L1", {task_});
    }
    void TearDown() override { harness_.clock.cancelSleepers(); }

    [[nodiscard]] const app_logic::testing::FakeMutationRepository& repository() const {
        return *harness_.opener.repository;
    }

    domain::Task task_ = listRow("t1", domain::TaskStatus::open, "a");
    // Declared before `store_`, so it is still there when the store is destroyed.
    TaskListStoreHarness harness_{memberAccount("w1", rowMenuLists(), {"u", "u2"})};
    std::unique_ptr<TaskListStore> store_;
    std::shared_ptr<app_logic::testing::RecordingProductAnalytics> analytics_ =
        std::make_shared<app_logic::testing::RecordingProductAnalytics>();
};

TEST_F(TaskListStoreRowActionsTest, AMemberIsToggledInMembershipOrderAndFormerMembersStayLast) {
    // Adding u2 to u and x gives u, u2, x: the new member is not appended at the end but takes its
    // place in the account's order, ahead of x.
    runtime::runToCompletion(store_->toggleAssignee("t1", "u2"));
    ASSERT_EQ(repository().taskMutations.size(), 1U);
    EXPECT_EQ(repository().taskMutations.back().nextTask.assigneeUserIds,
              (Members{{"u"}, {"u2"}, {"x"}}));
    EXPECT_EQ(analytics_->events,
              std::vector<ProductEvent>{taskOperation(ProductTaskAction::updated, true)});

    // The result is x alone, not u2 and x: no result has been delivered since the first save, so
    // the toggle again starts from u and x.
    runtime::runToCompletion(store_->toggleAssignee("t1", "u"));
    EXPECT_EQ(repository().taskMutations.back().nextTask.assigneeUserIds, (Members{{"x"}}));

    // Someone who is not a member is refused before anything is saved or reported.
    runtime::runToCompletion(store_->toggleAssignee("t1", "x"));
    ASSERT_NE(store_->notice(), std::nullopt);
    EXPECT_EQ(store_->notice()->translationKey, "taskList.assigneeFailedMessage");
    // Both counts stay at the two toggles that went through.
    EXPECT_EQ(repository().taskMutations.size(), 2U);
    EXPECT_EQ(analytics_->events.size(), 2U);
}

TEST_F(TaskListStoreRowActionsTest, AMoveGoesAfterTheLastTaskOfAnotherListOfTheWorkspace) {
    // L1 is where the task already is, and "elsewhere" is no list of the account. Neither move
    // commits anything or records an event.
    runtime::runToCompletion(store_->moveToList("t1", "L1"));
    runtime::runToCompletion(store_->moveToList("t1", "elsewhere"));
    EXPECT_EQ(repository().commitCount(), 0U);
    EXPECT_TRUE(analytics_->events.empty());

    // Reads of L2 answer its tasks now: none, then two.
    harness_.opener.store->setTaskList(
        memberAccount("w1", {listOf("L2", "b"), listOf("L1", "a")}, {"u", "u2"}));
    runtime::runToCompletion(store_->moveToList("t1", "L2"));
    ASSERT_EQ(harness_.committedKinds(), std::vector<std::string>{"MOVE_TASK"});
    const domain::Task& alone = repository().taskMutations.back().nextTask;
    EXPECT_EQ(alone.listId, domain::ListId{"L2"});

    harness_.opener.store->setTaskList(
        memberAccount("w1", {listOf("L2", "b"), listOf("L1", "a")}, {"u", "u2"},
                      {listRow("m", domain::TaskStatus::open, "m", "L2"),
                       listRow("c", domain::TaskStatus::open, "c", "L2")}));
    // A second move to L2 is not taken for a move to its own list, since the loaded task still
    // stands in L1.
    runtime::runToCompletion(store_->moveToList("t1", "L2"));
    const domain::Task& after = repository().taskMutations.back().nextTask;
    EXPECT_EQ(after.listId, domain::ListId{"L2"});
    // The new key must sort after "m", the greatest in L2, although the row with "c" is given
    // last. Going by the last row given could place the task between the two.
    EXPECT_LT(std::string("m"), after.orderKey.value);
    EXPECT_EQ(analytics_->events.back(), taskOperation(ProductTaskAction::updated, true));
}

TEST_F(TaskListStoreRowActionsTest, ARefusedDeletionIsReportedWithItsNotice) {
    // Only the first commit, index 0, is made to fail, so the same deletion can succeed when tried
    // again.
    harness_.opener.repository->failCommit(
        0, local_db::LocalRepositoryWriteError::transactionFailed());
    runtime::runToCompletion(store_->deleteTask("t1"));
    ASSERT_NE(store_->notice(), std::nullopt);
    EXPECT_EQ(store_->notice()->translationKey, "taskDetail.deleteFailedMessage");

    runtime::runToCompletion(store_->deleteTask("t1"));
    // The repository lists the refused deletion as well, hence two entries for one task. The
    // events tell them apart by their success flag.
    EXPECT_EQ(repository().taskDeletions.size(), 2U);
    EXPECT_EQ(analytics_->events,
              (std::vector<ProductEvent>{taskOperation(ProductTaskAction::deleted, false),
                                         taskOperation(ProductTaskAction::deleted, true)}));
}

TEST_F(TaskListStoreRowActionsTest, ARowShowsItsTodayRecordThenItsListRecordThenTheLoadedTask) {
    // With nothing held, the row shows the task as it was delivered.
    EXPECT_EQ(store_->presentationTask("t1"), task_);
    auto inList = task_;
    inList.title = domain::TaskTitle{"held in the list"};
    auto inToday = task_;
    inToday.title = domain::TaskTitle{"held in Today"};
    Testing::setCompletingListTasks(*store_, {{task_.id, heldRow(inList, 0, {})}});
    EXPECT_EQ(store_->presentationTask("t1"), inList);
    // The list's record is still set at this point, so the answer shows that Today's record wins
    // over it and has not merely filled a gap.
    Testing::setCompletingTodayTasks(*store_, {{task_.id, heldRow(inToday, 0, {})}});
    EXPECT_EQ(store_->presentationTask("t1"), inToday);
    EXPECT_EQ(store_->presentationTask("missing"), std::nullopt);
}

}  // namespace
}  // namespace quorla::app_composition
