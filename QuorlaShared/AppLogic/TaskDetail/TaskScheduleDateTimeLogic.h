// The calendar a schedule's time-zone text is read in, and the day boundaries taken in it.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "Domain/Time/SystemTimeZoneDatabase.h"
#include "Domain/Time/TimeZoneDatabase.h"

namespace quorla::app_logic {

// A zone of the database with no extra offset, or, for a fixed offset from UTC, UTC with that
// offset as the extra: a caller adds it to an instant before reading it in the calendar and
// subtracts it from an instant the calendar gives back.
struct TaskScheduleZoneCalendar {
    domain::ResolvedTimeZone zone;
    std::int32_t extraOffsetSeconds = 0;

    bool operator==(const TaskScheduleZoneCalendar&) const = default;
};

namespace TaskScheduleDateTimeLogic {

// The calendar of a zone text as domain::resolveTimeZone reads it (fixed offsets, UTC/GMT aliases,
// database names in any letter case); none when the text names no zone.
[[nodiscard]] std::optional<TaskScheduleZoneCalendar> calendar(
    std::string_view timeZone,
    const domain::TimeZoneDatabase& database = domain::systemTimeZoneDatabase());

// The first whole second at which the calendar's zone shows a later date than at `seconds`: the
// next local midnight, or the first instant that exists when that midnight (or the whole next
// date) is skipped. The extra offset is the caller's. None when the zone gives no offset or the
// next date lies beyond the year 9999.
[[nodiscard]] std::optional<double> startOfNextDay(
    const TaskScheduleZoneCalendar& calendar, double seconds,
    const domain::TimeZoneDatabase& database = domain::systemTimeZoneDatabase());

}  // namespace TaskScheduleDateTimeLogic
}  // namespace quorla::app_logic
