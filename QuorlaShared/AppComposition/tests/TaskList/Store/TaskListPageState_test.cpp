/*
 * Checks two rules about pages of shared task rows. Ready pages are equal when their tasks are
 * equal in the same order, even if no row object is shared. When a page is read again,
 * keepUnchangedRows swaps each row equal to an earlier one for the earlier object, so unchanged
 * rows keep their identity.
 */
#include "AppComposition/TaskList/Store/TaskListPageState.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "AppComposition/testing/TaskListTestRows.h"

namespace quorla::app_composition {
namespace {

using testing::sharedRows;
using SharedTasks = TaskListPageState::SharedTasks;

domain::Task titled(const char* id, const char* title) {
    domain::Task task;
    task.id = domain::TaskId{id};
    task.title = domain::TaskTitle{title};
    return task;
}

TEST(TaskListPageStateTest, ReadyPagesCompareByTheirTasksWhetherOrNotTheyShareThem) {
    const TaskListPageState page = readyTaskListPage({titled("a", "A"), titled("b", "B")});

    EXPECT_EQ(page, readyTaskListPage({titled("a", "A"), titled("b", "B")}));
    EXPECT_NE(page, readyTaskListPage({titled("a", "A"), titled("b", "B2")}));
    // The same tasks in another order make a different page.
    EXPECT_NE(page, readyTaskListPage({titled("b", "B"), titled("a", "A")}));
    EXPECT_NE(page, readyTaskListPage({titled("a", "A")}));
    EXPECT_NE(page, TaskListPageState{TaskListPageState::Loading{}});
}

TEST(TaskListPageStateTest, ARowThatReadsAsBeforeTakesTheValueHeldBefore) {
    const SharedTasks before = sharedRows({titled("a", "A"), titled("b", "B"), titled("c", "C")});
    struct Case {
        const char* name;
        std::vector<domain::Task> rows;
        // Per row of `rows`: whether it ends as the value `before` held.
        std::vector<bool> kept;
    };
    const std::vector<Case> cases{
        {"the same rows",
         {titled("a", "A"), titled("b", "B"), titled("c", "C")},
         {true, true, true}},
        {"a row moved far",
         {titled("c", "C"), titled("a", "A"), titled("b", "B")},
         {true, true, true}},
        {"a changed row keeps its own value",
         {titled("a", "A"), titled("b", "B2"), titled("c", "C")},
         {true, false, true}},
        {"a new row keeps its own value",
         {titled("a", "A"), titled("n", "N"), titled("b", "B"), titled("c", "C")},
         {true, false, true, true}},
        {"a row gone leaves the others theirs", {titled("a", "A"), titled("c", "C")}, {true, true}},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        // These rows are newly made, so none is an object of `before` until keepUnchangedRows
        // replaces it in place.
        SharedTasks rows = sharedRows(each.rows);

        keepUnchangedRows(rows, before);

        ASSERT_EQ(rows.size(), each.rows.size());
        for (std::size_t at = 0; at < rows.size(); ++at) {
            // Whichever object a row ends up with, its content must be what was just read: "b" has
            // to read "B2", not the old "B".
            EXPECT_EQ(*rows[at], each.rows[at]) << at;
            // The search compares pointers, not tasks, so an equal copy does not count as held.
            const bool held = std::ranges::find(before, rows[at]) != before.end();
            EXPECT_EQ(held, each.kept[at]) << at;
        }
    }
}

}  // namespace
}  // namespace quorla::app_composition
