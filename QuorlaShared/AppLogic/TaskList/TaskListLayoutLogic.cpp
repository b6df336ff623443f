/*
 * Turns widths into column counts and maps paged items onto those columns. `dividedColumns` sizes
 * the region on each side of a divider with `columns`, and the layout's methods then work from the
 * column counts alone, adding them in region order. The values `pageStarts` gives are what
 * `regionIndex` and `itemIndices` take as a page start, including a negative first one. Sums and
 * casts are checked for range, because signed overflow is undefined. The keyboard test stands
 * apart.
 */
#include "AppLogic/TaskList/TaskListLayoutLogic.h"

#include <cmath>
#include <limits>

namespace quorla::app_logic {
namespace {

// 2^63 as a double, the first count that does not fit.
constexpr double kFirstUnrepresentableCount = 9223372036854775808.0;

// NaN fails both comparisons. Infinity passes `spacing >= 0`, hence the extra finite test.
bool validColumnRules(double minimumWidth, double spacing) {
    return minimumWidth > 0 && spacing >= 0 && std::isfinite(spacing);
}

std::optional<std::int64_t> checkedColumnSum(std::int64_t a, std::int64_t b) {
    std::int64_t sum = 0;
    if (__builtin_add_overflow(a, b, &sum)) {
        return std::nullopt;
    }
    return sum;
}

}  // namespace

std::optional<std::int64_t> TaskListDividedColumnLayout::visibleColumnCount() const {
    std::int64_t total = 0;
    for (const TaskListColumnRegion& region : regions) {
        const auto sum = checkedColumnSum(total, region.columns.visibleColumnCount);
        if (!sum) {
            return std::nullopt;
        }
        total = *sum;
    }
    return total;
}

std::vector<std::int64_t> TaskListDividedColumnLayout::pageStarts(std::int64_t anchoredAt,
                                                                  std::int64_t itemCount) const {
    const auto total = visibleColumnCount();
    if (itemCount <= 0 || regions.empty() || !total || *total <= 0) {
        return {};
    }
    // The anchor's column within a page fixes where the first page starts. With 3 columns and
    // anchor 7 the remainder is 1, so pages start at -2, 1, 4 and 7 for 8 items. A remainder of 0
    // starts at item 0.
    const std::int64_t anchor = std::max<std::int64_t>(anchoredAt, 0) % *total;
    std::vector<std::int64_t> starts;
    for (std::int64_t start = anchor == 0 ? 0 : anchor - *total; start < itemCount;) {
        starts.push_back(start);
        const auto next = checkedColumnSum(start, *total);
        if (!next) {
            break;
        }
        start = *next;
    }
    return starts;
}

std::optional<std::int64_t> TaskListDividedColumnLayout::regionIndex(std::int64_t itemIndex,
                                                                     std::int64_t pageStart) const {
    std::int64_t position = 0;
    const auto total = visibleColumnCount();
    if (__builtin_sub_overflow(itemIndex, pageStart, &position) || !total || position < 0 ||
        position >= *total) {
        return std::nullopt;
    }
    std::int64_t columnsSoFar = 0;
    for (std::size_t index = 0; index < regions.size(); ++index) {
        // Cannot overflow: `visibleColumnCount` already checked the same partial sums in the same
        // order. With regions of 2 and 3 columns, position 3 fails 3 < 2 and passes 3 < 5, so it
        // belongs to region 1.
        columnsSoFar += regions[index].columns.visibleColumnCount;
        if (position < columnsSoFar) {
            return static_cast<std::int64_t>(index);
        }
    }
    return std::nullopt;
}

std::vector<std::optional<std::int64_t>> TaskListDividedColumnLayout::itemIndices(
    std::int64_t pageStart, std::int64_t regionIndex, std::int64_t itemCount) const {
    // The total is tested only for fitting; that lets the offsets below be added without checks.
    if (regionIndex < 0 || regionIndex >= static_cast<std::int64_t>(regions.size()) ||
        itemCount < 0 || !visibleColumnCount()) {
        return {};
    }
    std::int64_t offset = 0;
    for (std::int64_t index = 0; index < regionIndex; ++index) {
        offset += regions[static_cast<std::size_t>(index)].columns.visibleColumnCount;
    }
    std::vector<std::optional<std::int64_t>> slots;
    const std::int64_t columns =
        regions[static_cast<std::size_t>(regionIndex)].columns.visibleColumnCount;
    for (std::int64_t column = 0; column < columns; ++column) {
        std::int64_t item = 0;
        // With regions of 2 and 3 columns, page start -2 and 2 items, region 0 gives two empty
        // slots and region 1 gives items 0, 1 and an empty slot.
        const bool fits = !__builtin_add_overflow(pageStart, offset + column, &item);
        slots.push_back(fits && item >= 0 && item < itemCount ? std::optional(item) : std::nullopt);
    }
    return slots;
}

namespace TaskListLayoutLogic {

TaskListColumnLayout columns(double availableWidth, double minimumWidth, double spacing) {
    if (!validColumnRules(minimumWidth, spacing) ||
        availableWidth == std::numeric_limits<double>::infinity()) {
        return {};
    }
    const double width = availableWidth >= 0 ? availableWidth : 0;
    // n columns need n minimum widths and n - 1 gaps, so adding one spacing to the width makes a
    // plain division. Width 1000, minimum 300 and spacing 20 give 1020 / 320, so 3 columns of
    // (1000 - 40) / 3 = 320.
    const double fitting = std::floor((width + spacing) / (minimumWidth + spacing));
    // Negated so that NaN, from infinity divided by infinity, is refused too; the cast below is
    // undefined for either.
    if (!(fitting < kFirstUnrepresentableCount)) {
        return {};
    }
    // A width below the minimum still gets one column, which is then narrower than the minimum.
    const std::int64_t count = fitting >= 2 ? static_cast<std::int64_t>(fitting) : 1;
    const double columnWidth =
        (width - spacing * static_cast<double>(count - 1)) / static_cast<double>(count);
    return {.visibleColumnCount = count, .columnWidth = columnWidth < 0 ? 0 : columnWidth};
}

std::optional<TaskListDividedColumnLayout> dividedColumns(double availableWidth,
                                                          double divisionMinX, double divisionWidth,
                                                          double minimumWidth, double spacing) {
    if (!validColumnRules(minimumWidth, spacing) || !(divisionMinX > 0)) {
        return std::nullopt;
    }
    const double secondStart = divisionWidth >= 0 ? divisionMinX + divisionWidth : divisionMinX;
    // The negated comparison also refuses a NaN width and an infinite divider position or width.
    if (!(availableWidth > secondStart) ||
        availableWidth == std::numeric_limits<double>::infinity()) {
        return std::nullopt;
    }
    const double secondWidth = availableWidth - secondStart;
    return TaskListDividedColumnLayout{
        .regions = {{.minX = 0,
                     .width = divisionMinX,
                     .columns = columns(divisionMinX, minimumWidth, spacing)},
                    {.minX = secondStart,
                     .width = secondWidth,
                     .columns = columns(secondWidth, minimumWidth, spacing)}},
        .spacing = spacing};
}

// The window spans from 0 to its width and height in the keyboard's coordinates. In a window 800
// high, a keyboard from 500 to 800 counts; one floating from 400 to 700 does not, nor does one
// starting at 800.
bool keyboardObscuresBottom(double windowWidth, double windowHeight, double keyboardMinX,
                            double keyboardMaxX, double keyboardMinY, double keyboardMaxY) {
    return keyboardMaxX > 0 && keyboardMinX < windowWidth && windowHeight > keyboardMinY &&
           keyboardMaxY >= windowHeight;
}

}  // namespace TaskListLayoutLogic
}  // namespace quorla::app_logic
