/*
 * Checks the rules for assigning one user to several tasks at once. Whether all tasks already hold
 * the user decides the direction of toggleAll: it removes the user if so and otherwise adds it
 * where it is missing. The single toggle goes by task id instead, and result reduces the tasks to
 * ids and assignees. The functions return new lists, which the tests compare whole, order
 * included.
 */
#include "AppLogic/BatchAssignee/BatchAssigneeSelectionLogic.h"

#include <gtest/gtest.h>

namespace quorla::app_logic {
namespace {

using Users = std::vector<domain::UserId>;

const domain::UserId kMe{"me"};
const domain::UserId kAnna{"anna"};
const domain::UserId kBen{"ben"};

BatchAssigneeSelectionTask batchTask(std::string id, Users assignees) {
    return {.id = std::move(id), .title = "title", .assigneeUserIds = std::move(assignees)};
}

TEST(BatchAssigneeSelectionLogicTest, SelectedForAllNeedsEveryTaskToHoldTheUser) {
    struct SelectedCase {
        const char* name;
        std::vector<BatchAssigneeSelectionTask> tasks;
        bool selected;
    };
    // An empty list gives false, although "every task holds the user" would be true of it in plain
    // logic. One task without the user is enough to turn the answer to false.
    const SelectedCase cases[] = {
        {"no tasks", {}, false},
        {"every task", {batchTask("A", {kAnna, kMe}), batchTask("B", {kMe})}, true},
        {"one task lacks it", {batchTask("A", {kMe}), batchTask("B", {kAnna})}, false},
        {"a task without assignees", {batchTask("A", {kMe}), batchTask("B", {})}, false},
    };
    for (const SelectedCase& each : cases) {
        SCOPED_TRACE(each.name);

        EXPECT_EQ(BatchAssigneeSelectionLogic::selectedForAll(kMe, each.tasks), each.selected);
    }
}

TEST(BatchAssigneeSelectionLogicTest, ToggleAllAppendsToTheTasksThatLackTheUser) {
    // B lacks the user, so the whole call adds. A already holds it and must come back unchanged,
    // not with a second entry; B gets it after Ben.
    const auto tasks = BatchAssigneeSelectionLogic::toggleAll(
        kMe, {batchTask("A", {kMe, kAnna}), batchTask("B", {kBen})});

    EXPECT_EQ(tasks, (std::vector{batchTask("A", {kMe, kAnna}), batchTask("B", {kBen, kMe})}));
}

TEST(BatchAssigneeSelectionLogicTest, ToggleAllRemovesEveryOccurrenceWhenAllHoldTheUser) {
    // Both tasks hold the user, so the call removes. A names it twice and loses both entries,
    // while Anna and Ben keep their order; B ends up with no assignees.
    const auto tasks = BatchAssigneeSelectionLogic::toggleAll(
        kMe, {batchTask("A", {kAnna, kMe, kBen, kMe}), batchTask("B", {kMe})});

    EXPECT_EQ(tasks, (std::vector{batchTask("A", {kAnna, kBen}), batchTask("B", {})}));
    EXPECT_TRUE(BatchAssigneeSelectionLogic::toggleAll(kMe, {}).empty());
}

TEST(BatchAssigneeSelectionLogicTest, ToggleChangesEveryTaskWithTheId) {
    struct ToggleCase {
        const char* name;
        std::string taskID;
        std::vector<BatchAssigneeSelectionTask> tasks;
        std::vector<BatchAssigneeSelectionTask> expected;
    };
    // Tasks that share the id are decided one by one: in the last row the first A gains the user
    // and the second A loses it.
    const ToggleCase cases[] = {
        {"unknown id", "Z", {batchTask("A", {kAnna})}, {batchTask("A", {kAnna})}},
        {"appends after the others",
         "A",
         {batchTask("A", {kAnna}), batchTask("B", {})},
         {batchTask("A", {kAnna, kMe}), batchTask("B", {})}},
        {"removes both occurrences",
         "A",
         {batchTask("A", {kMe, kAnna, kMe})},
         {batchTask("A", {kAnna})}},
        {"two tasks with the id",
         "A",
         {batchTask("A", {}), batchTask("B", {}), batchTask("A", {kMe})},
         {batchTask("A", {kMe}), batchTask("B", {}), batchTask("A", {})}},
    };
    for (const ToggleCase& each : cases) {
        SCOPED_TRACE(each.name);

        EXPECT_EQ(BatchAssigneeSelectionLogic::toggle(kMe, each.taskID, each.tasks), each.expected);
    }
}

TEST(BatchAssigneeSelectionLogicTest, ResultKeepsTaskAndAssigneeOrder) {
    // B is listed before A, and Ben before Anna, so sorting either level would fail the
    // comparison.
    const auto results =
        BatchAssigneeSelectionLogic::result({batchTask("B", {kBen, kAnna}), batchTask("A", {})});

    EXPECT_EQ(results,
              (std::vector<BatchAssigneeSelectionResult>{{"B", {kBen, kAnna}}, {"A", {}}}));
}

}  // namespace
}  // namespace quorla::app_logic
