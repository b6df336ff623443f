/*
 * Checks reopening a whole list in two steps. Preparing sets a scope, reads the list and then puts
 * up a confirmation with the number of completed tasks; confirming saves tasks and done subtasks
 * back to open, one after another. The fake store can hold reads and the fake repository can hold
 * or refuse a save, so a second preparation, an early confirmation, a list change or a workspace
 * switch can land in the middle of the work. A last test runs both steps over a real account
 * database.
 */
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "AppComposition/TaskList/Store/TaskListStore.h"
#include "AppComposition/testing/LocalAccountFixture.h"
#include "AppComposition/testing/TaskListStoreHarness.h"
#include "AppComposition/testing/TaskListStoreTesting.h"
#include "AppComposition/testing/TaskListTestRows.h"
#include "AppLogic/testing/Analytics/RecordingProductAnalytics.h"

namespace quorla::app_composition {
namespace {

using app_logic::ProductEvent;
using app_logic::ProductTaskAction;
using app_logic::testing::listOf;
using testing::listRow;
using testing::memberAccount;
using testing::TaskListStoreHarness;
using testing::taskOperation;

// Sets a completion time along with the status, so the row has the shape of a finished task.
domain::Task completedRow(const std::string& id, const char* listID = "L1") {
    auto task = listRow(id.c_str(), domain::TaskStatus::completed, "a", listID);
    task.completedAt = domain::Instant{1736900000, 0};
    return task;
}

domain::Subtask doneSubtask(const char* id) {
    return domain::Subtask{.completed = true,
                           .id = domain::SubtaskId{id},
                           .orderKey = domain::OrderKey{"a"},
                           .text = domain::SubtaskText{"Step"},
                           .textReadingJa = std::nullopt};
}

// A started store over w1 showing L1 (L2 beside it); list reads answer `tasks`, each task also
// readable on its own.
class TaskListStoreReopenAllTest : public ::testing::Test {
protected:
    void SetUp() override {
        store_ = harness_.makeStore();
        store_->setAnalytics(analytics_);
        ASSERT_TRUE(harness_.showList(*store_, "L1"));
    }
    void TearDown() override {
        // A test that stops early may leave a save waiting on the gate; resolving it here lets
        // that save go on while the store still exists.
        gate_.resolve();
        harness_.clock.cancelSleepers();
    }

    void answer(const std::vector<domain::Task>& tasks, const char* listID = "L1") {
        std::vector<domain::List> lists{listOf("L1", "a"), listOf("L2", "b")};
        // With "L2" the account names L2 ahead of L1, so the list whose tasks are given comes
        // first.
        if (std::string(listID) == "L2") {
            std::ranges::reverse(lists);
        }
        harness_.opener.store->setTaskList(memberAccount("w1", lists, {"u"}, tasks));
        for (const domain::Task& task : tasks) {
            harness_.opener.store->setTask(task.id.value, std::optional(task));
        }
    }
    // The statuses the commits asked for, in commit order. A refused commit is among them, so the
    // size counts attempts, not successes.
    [[nodiscard]] std::vector<domain::TaskStatus> savedStatuses() const {
        std::vector<domain::TaskStatus> statuses;
        for (const auto& commit : harness_.opener.repository->taskMutations) {
            statuses.push_back(commit.nextTask.status);
        }
        return statuses;
    }

