/*
 * Runs the store's actions against a real account database and checks both ends: the task as
 * stored and the row as the column shows it. An action is run to its end and the database is read
 * at once, while the column is waited for, because its live query delivers separately through the
 * event loop. The completion test is the exception: it looks at the database while the action is
 * still paused on the test clock. The helpers rows and columnShowsTheDatabase tie the two views
 * together.
 */
#include <algorithm>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include <gtest/gtest.h>

#include "AppComposition/TaskList/Store/TaskListStore.h"
#include "AppComposition/testing/LocalAccountFixture.h"
#include "AppComposition/testing/TaskListStoreHarness.h"
#include "AppComposition/testing/TaskListStoreTesting.h"
#include "AppComposition/testing/TaskListTestRows.h"
#include "AppLogic/AIExtraction/AIExtractionDraft.h"
#include "AppLogic/BatchAssignee/BatchAssigneeSelection.h"
#include "AppLogic/testing/AccountData/AccountDataFixtures.h"
#include "AppLogic/testing/LocalMCP/LocalMCPTestAccount.h"
#include "Runtime/testing/EventLoopDriving.h"

namespace quorla::app_composition {
namespace task_list_store_database_flow_test {

using app_logic::AccountTaskQueryState;
using app_logic::testing::listOf;
using app_logic::testing::testTask;
using testing::taskIDs;
using IDs = std::vector<std::string>;

// Over a real account database: "l1" with the open "a", "b" and "c" in that order and "l2" empty;
// the store shows "l1" through the controller's own live queries.
class TaskListStoreDatabaseFlowTest : public ::testing::Test {
protected:
    void SetUp() override {
        store_ = harness_.makeStore(false, false);
        // Without this wait for the first delivery, a test could act while the column is still
        // empty.
        ASSERT_TRUE(runtime::runUntil([&] { return rows("l1").size() == 3; }));
    }
    // A test that stops early, for instance on a failed ASSERT_TRUE during the completion pause,
    // can leave a sleeper behind; it is ended here while the store still exists.
    void TearDown() override { harness_.clock.cancelSleepers(); }

    // The column's rows as its live query last delivered them.
    [[nodiscard]] std::vector<domain::Task> rows(const char* listID) const {
        // A list with no page entry and a page that is not ready both give an empty vector, so an
        // empty result does not prove that the list is empty.
        const auto found = store_->listPageStates().find(domain::ListId{listID});
        if (found == store_->listPageStates().end()) {
            return {};
        }
        const auto* ready = std::get_if<TaskListPageState::Ready>(&found->second.value);
        return ready == nullptr ? std::vector<domain::Task>{} : testing::pageTasks(ready->tasks);
    }
    // Whether the column's rows are, row for row, the tasks as stored.
    [[nodiscard]] bool columnShowsTheDatabase(const char* listID) const {
        // This is true for a column with no rows and does not notice stored tasks the column
        // lacks, so callers also check which rows are there. A row whose task has been deleted
        // counts as a mismatch, since storedTask then gives nullopt.
        const auto shown = rows(listID);
        return std::ranges::all_of(shown, [&](const domain::Task& row) {
            return account_.storedTask(row.id.value) == row;
        });
    }
    // The task must be stored, since the optional is dereferenced directly.
    [[nodiscard]] domain::TaskStatus storedStatus(const char* taskID) const {
        return account_.storedTask(taskID)->status;
    }

