/*
 * Works out how many tasks fit a widget and how a due reads in it. Capacity is a row count from
 * the heights multiplied by the size's columns. Both due labels first pass the same gate, a
 * scheduled due and a device zone that resolves, and use the same strict test for overdue; they
 * differ in where the text comes from.
 */
#include "AppLogic/Widget/WidgetTaskPresentationLogic.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "AppLogic/TaskList/DueCalendar.h"
#include "AppLogic/TaskList/DueDateFormatter.h"
#include "AppLogic/TaskList/TaskListTodayLogic.h"

namespace quorla::app_logic {

std::int64_t columns(TaskWidgetSize size) {
    switch (size) {
        case TaskWidgetSize::medium:
        case TaskWidgetSize::large:
            return 2;
        case TaskWidgetSize::extraLarge:
            return 4;
        case TaskWidgetSize::small:
        case TaskWidgetSize::rectangular:
        case TaskWidgetSize::circular:
            return 1;
    }
    // Reached only by a value outside the enumerators; one column keeps the division in `capacity`
    // valid.
    return 1;
}

}  // namespace quorla::app_logic

namespace quorla::app_logic::WidgetTaskPresentationLogic {
namespace {

constexpr std::int64_t kMostSmallWidgetRows = 4;
constexpr std::string_view kTimeTemplate = "jmm";
constexpr std::string_view kDateTemplate = "Md";

std::optional<WidgetTaskDueLabel> labelWith(double dueMilliseconds, double nowMilliseconds,
                                            std::string_view locale,
                                            std::string_view deviceTimeZone,
                                            std::string_view dateTemplate,
                                            const domain::TimeZoneDatabase& timeZones) {
    auto text = makeDueDateFormatter(locale, deviceTimeZone, dateTemplate, timeZones)
                    .string(dueMilliseconds);
    if (!text) {
        return std::nullopt;
    }
    // Strict, so a due at exactly now is not yet overdue.
    return WidgetTaskDueLabel{.text = std::move(*text),
                              .isOverdue = nowMilliseconds > dueMilliseconds};
}

// The due's instant when it is scheduled and the device zone names a zone.
std::optional<double> dueInDeviceZone(const domain::Due& due, std::string_view deviceTimeZone,
                                      const domain::TimeZoneDatabase& timeZones) {
    const auto* scheduled = std::get_if<domain::ScheduledDue>(&due);
    // The calendar is built just to test the zone; the returned instant does not depend on it.
    if (scheduled == nullptr || !dueCalendar(deviceTimeZone, timeZones)) {
        return std::nullopt;
    }
    return TaskListTodayLogic::milliseconds(scheduled->at);
}

}  // namespace

std::int64_t capacity(TaskWidgetSize size, double availableHeight, double headerHeight,
                      double rowHeight, double rowSpacing) {
    const bool rectangular = size == TaskWidgetSize::rectangular;
    // A rectangular widget ignores `headerHeight`, so even a value that is not finite does no harm
    // there.
    const double header = rectangular ? 0 : headerHeight;
    // These tests also keep the divisor below above zero: the row height must be positive and the
    // spacing at least zero.
    if (size == TaskWidgetSize::circular || !std::isfinite(availableHeight) ||
        !std::isfinite(header) || !std::isfinite(rowHeight) || !std::isfinite(rowSpacing) ||
        !(availableHeight > header) || header < 0 || !(rowHeight > 0) || rowSpacing < 0) {
        return 0;
    }
    // The last row needs no gap after it. With height 58, rows of 18 and spacing 2, (58 + 2) / 20
    // gives 3 rows, where 58 / 20 would give 2. Other sizes count a gap for every row: height 150,
    // header 30, rows of 28 and spacing 2 give 4 rows, so 8 tasks in a medium widget.
    const double extra = rectangular ? rowSpacing : 0;
    const double rows = std::floor((availableHeight - header + extra) / (rowHeight + rowSpacing));
    const auto columnCount = columns(size);
    // Checked before multiplying, so the product fits 64 bits.
    if (!std::isfinite(rows) ||
        !(rows < static_cast<double>(std::numeric_limits<std::int64_t>::max()) /
                     static_cast<double>(columnCount))) {
        return 0;
    }
    const std::int64_t fitting = static_cast<std::int64_t>(rows) * columnCount;
    // The cap applies after the multiplication: a small widget with room for 6 shows 4.
    return size == TaskWidgetSize::small ? std::min(fitting, kMostSmallWidgetRows) : fitting;
}

std::optional<WidgetTaskDueLabel> dueLabel(const domain::Due& due, double nowMilliseconds,
                                           std::string_view locale, std::string_view deviceTimeZone,
                                           const TranslateFunction& translate,
                                           const domain::TimeZoneDatabase& timeZones) {
    const auto dueMilliseconds = dueInDeviceZone(due, deviceTimeZone, timeZones);
    if (!dueMilliseconds) {
        return std::nullopt;
    }
    // The widget lists open tasks only.
    auto label = TaskListTodayLogic::formatDue(due, false,
                                               {.deviceTimeZone = std::string(deviceTimeZone),
                                                .locale = std::string(locale),
                                                .nowMilliseconds = nowMilliseconds},
                                               translate, timeZones);
    // The formatter can fail even for a due that passed the gate, and then there is no label at
    // all.
    if (!label) {
        return std::nullopt;
    }
    // The text is taken from the task list's formatter, but the flag is computed here, by the same
    // comparison as in the short label.
    return WidgetTaskDueLabel{.text = std::move(label->text),
                              .isOverdue = nowMilliseconds > *dueMilliseconds};
}

std::optional<WidgetTaskDueLabel> shortDueLabel(const domain::Due& due, double nowMilliseconds,
                                                std::string_view locale,
                                                std::string_view deviceTimeZone,
                                                const std::function<std::string()>& tomorrowText,
                                                const domain::TimeZoneDatabase& timeZones) {
    const auto dueMilliseconds = dueInDeviceZone(due, deviceTimeZone, timeZones);
    if (!std::isfinite(nowMilliseconds) || !dueMilliseconds) {
        return std::nullopt;
    }
    // Days are compared as local dates, not as a distance in hours: at 23:30 a due at 00:15 is
    // tomorrow's, though it is 45 minutes away.
    const auto today = dueLocalDateTime(nowMilliseconds, deviceTimeZone, timeZones);
    const auto dueDay = dueLocalDateTime(*dueMilliseconds, deviceTimeZone, timeZones);
    if (today && dueDay && sameDueDate(*today, *dueDay)) {
        // A due earlier today still shows its time, with the overdue flag set.
        return labelWith(*dueMilliseconds, nowMilliseconds, locale, deviceTimeZone, kTimeTemplate,
                         timeZones);
    }
    // Steps on from today's local date instead of adding 24 hours to now, which could miss the day
    // when the clocks change.
    const auto tomorrow = today ? dueAddingDays(1, *today) : std::nullopt;
    if (tomorrow && dueDay && sameDueDate(*tomorrow, *dueDay)) {
        return WidgetTaskDueLabel{.text = tomorrowText(),
                                  .isOverdue = nowMilliseconds > *dueMilliseconds};
    }
    // Takes the remaining cases: past days, days after tomorrow, and instants whose local date
    // could not be worked out.
    return labelWith(*dueMilliseconds, nowMilliseconds, locale, deviceTimeZone, kDateTemplate,
                     timeZones);
}

}  // namespace quorla::app_logic::WidgetTaskPresentationLogic
