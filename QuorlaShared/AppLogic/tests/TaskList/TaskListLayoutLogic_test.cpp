/*
 * Checks the arithmetic that splits a window into columns and pages of items. Widths become a
 * column count and width, with dividedColumns doing this for the region on each side of a divider;
 * pageStarts then groups items by the total column count, and itemIndices and regionIndex map
 * between items and regions in a page. A start may be negative, so that a chosen item can begin a
 * page. Many rows use NaN, infinity or 64-bit limits, where plain arithmetic would overflow or
 * give no usable number.
 */
#include "AppLogic/TaskList/TaskListLayoutLogic.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <vector>

namespace quorla::app_logic {
namespace {

using TaskListLayoutLogic::columns;
using TaskListLayoutLogic::dividedColumns;

constexpr double kLayoutInfinity = std::numeric_limits<double>::infinity();

TaskListColumnLayout columnLayout(std::int64_t count, double width) {
    return {.visibleColumnCount = count, .columnWidth = width};
}

// Regions of the given column counts, side by side.
TaskListDividedColumnLayout regionsOf(const std::vector<std::int64_t>& counts) {
    // Position and width are placeholders; the page tests vary the column counts alone.
    TaskListDividedColumnLayout divided{.regions = {}, .spacing = 8};
    for (const std::int64_t count : counts) {
        divided.regions.push_back({.minX = 0, .width = 0, .columns = columnLayout(count, 320)});
    }
    return divided;
}

TEST(TaskListLayoutLogicTest, ColumnsThatFit) {
    struct Case {
        double width;
        double minimum;
        double spacing;
        TaskListColumnLayout expected;
    };
    // A number n of columns needs n * 320 + (n - 1) * 8, so two need 648 and 647 still gives one.
    // At 1000 three fit, and the rest is shared out: (1000 - 16) / 3 = 328. In the last row the
    // quotient is too large for a double, so it ends in the fallback like an infinite width.
    const std::vector<Case> cases{
        {647, 320, 8, columnLayout(1, 647)},
        {648, 320, 8, columnLayout(2, 320)},
        {976, 320, 8, columnLayout(3, 320)},
        {1000, 320, 8, columnLayout(3, 328)},
        {0, 320, 8, columnLayout(1, 0)},
        {-5, 320, 8, columnLayout(1, 0)},
        {std::nan(""), 320, 8, columnLayout(1, 0)},
        {-kLayoutInfinity, 320, 8, columnLayout(1, 0)},
        // Broken rules give one empty column instead of stopping the application.
        {1000, 0, 8, columnLayout(1, 0)},
        {1000, -320, 8, columnLayout(1, 0)},
        {1000, std::nan(""), 8, columnLayout(1, 0)},
        {1000, 320, -1, columnLayout(1, 0)},
        {1000, 320, kLayoutInfinity, columnLayout(1, 0)},
        {kLayoutInfinity, 320, 8, columnLayout(1, 0)},
        {1e300, 1e-300, 0, columnLayout(1, 0)},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(::testing::Message()
                     << row.width << " / " << row.minimum << " / " << row.spacing);

        EXPECT_EQ(columns(row.width, row.minimum, row.spacing), row.expected);
    }
    EXPECT_TRUE(columnLayout(2, 320).usesColumns());
    EXPECT_FALSE(columnLayout(1, 647).usesColumns());
}

TEST(TaskListLayoutLogicTest, DividedColumns) {
    const auto divided = dividedColumns(1000, 400, 10, 320, 8);
    ASSERT_TRUE(divided.has_value());
    // The right region starts at 400 + 10 = 410 and keeps 1000 - 410 = 590, which is under 648 and
    // so holds one column.
    EXPECT_EQ(divided->regions, (std::vector<TaskListColumnRegion>{
                                    {.minX = 0, .width = 400, .columns = columnLayout(1, 400)},
                                    {.minX = 410, .width = 590, .columns = columnLayout(1, 590)}}));
    EXPECT_EQ(divided->spacing, 8);
    EXPECT_EQ(divided->visibleColumnCount(), 2);

    // A negative divider counts as 0, so the right region starts at 700 and is 1300 wide. Three
    // columns fit, each (1300 - 16) / 3 = 428.
    const auto negativeDivider = dividedColumns(2000, 700, -5, 320, 8);
    ASSERT_TRUE(negativeDivider.has_value());
    EXPECT_EQ(negativeDivider->regions[1].minX, 700);
    EXPECT_EQ(negativeDivider->regions[1].columns, columnLayout(3, 428));

    // Both regions need a positive width: 990 + 10 uses up all 1000. Broken rules give no division
    // here, whereas columns answers with one empty column.
    EXPECT_EQ(dividedColumns(1000, 0, 10, 320, 8), std::nullopt);
    EXPECT_EQ(dividedColumns(1000, std::nan(""), 10, 320, 8), std::nullopt);
    EXPECT_EQ(dividedColumns(1000, 990, 10, 320, 8), std::nullopt);
    EXPECT_EQ(dividedColumns(1000, 400, 10, 0, 8), std::nullopt);
    EXPECT_EQ(dividedColumns(1000, 400, 10, 320, -8), std::nullopt);
    EXPECT_EQ(dividedColumns(kLayoutInfinity, 400, 10, 320, 8), std::nullopt);
}

TEST(TaskListLayoutLogicTest, PagesStartSoThatTheAnchorBeginsOne) {
    struct Case {
        std::int64_t anchor;
        std::int64_t items;
        std::vector<std::int64_t> expected;
    };
    const TaskListDividedColumnLayout threeColumns = regionsOf({2, 1});
    // A page holds 2 + 1 = 3 items. Anchor 4 leaves remainder 1, so pages start at 1, 4 and 7, and
    // one at -2 is added to show item 0. A negative anchor counts as 0. A too large one is not cut
    // to the last item: INT64_MAX also leaves remainder 1, giving -2 and 1.
    const std::vector<Case> cases{
        {4, 10, {-2, 1, 4, 7}},
        {0, 10, {0, 3, 6, 9}},
        {3, 10, {0, 3, 6, 9}},
        {-7, 10, {0, 3, 6, 9}},
        {4, 0, {}},
        {4, -1, {}},
        {INT64_MAX, 3, {-2, 1}},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(::testing::Message() << row.anchor << " of " << row.items);

        EXPECT_EQ(threeColumns.pageStarts(row.anchor, row.items), row.expected);
    }
    // With no columns in total there is no page size to divide by, so no pages result.
    EXPECT_EQ(regionsOf({}).pageStarts(0, 10), std::vector<std::int64_t>{});
    EXPECT_EQ(regionsOf({0, 0}).pageStarts(0, 10), std::vector<std::int64_t>{});
    EXPECT_EQ(regionsOf({INT64_MAX, 1}).pageStarts(0, 10), std::vector<std::int64_t>{})
        << "a column count that does not fit";
    // After the page at 1, adding INT64_MAX would overflow; the loop has to end there although
    // items remain.
    EXPECT_EQ(regionsOf({INT64_MAX}).pageStarts(1, INT64_MAX),
              (std::vector<std::int64_t>{1 - INT64_MAX, 1}))
        << "the pages stop where the next start would not fit";
}

TEST(TaskListLayoutLogicTest, ItemsOfAPageByRegion) {
    const TaskListDividedColumnLayout layout21 = regionsOf({2, 1});

    // Page -2 covers -2 and -1 in the first region and 0 in the second. Slots without an item stay
    // as nullopt, so the result keeps one entry for each column.
    EXPECT_EQ(layout21.itemIndices(-2, 0, 10),
              (std::vector<std::optional<std::int64_t>>{std::nullopt, std::nullopt}));
    EXPECT_EQ(layout21.itemIndices(-2, 1, 10), (std::vector<std::optional<std::int64_t>>{0}));
    EXPECT_EQ(layout21.itemIndices(7, 0, 9), (std::vector<std::optional<std::int64_t>>{7, 8}));
    EXPECT_EQ(layout21.itemIndices(7, 1, 9),
              (std::vector<std::optional<std::int64_t>>{std::nullopt}));
    // An unknown region or a negative item count gives an empty vector, which differs from a
    // vector of empty slots.
    EXPECT_EQ(layout21.itemIndices(0, 2, 10), (std::vector<std::optional<std::int64_t>>{}));
    EXPECT_EQ(layout21.itemIndices(0, -1, 10), (std::vector<std::optional<std::int64_t>>{}));
    EXPECT_EQ(layout21.itemIndices(0, 0, -1), (std::vector<std::optional<std::int64_t>>{}));
    EXPECT_EQ(regionsOf({0, 1}).itemIndices(0, 0, 10),
              (std::vector<std::optional<std::int64_t>>{}));
    // The first slot equals the item count and is past the end; the index of the second would
    // overflow.
    EXPECT_EQ(layout21.itemIndices(INT64_MAX, 0, INT64_MAX),
              (std::vector<std::optional<std::int64_t>>{std::nullopt, std::nullopt}));

    // The arguments are item, then page start. Page 4 holds 4 and 5 in region 0 and 6 in region 1;
    // 7 belongs to the next page.
    EXPECT_EQ(layout21.regionIndex(4, 4), 0);
    EXPECT_EQ(layout21.regionIndex(5, 4), 0);
    EXPECT_EQ(layout21.regionIndex(6, 4), 1);
    EXPECT_EQ(layout21.regionIndex(7, 4), std::nullopt);
    EXPECT_EQ(layout21.regionIndex(3, 4), std::nullopt);
    // The distance from 1 to INT64_MIN does not fit in 64 bits.
    EXPECT_EQ(layout21.regionIndex(INT64_MIN, 1), std::nullopt);
}

TEST(TaskListLayoutLogicTest, KeyboardOverTheBottomEdge) {
    using TaskListLayoutLogic::keyboardObscuresBottom;

    // The arguments are window width and height, then the keyboard's left, right, top and bottom.
    // It must overlap the window sideways and reach across the bottom edge; merely touching a side
    // or starting at the edge does not count.
    EXPECT_TRUE(keyboardObscuresBottom(800, 600, 0, 800, 400, 600));
    EXPECT_TRUE(keyboardObscuresBottom(800, 600, -10, 10, 599, 700));
    EXPECT_FALSE(keyboardObscuresBottom(800, 600, 800, 1200, 400, 600)) << "right of the window";
    EXPECT_FALSE(keyboardObscuresBottom(800, 600, -400, 0, 400, 600)) << "left of the window";
    EXPECT_FALSE(keyboardObscuresBottom(800, 600, 0, 800, 300, 599)) << "ends above the edge";
    EXPECT_FALSE(keyboardObscuresBottom(800, 600, 0, 800, 600, 700)) << "starts at the edge";
}

}  // namespace
}  // namespace quorla::app_logic
