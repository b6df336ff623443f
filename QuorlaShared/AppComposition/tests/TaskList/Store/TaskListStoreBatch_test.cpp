/*
 * Exercises choosing several tasks and writing their assignees in one go. Tasks are placed both in
 * the store that answers single-task queries and in the list page, then selected, which makes the
 * task list store follow each one. Applying runs a coroutine to its end, after which the tests
 * read the commits the repository recorded, the analytics events, the notice and whether the batch
 * has ended. Beginning, toggling, ending and applying all depend on the same two pieces of state,
 * whether a batch is selecting and whether it is being saved.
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

using app_logic::BatchAssigneeSelectionResult;
using app_logic::BatchAssigneeSelectionTask;
using app_logic::ProductEvent;
using app_logic::ProductTaskAction;
using app_logic::testing::listOf;
using testing::listRow;
using testing::memberAccount;
using testing::readyRows;
using testing::TaskListStoreHarness;
using testing::taskOperation;
using Testing = testing::TaskListStoreTesting;
using AssigneeIDs = std::vector<domain::UserId>;
using Kinds = std::vector<std::string>;

// The title is derived from the id, so "a" becomes "Title a"; the comparison of assignee tasks
// below relies on that form.
domain::Task assignedRow(const char* id, AssigneeIDs assignees) {
    auto task = listRow(id);
    task.title = domain::TaskTitle{std::string("Title ") + id};
    task.assigneeUserIds = std::move(assignees);
    return task;
}

// A started store over w1 showing L1 with tasks t1 to t3 (t1 assigned to u), each also readable
// through the controller's task query.
class TaskListStoreBatchTest : public ::testing::Test {
protected:
    void SetUp() override {
        store_ = harness_.makeStore();
        store_->setAnalytics(analytics_);
        // The list has to be on screen before pages are delivered for it, and a failure here stops
        // the test before it works on an empty list.
        ASSERT_TRUE(harness_.showList(*store_, "L1"));
        show({assignedRow("t1", {{"u"}}), assignedRow("t2", {}), assignedRow("t3", {})});
    }
    void TearDown() override { harness_.clock.cancelSleepers(); }

    void show(const std::vector<domain::Task>& tasks) {
        for (const domain::Task& task : tasks) {
            // Each row is stored for the single-task query before the page shows it, so a
            // selection that starts from the page reads the same value when it follows the task.
            harness_.opener.store->setTask(task.id.value, std::optional(task));
        }
        TaskListStoreHarness::deliver(*store_, "L1", tasks);
    }
    // The batch of the tasks, each followed and read once.
    void select(const std::vector<const char*>& taskIDs) {
        // The first id begins the batch and the others are toggled on, so the ids must be
        // nonempty, because front() on an empty vector is undefined, and distinct, because a
        // repeated id would be toggled off again. The reads are then finished so that each task
        // has a value before a test looks.
        store_->beginBatchSelection(taskIDs.front());
        for (std::size_t index = 1; index < taskIDs.size(); ++index) {
            store_->toggleBatchSelection(taskIDs[index]);
        }
        runtime::finishOffloadedWork();
        runtime::runUntilIdle();
    }
    void apply(std::vector<BatchAssigneeSelectionResult> results) {
        runtime::runToCompletion(store_->applyBatchAssignees(std::move(results)));
    }
    [[nodiscard]] std::vector<std::string> assigneeTaskIDs() const {
        std::vector<std::string> ids;
        for (const BatchAssigneeSelectionTask& task : store_->batchAssigneeTasks()) {
            ids.push_back(task.id);
        }
        return ids;
    }

    TaskListStoreHarness harness_{memberAccount("w1", {listOf("L1", "a")}, {"u", "u2"})};
    std::unique_ptr<TaskListStore> store_;
    std::shared_ptr<app_logic::testing::RecordingProductAnalytics> analytics_ =
        std::make_shared<app_logic::testing::RecordingProductAnalytics>();
};

TEST_F(TaskListStoreBatchTest, BeginningReplacesABatchAndUnfocusesEvenASubmittingComposer) {
    select({"t1", "t2"});
    ASSERT_EQ(Testing::batchSubscriptions(*store_), 2U);
    auto draft = store_->composerDraft();
    draft.state.isFocused = true;
    // Marks the composer as submitting. Beginning a batch takes the focus away but must leave the
    // submission running, so both flags are set here and only the focus is expected to be gone.
    draft.creating = true;
    Testing::setComposerDraft(*store_, draft);

    store_->beginBatchSelection("t3");

    EXPECT_TRUE(store_->batchSelection().isSelecting);
    EXPECT_EQ(store_->batchSelection().selectedTaskIDs,
              std::unordered_set<domain::TaskId>{domain::TaskId{"t3"}});
    // The two subscriptions of the replaced batch are released and one for t3 is opened. A count
    // of 3 would mean that the old batch was still being followed.
    EXPECT_EQ(Testing::batchSubscriptions(*store_), 1U);
    EXPECT_EQ(store_->batchSelectedTasks().size(), 1U);
    EXPECT_FALSE(store_->composer().isFocused);
    EXPECT_TRUE(store_->creating());

    // An unknown task starts nothing.
    store_->beginBatchSelection("missing");
    EXPECT_EQ(assigneeTaskIDs(), std::vector<std::string>{"t3"});
}

TEST_F(TaskListStoreBatchTest, TogglingTheLastTaskOffKeepsSelectingWithNothingToAssign) {
    // Toggling needs a batch that has begun, so it does not start one by itself.
    store_->toggleBatchSelection("t1");
    EXPECT_FALSE(store_->batchSelection().isSelecting);

    select({"t1"});
    store_->toggleBatchSelection("t1");

    // An empty selection is not the same as an ended batch: the user can still pick another task,
    // while there is nothing to assign and nothing left to follow.
    EXPECT_TRUE(store_->batchSelection().isSelecting);
    EXPECT_TRUE(store_->batchSelection().selectedTaskIDs.empty());
    EXPECT_TRUE(store_->batchAssigneeTasks().empty());
    EXPECT_EQ(Testing::batchSubscriptions(*store_), 0U);
}

TEST_F(TaskListStoreBatchTest, AssigneeTasksAreInByteOrderAndOnlyThoseWithAKnownValue) {
    show({assignedRow("aa", {}), assignedRow("B", {}), assignedRow("a", {{"u2"}})});
    // Selected in neither the expected nor the reverse order. By bytes "B" (0x42) comes before "a"
    // (0x61), and "a" comes before "aa" because it is its prefix; an order that ignored case would
    // put "B" last.
    select({"aa", "a", "B"});

    EXPECT_EQ(assigneeTaskIDs(), (std::vector<std::string>{"B", "a", "aa"}));
    EXPECT_EQ(
        store_->batchAssigneeTasks().at(1),
        (BatchAssigneeSelectionTask{.id = "a", .title = "Title a", .assigneeUserIds = {{"u2"}}}));

    // Sets the selection directly, without following the tasks. "a" has a value from before, while
    // "unread" was never read and is left out instead of appearing with an empty title.
    Testing::selectBatchTasks(*store_, {domain::TaskId{"a"}, domain::TaskId{"unread"}});
    EXPECT_EQ(assigneeTaskIDs(), std::vector<std::string>{"a"});
}

TEST_F(TaskListStoreBatchTest, AFollowedTaskShowsItsChangesAndLeavesTheSelectionWhenDeleted) {
    select({"t1", "t2"});

    auto renamed = assignedRow("t1", {{"u2"}});
    renamed.title = domain::TaskTitle{"Renamed"};
    harness_.opener.store->setTask("t1", std::optional(renamed));
    // An empty optional stands for a deleted task. Both changes are stored before the single
    // notice below, so one round of reads brings the rename and the deletion.
    harness_.opener.store->setTask("t2", std::optional<domain::Task>());
    harness_.opener.store->notifyTaskChange();

    // The two followed tasks report separately, so the deletion and the rename are awaited one
    // after the other and no order between them is assumed.
    ASSERT_TRUE(runtime::runUntil([&] { return store_->batchSelectedTasks().size() == 1; }));
    EXPECT_TRUE(runtime::runUntil([&] {
        const auto tasks = store_->batchAssigneeTasks();
        return tasks.size() == 1 && tasks.front().title == "Renamed";
    }));
    EXPECT_EQ(store_->batchSelection().selectedTaskIDs,
              std::unordered_set<domain::TaskId>{domain::TaskId{"t1"}});
    EXPECT_TRUE(store_->batchSelection().isSelecting);
    EXPECT_EQ(Testing::batchSubscriptions(*store_), 1U);
}

TEST_F(TaskListStoreBatchTest, ADeletedTaskIsANoticeTheOthersAreWrittenAndTheBatchEnds) {
    select({"t1", "t2", "t3"});
    // The deletion is stored without a change notice, so t2 is still part of the batch when the
    // results are applied and its absence is met during the write.
    harness_.opener.store->setTask("t2", std::optional<domain::Task>());

    apply({{.taskID = "t1", .assigneeUserIds = {{"u2"}}},
           {.taskID = "t2", .assigneeUserIds = {{"u2"}}},
           {.taskID = "t3", .assigneeUserIds = {{"u"}, {"u2"}}}});

    ASSERT_EQ(harness_.committedKinds(), (Kinds{"SET_TASK_ASSIGNEES", "SET_TASK_ASSIGNEES"}));
    const auto& commits = harness_.opener.repository->taskMutations;
    EXPECT_EQ(commits.at(0).nextTask.id, domain::TaskId{"t1"});
    EXPECT_EQ(commits.at(0).nextTask.assigneeUserIds, AssigneeIDs{{"u2"}});
    EXPECT_EQ(commits.at(1).nextTask.id, domain::TaskId{"t3"});
    EXPECT_EQ(commits.at(1).nextTask.assigneeUserIds, (AssigneeIDs{{"u"}, {"u2"}}));
    ASSERT_NE(store_->notice(), std::nullopt);
    EXPECT_EQ(store_->notice()->translationKey, "taskList.assigneeFailedMessage");
    // Two successful updates are recorded for the two commits; the deleted task leads to a notice
    // but to no event.
    const ProductEvent updated = taskOperation(ProductTaskAction::updated, true);
    EXPECT_EQ(analytics_->events, (std::vector<ProductEvent>{updated, updated}));
    EXPECT_FALSE(store_->batchSelection().isSelecting);
    EXPECT_FALSE(store_->savingBatchAssignees());
    EXPECT_EQ(Testing::batchSubscriptions(*store_), 0U);
}

TEST_F(TaskListStoreBatchTest, OnlyAChangedListIsWrittenAndAnotherOrderIsAChange) {
    show({assignedRow("t1", {{"u"}, {"u2"}}), assignedRow("t2", {{"u"}}), assignedRow("t3", {})});
    select({"t1", "t2", "t3"});

    // t1 has the same people in another order and is written, t2 has an identical list and is
    // skipped, and the third id is not in the batch and is passed over without a notice. That
    // leaves one commit out of three results.
    apply({{.taskID = "t1", .assigneeUserIds = {{"u2"}, {"u"}}},
           {.taskID = "t2", .assigneeUserIds = {{"u"}}},
           {.taskID = "unselected", .assigneeUserIds = {{"u"}}}});

    ASSERT_EQ(harness_.committedKinds(), Kinds{"SET_TASK_ASSIGNEES"});
    EXPECT_EQ(harness_.opener.repository->taskMutations.at(0).nextTask.assigneeUserIds,
              (AssigneeIDs{{"u2"}, {"u"}}));
    EXPECT_EQ(store_->notice(), std::nullopt);
    EXPECT_FALSE(store_->batchSelection().isSelecting);

    // Nothing to apply still ends the batch.
    select({"t1"});
    apply({});
    EXPECT_FALSE(store_->batchSelection().isSelecting);
    EXPECT_EQ(harness_.opener.repository->taskMutations.size(), 1U);
}

TEST_F(TaskListStoreBatchTest, ARefusedWriteIsReportedAndANoticeAndTheNextTaskIsStillWritten) {
    select({"t2", "t3"});
    // Index 0 is the first commit, which belongs to t2 because the results are applied in the
    // order given.
    harness_.opener.repository->failCommit(
        0, local_db::LocalRepositoryWriteError::transactionFailed());

    apply({{.taskID = "t2", .assigneeUserIds = {{"u2"}}},
           {.taskID = "t3", .assigneeUserIds = {{"u2"}}}});

    // The recorded kinds include the refused attempt, so two entries mean that t3 was still tried
    // after t2 failed. The events below tell them apart: one failure, then one success.
    EXPECT_EQ(harness_.committedKinds(), (Kinds{"SET_TASK_ASSIGNEES", "SET_TASK_ASSIGNEES"}));
    ASSERT_NE(store_->notice(), std::nullopt);
    EXPECT_EQ(store_->notice()->translationKey, "taskList.assigneeFailedMessage");
    EXPECT_EQ(analytics_->events,
              (std::vector<ProductEvent>{taskOperation(ProductTaskAction::updated, false),
                                         taskOperation(ProductTaskAction::updated, true)}));
}

TEST_F(TaskListStoreBatchTest, AnApplyWhileNotSelectingOrWhileSavingChangesNothing) {
    apply({{.taskID = "t1", .assigneeUserIds = {{"u2"}}}});
    EXPECT_EQ(harness_.opener.repository->commitCount(), 0U);

    select({"t1"});
    // The flag is set by hand to hold the store in the middle of a save, a state that a completed
    // apply would already have left.
    Testing::setSavingBatchAssignees(*store_, true);
    apply({{.taskID = "t1", .assigneeUserIds = {{"u2"}}}});
    // A batch being saved is neither ended nor changed.
    store_->endBatchSelection();
    store_->toggleBatchSelection("t2");
    store_->beginBatchSelection("t3");

    EXPECT_EQ(harness_.opener.repository->commitCount(), 0U);
    EXPECT_TRUE(store_->batchSelection().isSelecting);
    // Still t1 alone: the toggle did not add t2 and the begin did not replace the batch with t3.
    EXPECT_EQ(assigneeTaskIDs(), std::vector<std::string>{"t1"});
    Testing::setSavingBatchAssignees(*store_, false);
}

}  // namespace
}  // namespace quorla::app_composition
