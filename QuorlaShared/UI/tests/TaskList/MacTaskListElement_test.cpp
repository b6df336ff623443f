/*
 * Checks two steps that build the Mac task list: finding the index where the completed rows begin,
 * and laying out rows, a heading and an older block around that index. The table tests drive each
 * step alone with plain values, and the last test passes the index found by the first step into
 * the second. Rows get the ids t0, t1 and so on by position, so a set of retained tasks can name a
 * row by its place in the page.
 */
#include "UI/TaskList/MacTaskListElement.h"
#include "UI/TaskList/TaskListPageLogic.h"

#include <gtest/gtest.h>

#include <string>
#include <unordered_set>
#include <vector>

namespace quorla::ui {
namespace {

using Element = MacTaskListElement;

std::vector<TaskListRowViewData> rows(std::size_t count) {
    std::vector<TaskListRowViewData> made(count);
    for (std::size_t index = 0; index < count; ++index) {
        made[index].taskID = domain::TaskId{"t" + std::to_string(index)};
    }
    return made;
}

// The range constructor builds one TaskListRow from each view data, so positions match those made
// by rows().
std::vector<TaskListRow> macElementRows(std::size_t count) {
    const std::vector<TaskListRowViewData> made = rows(count);
    return {made.begin(), made.end()};
}

TaskListPreviousCompletedData older(std::int64_t count) {
    TaskListPreviousCompletedData data;
    data.count = count;
    return data;
}

// With 4 rows and a start of 2, tasks 0 and 1 come first, the heading third, then tasks 2 and 3. A
// task element holds the row's index in the page, which the heading does not shift.
TEST(MacTaskListElementTest, TheHeadingStandsWhereTheCompletedRowsBeginAndTheBlockComesLast) {
    struct Case {
        const char* name;
        std::size_t rowCount;
        std::size_t completedStart;
        std::optional<TaskListPreviousCompletedData> block;
        std::vector<Element> expected;
    };
    // A start equal to the row count means no completed rows. The heading then depends on the
    // block alone: older(1) brings it in, while older(0) gives the same result as no block.
    const Case cases[] = {
        {"nothing", 0, 0, std::nullopt, {}},
        {"only an older block",
         0,
         0,
         older(3),
         {{Element::CompletedHeader{}}, {Element::PreviousCompleted{older(3)}}}},
        {"three open rows",
         3,
         3,
         std::nullopt,
         {{Element::Task{0}}, {Element::Task{1}}, {Element::Task{2}}}},
        {"an empty block counts for nothing",
         3,
         3,
         older(0),
         {{Element::Task{0}}, {Element::Task{1}}, {Element::Task{2}}}},
        {"two open, two completed",
         4,
         2,
         std::nullopt,
         {{Element::Task{0}},
          {Element::Task{1}},
          {Element::CompletedHeader{}},
          {Element::Task{2}},
          {Element::Task{3}}}},
        {"open rows and a block",
         2,
         2,
         older(1),
         {{Element::Task{0}},
          {Element::Task{1}},
          {Element::CompletedHeader{}},
          {Element::PreviousCompleted{older(1)}}}},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        EXPECT_EQ(Element::elements(macElementRows(each.rowCount), each.completedStart, each.block),
                  each.expected);
    }
}

// The start is one past the last row that is open or retained, not the first completed row. For
// {true, false, true} the open row at index 1 decides, which gives 2.
TEST(TaskListPageLogicTest, CompletedRowsBeginAfterTheLastOpenOrRetainedRow) {
    struct Case {
        const char* name;
        std::vector<bool> completed;
        std::unordered_set<domain::TaskId> retained;
        std::size_t expected;
    };
    const Case cases[] = {
        {"no rows", {}, {}, 0},
        {"all open", {false, false, false}, {}, 3},
        {"two open, two completed", {false, false, true, true}, {}, 2},
        {"the last completed row retained", {false, false, true, true}, {domain::TaskId{"t3"}}, 4},
        {"a retained row in the middle of the run",
         {false, true, true, true},
         {domain::TaskId{"t2"}},
         3},
        {"all completed", {true, true}, {}, 0},
        {"a completed row above an open one stays", {true, false, true}, {}, 2},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        std::vector<TaskListRowViewData> page = rows(each.completed.size());
        for (std::size_t index = 0; index < page.size(); ++index) {
            page[index].completed = each.completed[index];
        }
        const std::vector<TaskListRow> shown(page.begin(), page.end());
        EXPECT_EQ(TaskListPageLogic::completedStart(shown, each.retained), each.expected);
    }
}

TEST(TaskListPageLogicTest, ARetainedRowKeepsTheHeadingBackUnlessAnOlderBlockFollows) {
    std::vector<TaskListRowViewData> page = rows(4);
    page[2].completed = true;
    page[3].completed = true;
    const std::vector<TaskListRow> shown(page.begin(), page.end());
    // Retaining t3, the last row, moves the start from 2 to 4, so the completed but unretained t2
    // stays above the heading too.
    const std::size_t start = TaskListPageLogic::completedStart(shown, {domain::TaskId{"t3"}});

    EXPECT_EQ(Element::elements(shown, start, std::nullopt).size(), 4U) << "no heading";
    EXPECT_EQ(Element::elements(shown, start, older(2)).back(),
              (Element{Element::PreviousCompleted{older(2)}}));
    // Four task elements fill indexes 0 to 3, so the heading stands at 4 and the block at 5.
    EXPECT_EQ(Element::elements(shown, start, older(2))[4], (Element{Element::CompletedHeader{}}))
        << "the heading follows the retained row";
}

}  // namespace
}  // namespace quorla::ui
