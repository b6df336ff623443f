// The geometry of the task list screen: how many list columns fit and how wide they are, the two
// regions around a divider, how a paged layout's items map to pages and regions, and whether the
// keyboard covers the window's bottom edge. Widths are in points. Broken preconditions (the
// screen's own constants) give harmless results instead of stopping the application.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

namespace quorla::app_logic {

struct TaskListColumnLayout {
    std::int64_t visibleColumnCount = 1;
    double columnWidth = 0;

    [[nodiscard]] bool usesColumns() const { return visibleColumnCount > 1; }

    bool operator==(const TaskListColumnLayout&) const = default;
};

// One region of a divided layout: its left edge, its width and its columns.
struct TaskListColumnRegion {
    double minX = 0;
    double width = 0;
    TaskListColumnLayout columns;

    bool operator==(const TaskListColumnRegion&) const = default;
};

// Regions from left to right, paged together: a page shows one item in each column of every
// region.
struct TaskListDividedColumnLayout {
    std::vector<TaskListColumnRegion> regions;
    double spacing = 0;

    // The columns of all regions together; none when the sum does not fit.
    [[nodiscard]] std::optional<std::int64_t> visibleColumnCount() const;

    // The first item of each page, so that the anchor item (a negative one counts as 0) begins a
    // page; the first page may start before item 0. Empty without items, without columns, or when
    // the column count does not fit.
    [[nodiscard]] std::vector<std::int64_t> pageStarts(std::int64_t anchoredAt,
                                                       std::int64_t itemCount) const;

    // The region showing item `itemIndex` on the page starting at `pageStart`; none when the item
    // is not on that page.
    [[nodiscard]] std::optional<std::int64_t> regionIndex(std::int64_t itemIndex,
                                                          std::int64_t pageStart) const;

    // One slot per column of region `regionIndex`: the item it shows on the page, or none where the
    // page runs before item 0 or past the last item. Empty for a region that does not exist or a
    // negative count.
    [[nodiscard]] std::vector<std::optional<std::int64_t>> itemIndices(
        std::int64_t pageStart, std::int64_t regionIndex, std::int64_t itemCount) const;

    bool operator==(const TaskListDividedColumnLayout&) const = default;
};

namespace TaskListLayoutLogic {

// As many columns of at least `minimumWidth` with `spacing` between them as fit (at least one),
// sharing the width. A negative or NaN width counts as 0. One column of width 0 when the minimum
// is not positive, the spacing negative or not finite, the width infinite, or the count does not
// fit.
[[nodiscard]] TaskListColumnLayout columns(double availableWidth, double minimumWidth,
                                           double spacing);

// A left region up to the divider at `divisionMinX` and a right one after it (a negative or NaN
// divider width counts as 0), each with its own columns. None for a divider at or left of 0, a
// right region without width, or what `columns` counts as broken.
[[nodiscard]] std::optional<TaskListDividedColumnLayout> dividedColumns(double availableWidth,
                                                                        double divisionMinX,
                                                                        double divisionWidth,
                                                                        double minimumWidth,
                                                                        double spacing);

// True when the keyboard frame overlaps the window horizontally and spans its bottom edge.
[[nodiscard]] bool keyboardObscuresBottom(double windowWidth, double windowHeight,
                                          double keyboardMinX, double keyboardMaxX,
                                          double keyboardMinY, double keyboardMaxY);

}  // namespace TaskListLayoutLogic
}  // namespace quorla::app_logic
