// When a widget's timeline is to be refreshed: at the next local midnight.
#pragma once

#include <optional>
#include <string_view>

#include "Domain/Time/SystemTimeZoneDatabase.h"
#include "Domain/Time/TimeZoneDatabase.h"

namespace quorla::app_logic::WidgetTimelineLogic {

// The start of the day after the one that holds `afterSeconds` (seconds since 1970) in the zone,
// in seconds since 1970, whatever the day's length. None for a zone text that names no zone, a time
// that is not finite, or a next day beyond the calendar's range.
[[nodiscard]] std::optional<double> nextRefresh(
    double afterSeconds, std::string_view timeZone,
    const domain::TimeZoneDatabase& timeZones = domain::systemTimeZoneDatabase());

}  // namespace quorla::app_logic::WidgetTimelineLogic