    // Declaration order matters: harness_ takes its controller from account_, and store_ is made
    // by harness_. Destruction runs the other way, so the store goes first and the account last.
    testing::LocalAccountFixture account_{
        {listOf("l1", "a"), listOf("l2", "b")},
        {testTask("a", "l1", "b"), testTask("b", "l1", "d"), testTask("c", "l1", "f")}};
    testing::TaskListStoreHarness harness_{account_.controller()};
    std::unique_ptr<TaskListStore> store_;
};

TEST_F(TaskListStoreDatabaseFlowTest, ACompletedRowIsStoredHeldForThePauseAndReopened) {
    // The operation is kept and not run to its end here, because it sleeps on the test clock,
    // which has not been advanced yet.
    auto completing = store_->toggleCompletion("b");
    // Saved, the row waits out the completion pause in place.
    ASSERT_TRUE(runtime::runUntil([&] { return harness_.clock.sleeperCount() == 1; }));

    // The write comes before the pause: the database already says completed while the row is still
    // held in completingListTasks.
    EXPECT_EQ(storedStatus("b"), domain::TaskStatus::completed);
    EXPECT_TRUE(store_->completingListTasks().contains(domain::TaskId{"b"}));
    // The jump has to reach the end of the pause, so that the sleeper wakes and the held operation
    // can finish.
    harness_.clock.advanceBy(60'000);
    runtime::runToCompletion(std::move(completing));
    // The release of the hold and the delivery of b as completed are awaited together. The size
    // check makes sure that no row was dropped, which the comparison with the database alone would
    // miss.
    ASSERT_TRUE(runtime::runUntil([&] {
        return store_->completingListTasks().empty() && columnShowsTheDatabase("l1") &&
               rows("l1").size() == 3 &&
               std::ranges::any_of(rows("l1"), [](const domain::Task& row) {
                   return row.id.value == "b" && row.status == domain::TaskStatus::completed;
               });
    }));

    // The completed row stays for the day: a click reopens it.
    runtime::runToCompletion(store_->toggleCompletion("b"));

    // Reopening ran to its end without the clock being moved, so this direction has no pause to
    // wait out.
    EXPECT_EQ(storedStatus("b"), domain::TaskStatus::open);
    ASSERT_TRUE(runtime::runUntil([&] {
        return columnShowsTheDatabase("l1") &&
               std::ranges::all_of(rows("l1"), [](const domain::Task& row) {
                   return row.status == domain::TaskStatus::open;
               });
    }));
    EXPECT_FALSE(store_->updatingTaskID());
}

TEST_F(TaskListStoreDatabaseFlowTest, ADraggedRowIsStoredAndTheColumnSettlesOnTheStoredRows) {
    // The ids give the column's new order from top to bottom, and the last argument names the
    // dragged row.
    ASSERT_TRUE(runtime::runToCompletion(store_->reorder({"c", "a", "b"}, "c")));

    // A row delivered before the write still carries its old order key and so differs from the
    // stored task. Looking for the stored c in the column rules out an early finish on stale or
    // empty rows.
    ASSERT_TRUE(runtime::runUntil([&] {
        return columnShowsTheDatabase("l1") &&
               account_.storedTask("c")->orderKey.value <
                   account_.storedTask("a")->orderKey.value &&
               std::ranges::any_of(rows("l1"), [&](const domain::Task& row) {
                   return row == *account_.storedTask("c");
               });
    }));
    EXPECT_EQ(taskIDs(store_->tasks()), (IDs{"c", "a", "b"}));
    EXPECT_EQ(store_->tasks().front(), account_.storedTask("c"));
}

TEST_F(TaskListStoreDatabaseFlowTest, ARowMovedToAnotherListAndOneDeletedLeaveTheColumn) {
    runtime::runToCompletion(store_->moveToList("a", "l2"));

    // The move is stored by the time the operation ends, so it is read without waiting; the column
    // catches up later.
    EXPECT_EQ(account_.storedTask("a")->listId, domain::ListId{"l2"});
    ASSERT_TRUE(runtime::runUntil([&] { return taskIDs(rows("l1")) == IDs{"b", "c"}; }));

    runtime::runToCompletion(store_->deleteTask("b"));

    EXPECT_EQ(account_.storedTask("b"), std::nullopt);
    ASSERT_TRUE(runtime::runUntil([&] { return taskIDs(rows("l1")) == IDs{"c"}; }));
    // With c known to be present, this comparison has a row to work on and cannot pass on an empty
    // column.
    EXPECT_TRUE(columnShowsTheDatabase("l1"));
    EXPECT_EQ(store_->notice(), std::nullopt);
}

TEST_F(TaskListStoreDatabaseFlowTest, AQuickDueAndItsRemovalAreStoredAndShown) {
    runtime::runToCompletion(store_->quickDue("a", app_logic::QuickDueDay::tomorrow));

    ASSERT_TRUE(std::holds_alternative<domain::ScheduledDue>(account_.storedTask("a")->due));
    // The old row for a has no due while the stored task has one, so the two differ until the
    // query delivers the new row.
    ASSERT_TRUE(runtime::runUntil([&] { return columnShowsTheDatabase("l1"); }));
    EXPECT_TRUE(std::ranges::any_of(rows("l1"), [](const domain::Task& row) {
        return row.id.value == "a" && std::holds_alternative<domain::ScheduledDue>(row.due);
    }));

    runtime::runToCompletion(store_->clearDue("a"));

    EXPECT_TRUE(std::holds_alternative<domain::NoDue>(account_.storedTask("a")->due));
    // The column last showed a with a scheduled due, so asking for NoDue in each row waits for the
    // delivery that follows the removal.
    ASSERT_TRUE(runtime::runUntil([&] {
        return columnShowsTheDatabase("l1") &&
               std::ranges::all_of(rows("l1"), [](const domain::Task& row) {
                   return std::holds_alternative<domain::NoDue>(row.due);
               });
    }));
    EXPECT_EQ(store_->notice(), std::nullopt);
}

TEST_F(TaskListStoreDatabaseFlowTest, BatchAssigneesAreStoredForEveryChangedTask) {
    store_->beginBatchSelection("a");
    store_->toggleBatchSelection("c");
    // Selection begins with a, and c is added. b stays out, so it can show that an unselected task
    // keeps its empty assignees.
    ASSERT_TRUE(runtime::runUntil([&] { return store_->batchSelectedTasks().size() == 2; }));
    const std::vector<domain::UserId> assignees{{testing::kUserID}};

    runtime::runToCompletion(
        store_->applyBatchAssignees({{.taskID = "a", .assigneeUserIds = assignees},
                                     {.taskID = "c", .assigneeUserIds = assignees}}));

    EXPECT_EQ(account_.storedTask("a")->assigneeUserIds, assignees);
    EXPECT_EQ(account_.storedTask("b")->assigneeUserIds, std::vector<domain::UserId>{});
    EXPECT_EQ(account_.storedTask("c")->assigneeUserIds, assignees);
    EXPECT_FALSE(store_->batchSelection().isSelecting);
    // A count of exactly two needs both a and c delivered with the new assignee and b left alone.
    ASSERT_TRUE(runtime::runUntil([&] {
        return columnShowsTheDatabase("l1") &&
               std::ranges::count_if(rows("l1"), [&](const domain::Task& row) {
                   return row.assigneeUserIds == assignees;
               }) == 2;
    }));
}

TEST_F(TaskListStoreDatabaseFlowTest, SelectingAnotherListShowsItsStoredRows) {
    // l2 starts empty, so a is moved there first. Seeing just a afterwards shows that tasks() has
    // switched away from l1, which still holds b and c.
    runtime::runToCompletion(store_->moveToList("a", "l2"));

    runtime::runToCompletion(store_->selectList("l2"));

    ASSERT_TRUE(runtime::runUntil([&] { return taskIDs(store_->tasks()) == IDs{"a"}; }));
    EXPECT_EQ(store_->tasks().front(), account_.storedTask("a"));
    EXPECT_EQ(store_->selectedListID(), domain::ListId{"l2"});
}

TEST_F(TaskListStoreDatabaseFlowTest, AnExtractedDraftIsStoredWithItsNoteSubtasksAndAssignee) {
    // The memo ends up as the task's note, and the two subtask strings as two subtasks.
    app_logic::AIExtractionDraft draft{.title = "Call the plumber",
                                       .memo = "before noon",
                                       .assigneeUserIds = {domain::UserId{testing::kUserID}},
                                       .subtasks = {"find the number", "call"}};

    runtime::runToCompletion(testing::TaskListStoreTesting::addExtractedCandidate(
        *store_, draft, domain::ListId{"l1"}, domain::WorkspaceId{testing::kWorkspaceID}));

    std::optional<domain::Task> created;
    // The new task's id is not known in advance, so the row is looked up by title. The assignee
    // condition passes over a delivery in which the row has no assignee yet, and the copy outlives
    // the vector that rows returns.
    ASSERT_TRUE(runtime::runUntil([&] {
        for (const domain::Task& row : rows("l1")) {
            if (row.title.value == "Call the plumber" && !row.assigneeUserIds.empty()) {
                created = row;
            }
        }
        return created.has_value();
    }));
    // The wait succeeds only once created is set, so it can be dereferenced from here on.
    EXPECT_EQ(created, account_.storedTask(created->id.value));
    EXPECT_EQ(created->note, std::optional(domain::TaskNote{"before noon"}));
    ASSERT_EQ(created->subtasks.size(), 2U);
    EXPECT_EQ(created->assigneeUserIds, draft.assigneeUserIds);
    EXPECT_TRUE(columnShowsTheDatabase("l1"));
}

}  // namespace task_list_store_database_flow_test
}  // namespace quorla::app_composition
