// Which open tasks belong to the Today view, in which order, and where the local day ends.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "Domain/Task/Task.h"
#include "Domain/Time/SystemTimeZoneDatabase.h"
#include "Domain/Time/TimeZoneDatabase.h"

namespace quorla::app_logic::TaskListTodayLogic {

// An instant as the Today rules count it: seconds × 1000 + nanoseconds / 1000000, in doubles.
[[nodiscard]] double milliseconds(const domain::Instant& instant);

// The first whole minute, in seconds since 1970, at which `deviceTimeZone` shows the date after the
// one it shows at `nowMilliseconds`; a day of 23 or 25 hours ends at its real midnight. None for a
// time that is not finite or a zone text that names no zone.
[[nodiscard]] std::optional<double> endOfDay(
    double nowMilliseconds, std::string_view deviceTimeZone,
    const domain::TimeZoneDatabase& database = domain::systemTimeZoneDatabase());

// The open tasks due strictly before the end of today (overdue ones included), and the open
// recurring tasks without due that appeared before it; none at all without an end of today.
// Ordered pinned first (latest pin first), then with a due before without, dues ascending; ties
// keep the input order.
[[nodiscard]] std::vector<domain::Task> tasks(
    std::vector<domain::Task> tasks, double nowMilliseconds, std::string_view deviceTimeZone,
    const domain::TimeZoneDatabase& database = domain::systemTimeZoneDatabase());

}  // namespace quorla::app_logic::TaskListTodayLogic
