/*
 * Checks the arithmetic that turns a drag, a drop or a keyboard step into a new order of task IDs.
 * Each test writes its list as short strings, which one helper turns into row values while another
 * wraps the expected order, so a case reads as before and after. The rows and the selecting and
 * reordering flags are passed in on every call, so no state carries over between cases.
 * Destinations are gaps between rows, counted in the list before the move, not final row indexes.
 */
#include "UI/TaskList/TaskListRowMoveLogic.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace quorla::ui {
namespace row_move_logic_test {

using IDs = std::vector<std::string>;
using Rows = std::vector<TaskListRow>;

// "A" open, "*X" pinned, "C✓" completed.
Rows rows(const IDs& described) {
    Rows made;
    // Each string is taken as a copy because its markers are cut off before the rest becomes the
    // task ID: "*A" gives a pinned row with ID "A".
    for (std::string text : described) {
        TaskListRowViewData row;
        if (text.starts_with('*')) {
            row.pinned = true;
            text.erase(0, 1);
        }
        // The check mark is three bytes in UTF-8, so three chars go from the end, not one.
        if (text.ends_with("\xE2\x9C\x93")) {
            row.completed = true;
            text.erase(text.size() - 3);
        }
        row.taskID = domain::TaskId{text};
        made.push_back(std::move(row));
    }
    return made;
}

std::optional<TaskListReorder> reorder(IDs ordered, std::string moved) {
    return TaskListReorder{.orderedTaskIDs = std::move(ordered), .movedTaskID = std::move(moved)};
}

TEST(TaskListRowMoveLogicTest, AMoveReportsTheOpenRowsInTheirNewOrderUnlessAStepRefusesIt) {
    struct Case {
        const char* name;
        IDs rows;
        std::size_t from;
        std::size_t to;
        std::optional<TaskListReorder> expected;
    };
    const IDs pinnedAndCompleted{"*A", "B", "C", "D", "E\xE2\x9C\x93"};
    // Gap n lies before old row n, so the target may equal the row count: A from 0 to gap 3 of A,
    // B, C lands last, while gap 2 puts it between B and C. The reported order keeps pinned IDs
    // and leaves completed ones out, so D to gap 1 of the mixed list gives A, D, B, C without E.
    const Case cases[] = {
        {"A after C", {"A", "B", "C"}, 0, 3, reorder({"B", "C", "A"}, "A")},
        {"C before A", {"A", "B", "C"}, 2, 0, reorder({"C", "A", "B"}, "C")},
        {"A later by one", {"A", "B", "C"}, 0, 2, reorder({"B", "A", "C"}, "A")},
        {"C earlier by one", {"A", "B", "C"}, 2, 1, reorder({"A", "C", "B"}, "C")},
        {"D to gap 1", pinnedAndCompleted, 3, 1, reorder({"A", "D", "B", "C"}, "D")},
        {"B to the gap before E", pinnedAndCompleted, 1, 4, reorder({"A", "C", "D", "B"}, "B")},
        {"B above the pinned row", pinnedAndCompleted, 1, 0, std::nullopt},
        {"B below the completed row", pinnedAndCompleted, 1, 5, std::nullopt},
        {"the pinned row itself", pinnedAndCompleted, 0, 3, std::nullopt},
        {"the completed row itself", pinnedAndCompleted, 4, 1, std::nullopt},
        {"a source past the rows", {"A", "B"}, 2, 0, std::nullopt},
        {"B under pinned X", {"*X", "A", "B"}, 2, 1, reorder({"X", "B", "A"}, "B")},
        {"to the pinned row's place", {"*X", "A", "B"}, 2, 0, std::nullopt},
        {"A to 2 before completed C", {"A", "B", "C\xE2\x9C\x93"}, 0, 2, reorder({"B", "A"}, "A")},
        {"after completed C", {"A", "B", "C\xE2\x9C\x93"}, 0, 3, std::nullopt},
        {"C before A over completed B",
         {"A", "B\xE2\x9C\x93", "C"},
         2,
         0,
         reorder({"C", "A"}, "C")},
        {"A past completed B", {"A", "B\xE2\x9C\x93", "C"}, 0, 3, std::nullopt},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        EXPECT_EQ(TaskListRowMoveLogic::moveRow(each.from, each.to, rows(each.rows), false, false),
                  each.expected);
    }
}

TEST(TaskListRowMoveLogicTest, NothingMovesWhileSelectingOrReordering) {
    const Rows given = rows({"A", "B", "C"});
    // The flags are set one at a time, so each must stop the moves by itself.
    for (const auto& [selecting, reordering] : {std::pair{true, false}, std::pair{false, true}}) {
        SCOPED_TRACE(selecting ? "selecting" : "reordering");
        EXPECT_EQ(TaskListRowMoveLogic::moveRow(0, 3, given, selecting, reordering), std::nullopt);
        EXPECT_FALSE(TaskListRowMoveLogic::reorderEligible(given[0], 0, selecting, reordering));
        EXPECT_EQ(TaskListRowMoveLogic::moveByOne(1, -1, given, selecting, reordering),
                  std::nullopt);
        EXPECT_EQ(TaskListRowMoveLogic::moveByOne(1, +1, given, selecting, reordering),
                  std::nullopt);
        // With both flags off this drop, A on the lower half of C, would move A to the end. Here
        // it is still accepted, because accepting a drop and reporting a new order are separate
        // results.
        const TaskListDrop drop =
            TaskListRowMoveLogic::dropOnRow("A", 2, true, given, selecting, reordering);
        EXPECT_TRUE(drop.accepted) << "a drop that gets this far is taken";
        EXPECT_EQ(drop.reorder, std::nullopt) << "and reports nothing";
    }
}

TEST(TaskListRowMoveLogicTest, ADropGoesBeforeOrAfterItsRowAndIsRefusedWhereNothingWouldMove) {
    struct Case {
        const char* name;
        IDs rows;
        std::string dragged;
        std::optional<std::size_t> target;
        bool after;
        TaskListDrop expected;
    };
    const IDs abc{"A", "B", "C"};
    // The lower half of row n means gap n + 1 and the upper half gap n. B sits at index 1, so gaps
    // 1 and 2 both leave it in place, and dropping it on A's lower half (gap 1) is refused.
    const Case cases[] = {
        {"A on C's lower half", abc, "A", 2, true, {true, reorder({"B", "C", "A"}, "A")}},
        {"C on A's upper half", abc, "C", 0, false, {true, reorder({"C", "A", "B"}, "C")}},
        {"B on A's lower half", abc, "B", 0, true, {}},
        {"A on B's upper half", abc, "A", 1, false, {}},
        {"A on itself", abc, "A", 0, false, {}},
        {"A on itself, lower half", abc, "A", 0, true, {}},
        {"a task of another list", abc, "Z", 0, false, {}},
        {"a row without index", abc, "A", std::nullopt, true, {}},
        {"a pinned dragged row", {"*X", "A", "B"}, "X", 2, true, {}},
        {"a completed dragged row", {"A", "B", "C\xE2\x9C\x93"}, "C", 0, false, {}},
        {"B on A's upper half under pinned X",
         {"*X", "A", "B"},
         "B",
         1,
         false,
         {true, reorder({"X", "B", "A"}, "B")}},
        {"above the pinned row: taken, nothing moves",
         {"*X", "A", "B"},
         "B",
         0,
         false,
         {true, std::nullopt}},
        {"an empty page", {}, "A", 0, false, {}},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        EXPECT_EQ(TaskListRowMoveLogic::dropOnRow(each.dragged, each.target, each.after,
                                                  rows(each.rows), false, false),
                  each.expected);
    }
}

TEST(TaskListRowMoveLogicTest, OnlyOpenUnpinnedRowsOfAListMoveAndByOneOnlyPastOpenUnpinnedOnes) {
    struct Case {
        const char* name;
        IDs rows;
        std::optional<std::size_t> index;
        bool eligible;
        // Both results are gaps numbered as moveRow takes them, not the row's new index. B at 1
        // moves later through gap 3, past C, since gap 2 is where it already ends.
        std::optional<std::size_t> earlier;
        std::optional<std::size_t> later;
    };
    const Case cases[] = {
        {"A of A, B, C", {"A", "B", "C"}, 0, true, std::nullopt, 2},
        {"B of A, B, C", {"A", "B", "C"}, 1, true, 0, 3},
        {"C of A, B, C", {"A", "B", "C"}, 2, true, 1, std::nullopt},
        {"A under pinned X", {"*X", "A", "B"}, 1, true, std::nullopt, 3},
        {"pinned X", {"*X", "A", "B"}, 0, false, std::nullopt, std::nullopt},
        {"B over completed C", {"A", "B", "C\xE2\x9C\x93"}, 1, true, 0, std::nullopt},
        {"completed C", {"A", "B", "C\xE2\x9C\x93"}, 2, false, std::nullopt, std::nullopt},
        {"a Today row", {"A", "B", "C"}, std::nullopt, false, std::nullopt, std::nullopt},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        const Rows given = rows(each.rows);
        // A row is needed even when the index is missing, so row 0 stands in; the case lists must
        // therefore not be empty.
        const TaskListRow& row = given[each.index.value_or(0)];
        EXPECT_EQ(TaskListRowMoveLogic::reorderEligible(row, each.index, false, false),
                  each.eligible);
        EXPECT_EQ(TaskListRowMoveLogic::moveByOne(each.index, -1, given, false, false),
                  each.earlier);
        EXPECT_EQ(TaskListRowMoveLogic::moveByOne(each.index, +1, given, false, false), each.later);
    }
}

}  // namespace row_move_logic_test
}  // namespace quorla::ui
