// How the widget lays out and labels its snapshot: the sizes with their columns, how many rows fit
// a height, and a task's due as a full and a short text with its overdue flag.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "AppLogic/TaskList/TranslateFunction.h"
#include "Domain/Core/RawValue.h"
#include "Domain/Time/Due.h"
#include "Domain/Time/SystemTimeZoneDatabase.h"
#include "Domain/Time/TimeZoneDatabase.h"

namespace quorla::app_logic {

enum class TaskWidgetSize { small, medium, large, extraLarge, rectangular, circular };

}  // namespace quorla::app_logic

template <>
struct quorla::domain::RawValues<quorla::app_logic::TaskWidgetSize> {
    using enum quorla::app_logic::TaskWidgetSize;
    static constexpr auto cases = std::to_array<RawValueCase<quorla::app_logic::TaskWidgetSize>>({
        {small, "small"},
        {medium, "medium"},
        {large, "large"},
        {extraLarge, "extraLarge"},
        {rectangular, "rectangular"},
        {circular, "circular"},
    });
};

namespace quorla::app_logic {

inline constexpr auto kAllTaskWidgetSizes = domain::allCases<TaskWidgetSize>();

// The task columns the content view lays out in a size: 1, 2, 2, 4, 1, 1.
[[nodiscard]] std::int64_t columns(TaskWidgetSize size);

// `isOverdue` when now is strictly later than the due.
struct WidgetTaskDueLabel {
    std::string text;
    bool isOverdue = false;

    bool operator==(const WidgetTaskDueLabel&) const = default;
};

}  // namespace quorla::app_logic

namespace quorla::app_logic::WidgetTaskPresentationLogic {

// Rows that fit, times the size's columns (small at most 4, circular none):
// floor((available − header + extra) ÷ (row + spacing)), where a rectangular widget has no header
// and one gap fewer than rows (extra = spacing). 0 for heights that are not finite, no room above
// the header, a negative header or spacing, a row height not above 0, or a count that would not fit
// 64 bits.
[[nodiscard]] std::int64_t capacity(TaskWidgetSize size, double availableHeight,
                                    double headerHeight, double rowHeight, double rowSpacing);

// The due as the task list's row says it of an open task (`TaskListTodayLogic::formatDue`:
// today's time, overdue, or the date with its weekday) in the device zone, never the due's own,
// with `translate` giving the list's texts. None for no due, a zone text that names no zone, or an
// instant the formatter cannot write.
[[nodiscard]] std::optional<WidgetTaskDueLabel> dueLabel(
    const domain::Due& due, double nowMilliseconds, std::string_view locale,
    std::string_view deviceTimeZone, const TranslateFunction& translate,
    const domain::TimeZoneDatabase& timeZones = domain::systemTimeZoneDatabase());

// The time ("jmm") for a due today, `tomorrowText()` for a due tomorrow (called only then), month
// and day ("Md") otherwise, all in the device zone. None as `dueLabel`, and for a now that is not
// finite.
[[nodiscard]] std::optional<WidgetTaskDueLabel> shortDueLabel(
    const domain::Due& due, double nowMilliseconds, std::string_view locale,
    std::string_view deviceTimeZone, const std::function<std::string()>& tomorrowText,
    const domain::TimeZoneDatabase& timeZones = domain::systemTimeZoneDatabase());

}  // namespace quorla::app_logic::WidgetTaskPresentationLogic
