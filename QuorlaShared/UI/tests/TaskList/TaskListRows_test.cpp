/*
 * Checks that a list of rows behaves as a plain value although its copies share storage. Rows
 * built from short ids are changed through `edit()`, `insert()` and `erase()`, then read back as
 * ids to compare order and content. The cases cover a change made while another copy is held,
 * changes to a list with no other copy, and equality between lists built separately.
 */
#include "UI/TaskList/TaskListRows.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "UI/testing/TaskList/TaskListPageRows.h"

namespace quorla::ui {
// A namespace of its own: the names below must not meet other sources of a batch.
namespace rows_test {

using Texts = std::vector<std::string>;

Texts ids(const TaskListRows& rows) {
    Texts made;
    for (const TaskListRow& row : rows) {
        made.push_back(row.id());
    }
    return made;
}

TEST(TaskListRowsTest, AChangeToOneCopyNeverShowsInAnotherThatSharesTheRows) {
    const std::vector<TaskListRow> made = testing::pageRows({"a", "b", "c"});
    struct Case {
        const char* name;
        std::function<void(TaskListRows&)> change;
        Texts after;
    };
    const TaskListRow added = testing::pageRows({"n"}).front();
    // Each change starts from a, b, c, so `insert(3, ...)` is at the size, one past the last row.
    // The first case calls `edit()` twice in one expression: both calls must give the same vector,
    // or the iterator would belong to another one.
    const std::vector<Case> cases{
        {"a row taken out",
         [](auto& rows) { rows.edit().erase(rows.edit().begin() + 1); },
         {"a", "c"}},
        {"a row put in its place", [&](auto& rows) { rows.edit()[0] = made[2]; }, {"c", "b", "c"}},
        {"a row added", [&](auto& rows) { rows.edit().push_back(made[0]); }, {"a", "b", "c", "a"}},
        {"every row gone", [](auto& rows) { rows.edit().clear(); }, {}},
        {"a row put in first", [&](auto& rows) { rows.insert(0, added); }, {"n", "a", "b", "c"}},
        {"a row put in between", [&](auto& rows) { rows.insert(2, added); }, {"a", "b", "n", "c"}},
        {"a row put in last", [&](auto& rows) { rows.insert(3, added); }, {"a", "b", "c", "n"}},
        {"the first row taken out", [](auto& rows) { rows.erase(0); }, {"b", "c"}},
        {"the last row taken out", [](auto& rows) { rows.erase(2); }, {"a", "b"}},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        const TaskListRows held(made);
        // Copied while `held` is alive, so the change meets rows that are still shared.
        TaskListRows changed = held;
        ASSERT_EQ(changed, held);

        each.change(changed);

        EXPECT_EQ(ids(changed), each.after);
        EXPECT_EQ(ids(held), (Texts{"a", "b", "c"}));
        // Compares whole rows, where `ids()` would miss a change to another field.
        EXPECT_EQ(held, TaskListRows(made));
        EXPECT_NE(changed, held);
        // Changed again, now its own: the copy it made keeps the earlier change.
        changed.edit().push_back(made[1]);
        // For the first case, a, c becomes a, c, b.
        Texts expected = each.after;
        expected.emplace_back("b");
        EXPECT_EQ(ids(changed), expected);
        EXPECT_EQ(ids(held), (Texts{"a", "b", "c"}));
    }
}

TEST(TaskListRowsTest, RowsPutInAndTakenOutOfAnUnsharedCopyLandInPlace) {
    const std::vector<TaskListRow> made = testing::pageRows({"a", "b", "n"});
    TaskListRows rows;
    rows.insert(0, made[1]);
    // Moves b to index 1, so the next insert, at 2, appends.
    rows.insert(0, made[0]);
    rows.insert(2, made[2]);
    EXPECT_EQ(ids(rows), (Texts{"a", "b", "n"}));
    rows.erase(1);
    EXPECT_EQ(ids(rows), (Texts{"a", "n"}));
    // Index 1 goes before 0: the other way round, only index 0 would be left.
    rows.erase(1);
    rows.erase(0);
    EXPECT_TRUE(rows.empty());
}

TEST(TaskListRowsTest, ListsMadeApartAreEqualWhenTheirRowsAre) {
    const std::vector<TaskListRow> made = testing::pageRows({"a", "b"});
    // Built separately, so equality has to come from the rows' content.
    EXPECT_EQ(TaskListRows(made), TaskListRows(made));
    EXPECT_EQ(TaskListRows(), TaskListRows(std::vector<TaskListRow>{}));
    EXPECT_TRUE(TaskListRows().empty());
    EXPECT_NE(TaskListRows(made), TaskListRows({made[0]}));
    EXPECT_NE(TaskListRows(made), TaskListRows({made[1], made[0]}));
    EXPECT_NE(TaskListRows(), TaskListRows(made));
}

}  // namespace rows_test
}  // namespace quorla::ui