    TaskListStoreHarness harness_{
        memberAccount("w1", {listOf("L1", "a"), listOf("L2", "b")}, {"u"})};
    std::unique_ptr<TaskListStore> store_;
    std::shared_ptr<app_logic::testing::RecordingProductAnalytics> analytics_ =
        std::make_shared<app_logic::testing::RecordingProductAnalytics>();
    runtime::Promise<> gate_;
};

TEST_F(TaskListStoreReopenAllTest, AListWithoutCompletedTasksAsksNothing) {
    // A single open task gives nothing to reopen, so the finished preparation leaves neither a
    // question nor a scope.
    answer({listRow("o1")});

    runtime::runToCompletion(store_->prepareReopenAll("L1"));

    EXPECT_EQ(store_->reopenAllConfirmation(), std::nullopt);
    EXPECT_EQ(store_->reopenAllScope(), std::nullopt);

    // A list not on screen is not prepared.
    answer({completedRow("c1", "L2")}, "L2");
    runtime::runToCompletion(store_->prepareReopenAll("L2"));
    EXPECT_EQ(store_->reopenAllScope(), std::nullopt);
}

TEST_F(TaskListStoreReopenAllTest, OnlyTheLatestPreparationIsAsked) {
    // Both lists have to be on screen, since one that is not shown is not prepared. The column
    // layout makes L2 visible next to L1.
    store_->setColumnLayoutActive(true);
    store_->setListColumnVisible(domain::ListId{"L2"}, true);
    answer({completedRow("c1", "L2"), completedRow("c2", "L2"),
            listRow("o", domain::TaskStatus::open, "b", "L2")},
           "L2");
    harness_.opener.store->holdReads(true);
    // The number of reads started so far doubles as the index of the next one: the first
    // preparation's read is `before`, the second's is `before + 1`. Waiting for each to start
    // fixes that order.
    const auto before = harness_.opener.store->readsStarted();
    auto first = store_->prepareReopenAll("L1");
    ASSERT_TRUE(runtime::runUntil([&] { return harness_.opener.store->readsStarted() > before; }));
    auto second = store_->prepareReopenAll("L2");
    ASSERT_TRUE(
        runtime::runUntil([&] { return harness_.opener.store->readsStarted() > before + 1; }));
    harness_.opener.store->holdReads(false);
    // The older read is let go first, and its preparation runs to the end while the newer one is
    // still held. It must neither ask about L1 nor disturb what the newer one has set up.
    harness_.opener.store->release(before);
    runtime::runToCompletion(std::move(first));
    harness_.opener.store->release(before + 1);
    runtime::runToCompletion(std::move(second));

    ASSERT_NE(store_->reopenAllConfirmation(), std::nullopt);
    EXPECT_EQ(store_->reopenAllConfirmation()->listID, "L2");
    // Two of the three L2 tasks are completed; the open one is not counted.
    EXPECT_EQ(store_->reopenAllConfirmation()->completedCount, 2);
    EXPECT_EQ(store_->reopenAllScope()->listID, domain::ListId{"L2"});
    EXPECT_EQ(store_->notice(), std::nullopt);
}

// While the read is held there is a scope but no confirmation yet, so confirming has nothing to
// run. It drops the scope and raises the generation by one, and when the read comes back
// afterwards no question appears.
TEST_F(TaskListStoreReopenAllTest, ConfirmingWhilePreparingClearsTheScopeAndTheReadIsDropped) {
    answer({completedRow("c1")});
    harness_.opener.store->holdReads(true);
    const auto before = harness_.opener.store->readsStarted();
    auto preparing = store_->prepareReopenAll("L1");
    ASSERT_TRUE(runtime::runUntil([&] { return harness_.opener.store->readsStarted() > before; }));
    ASSERT_NE(store_->reopenAllScope(), std::nullopt);
    const auto generation = store_->reopenAllGeneration();

    runtime::runToCompletion(store_->confirmReopenAll());

    EXPECT_EQ(store_->reopenAllScope(), std::nullopt);
    EXPECT_EQ(store_->reopenAllGeneration(), generation + 1);
    harness_.opener.store->holdReads(false);
    harness_.opener.store->release(before);
    runtime::runToCompletion(std::move(preparing));
    EXPECT_EQ(store_->reopenAllConfirmation(), std::nullopt);
    EXPECT_FALSE(store_->reopeningAll());
}

TEST_F(TaskListStoreReopenAllTest, ARefusedTaskStopsTheRunAndKeepsWhatWasReopened) {
    std::vector<domain::Task> tasks;
    for (const char* id : {"c1", "c2", "c3", "c4", "c5"}) {
        tasks.push_back(completedRow(id));
    }
    answer(tasks);
    runtime::runToCompletion(store_->prepareReopenAll("L1"));
    ASSERT_EQ(store_->reopenAllConfirmation()->completedCount, 5);
    // Position 2 is the third save. c1 and c2 are reopened, c3 is refused, and c4 and c5 are not
    // tried, which gives three commits and the reports true, true, false.
    harness_.opener.repository->failCommit(
        2, local_db::LocalRepositoryWriteError::transactionFailed());

    runtime::runToCompletion(store_->confirmReopenAll());

    EXPECT_EQ(savedStatuses(), std::vector<domain::TaskStatus>(3, domain::TaskStatus::open));
    ASSERT_NE(store_->notice(), std::nullopt);
    EXPECT_EQ(store_->notice()->translationKey, "taskDetail.statusFailedMessage");
    EXPECT_FALSE(store_->reopeningAll());
    EXPECT_EQ(store_->reopenAllScope(), std::nullopt);
    EXPECT_EQ(analytics_->events,
              (std::vector<ProductEvent>{taskOperation(ProductTaskAction::reopened, true),
                                         taskOperation(ProductTaskAction::reopened, true),
                                         taskOperation(ProductTaskAction::reopened, false)}));
}

// Done subtasks of an open task belong to the run as well. s1 is saved, s2 is refused at position
// 1 and the run ends there, so there are two commits and c1 is not reached. A subtask save is
// reported as `updated`, where a task's is `reopened`, and its failure has its own notice key.
TEST_F(TaskListStoreReopenAllTest, ARefusedSubtaskIsTheChildNoticeAfterItsReport) {
    auto open = listRow("o1");
    open.subtasks = {doneSubtask("s1"), doneSubtask("s2")};
    answer({open, completedRow("c1")});
    runtime::runToCompletion(store_->prepareReopenAll("L1"));
    harness_.opener.repository->failCommit(
        1, local_db::LocalRepositoryWriteError::transactionFailed());

    runtime::runToCompletion(store_->confirmReopenAll());

    ASSERT_NE(store_->notice(), std::nullopt);
    EXPECT_EQ(store_->notice()->translationKey, "taskDetail.childFailedMessage");
    EXPECT_EQ(analytics_->events,
              (std::vector<ProductEvent>{taskOperation(ProductTaskAction::updated, true),
                                         taskOperation(ProductTaskAction::updated, false)}));
    EXPECT_EQ(harness_.committedKinds().size(), 2U);
}

TEST_F(TaskListStoreReopenAllTest, ARunGoesOnAcrossListsAndStopsAfterAWorkspaceSwitch) {
    answer({completedRow("c1"), completedRow("c2")});
    runtime::runToCompletion(store_->prepareReopenAll("L1"));
    harness_.opener.repository->taskMutationGate = gate_;
    auto running = store_->confirmReopenAll();
    // Saves are gated, so the run is still under way when L2 is selected. Both tasks are saved
    // once the gate opens, although their list is no longer the selected one.
    runtime::runToCompletion(store_->selectList("L2"));
    EXPECT_TRUE(store_->reopeningAll());
    gate_.resolve();
    runtime::runToCompletion(std::move(running));
    EXPECT_EQ(savedStatuses().size(), 2U);

    runtime::runToCompletion(store_->selectList("L1"));
    answer({completedRow("c3"), completedRow("c4")});
    runtime::runToCompletion(store_->prepareReopenAll("L1"));
    // gate_ is already resolved and would hold nothing, so the second run needs a new promise.
    runtime::Promise<> held;
    harness_.opener.repository->taskMutationGate = held;
    running = store_->confirmReopenAll();
    // The run waits on its first save when the workspace changes.
    runtime::finishOffloadedWork();
    runtime::runUntilIdle();
    // The w2 account has to be in place before the switch, which reads it.
    harness_.opener.store->setTaskList(memberAccount("w2", {listOf("M1", "a", "w2")}, {"u"}));
    runtime::runToCompletion(store_->selectWorkspace("w2"));
    held.resolve();
    runtime::runToCompletion(std::move(running));

    // Two commits come from the first run and one from the save that was already waiting when the
    // workspace changed. c4 is not tried, and stopping this way raises no notice.
    EXPECT_EQ(savedStatuses().size(), 3U);
    EXPECT_FALSE(store_->reopeningAll());
    EXPECT_EQ(store_->notice(), std::nullopt);
}

// Over a real account database: every task and subtask of the list reads open afterwards.
TEST(TaskListStoreReopenAllDatabaseTest, EveryTaskAndSubtaskOfTheListReadsOpen) {
    auto completed = app_logic::testing::testTask("done", "l1", "a");
    completed.status = domain::TaskStatus::completed;
    completed.completedAt = domain::Instant{1700000000, 0};
    completed.subtasks = {doneSubtask("s1")};
    auto open = app_logic::testing::testTask("open", "l1", "b");
    open.subtasks = {doneSubtask("s2"), doneSubtask("s3")};
    testing::LocalAccountFixture account({listOf("l1", "a")}, {completed, open});
    TaskListStoreHarness harness(account.controller());
    const auto store = harness.makeStore(false, false);
    // The list must be selected before preparing, as a list not on screen is not prepared.
    ASSERT_TRUE(runtime::runUntil([&] { return store->selectedListID().has_value(); }));

    runtime::runToCompletion(store->prepareReopenAll("l1"));
    ASSERT_NE(store->reopenAllConfirmation(), std::nullopt);
    // Counts completed tasks alone: "done" is one, while "open" adds nothing although its two done
    // subtasks are reopened too.
    EXPECT_EQ(store->reopenAllConfirmation()->completedCount, 1);
    runtime::runToCompletion(store->confirmReopenAll());

    EXPECT_EQ(store->notice(), std::nullopt);
    // Looks at the tasks stored in the account rather than at the rows the store shows.
    for (const char* id : {"done", "open"}) {
        const auto stored = account.storedTask(id);
        ASSERT_TRUE(stored) << id;
        EXPECT_EQ(stored->status, domain::TaskStatus::open) << id;
        for (const domain::Subtask& subtask : stored->subtasks) {
            EXPECT_FALSE(subtask.completed) << id << " " << subtask.id.value;
        }
    }
}

}  // namespace
}  // namespace quorla::app_composition
