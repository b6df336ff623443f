// The calendar functions of the task list's dues: an instant read as a local date and time in a
// zone, days added, a local reading turned back into an instant, and the text forms of a reading.
// They answer none instead of failing. Zone texts are read as the schedule's (so Today, its labels
// and the schedule agree); offsets come from the zone database.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "AppLogic/TaskDetail/TaskScheduleDateTimeLogic.h"
#include "AppLogic/TaskList/TaskListDueEnvironment.h"
#include "Domain/Time/SystemTimeZoneDatabase.h"
#include "Domain/Time/TimeZoneDatabase.h"

namespace quorla::app_logic {

// The Gregorian calendar of a zone text: TaskScheduleDateTimeLogic::calendar.
[[nodiscard]] std::optional<TaskScheduleZoneCalendar> dueCalendar(
    std::string_view timeZone,
    const domain::TimeZoneDatabase& database = domain::systemTimeZoneDatabase());

// The first second, since 1970, at which the zone shows a later date than at `seconds` (floored to
// a whole second): the next local midnight, whatever the day's length. None for a time that is not
// finite, a zone text that names no zone, or a next day the calendar cannot reach.
[[nodiscard]] std::optional<double> dueStartOfNextDay(
    double seconds, std::string_view timeZone,
    const domain::TimeZoneDatabase& database = domain::systemTimeZoneDatabase());

// The local year, month, day, hour and minute at `milliseconds` since 1970 in the zone. None for a
// time that is not finite or beyond ±8.64e15 ms, or a zone without calendar. Years before 1 are
// counted astronomically (0 is 1 BC).
[[nodiscard]] std::optional<DueLocalDateTime> dueLocalDateTime(
    double milliseconds, std::string_view timeZone,
    const domain::TimeZoneDatabase& database = domain::systemTimeZoneDatabase());

// `days` calendar days after `reading`, computed in UTC so no daylight-saving change shifts the
// time of day; none when a step leaves the range.
[[nodiscard]] std::optional<DueLocalDateTime> dueAddingDays(std::int64_t days,
                                                            const DueLocalDateTime& reading);

// The reading as a UTC date and time (second 0) in milliseconds; fields out of range are
// normalised (month 13 is January of the next year, minute 75 is 15 past the next hour). None
// beyond ±8.64e15 ms.
[[nodiscard]] std::optional<double> dueUTCMilliseconds(const DueLocalDateTime& reading);

// The instant whose reading in the zone is exactly `reading`, found in at most four correction
// passes from the reading taken as UTC. None for a time a daylight-saving change skips; for a
// repeated hour the instant the corrections reach.
[[nodiscard]] std::optional<double> dueInstantMilliseconds(
    const DueLocalDateTime& reading, std::string_view timeZone,
    const domain::TimeZoneDatabase& database = domain::systemTimeZoneDatabase());

// True when both readings fall in one year; two missing readings count as the same year, one
// missing reading as another.
[[nodiscard]] bool sameDueYear(const std::optional<DueLocalDateTime>& a,
                               const std::optional<DueLocalDateTime>& b);

// True when both readings are on the same year, month and day.
[[nodiscard]] bool sameDueDate(const DueLocalDateTime& a, const DueLocalDateTime& b);

// "2025-03-07" with the year unpadded (999-01-01); "09:05".
[[nodiscard]] std::string dueDateString(const DueLocalDateTime& reading);
[[nodiscard]] std::string dueTimeString(const DueLocalDateTime& reading);

}  // namespace quorla::app_logic
