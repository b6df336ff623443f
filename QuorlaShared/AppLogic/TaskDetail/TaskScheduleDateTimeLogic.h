// The date-time rules of the task detail's schedule: resolving a time-zone text, an instant as a
// wall-clock date and time in a zone and back, the fixed text forms of dates ("2025-03-07") and
// times ("09:30"), and the day boundaries of a zone's calendar. Civil dates are computed in
// doubles on the proleptic Gregorian calendar.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "AppLogic/TaskDetail/TaskScheduleFormFields.h"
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

// A resolved zone text: a fixed offset east of UTC, or a zone of the database with its rules.
using Zone = domain::ResolvedTimeZone;

// A wall-clock date and time: month 1-12, day 1-31, hour 0-23, minute 0-59.
struct LocalDateTime {
    std::int64_t year = 1970;
    std::int64_t month = 1;
    std::int64_t day = 1;
    std::int64_t hour = 0;
    std::int64_t minute = 0;

    bool operator==(const LocalDateTime&) const = default;
};

// A time of day as parseTime reads it.
struct TimeOfDay {
    std::int64_t hour = 0;
    std::int64_t minute = 0;

    bool operator==(const TimeOfDay&) const = default;
};

// The zone of a text, as domain::resolveTimeZone reads it: a "+05:30", "+0530", "-08" or U+2212
// offset (hours to 23, minutes to 59), an exact database name, "UTC"/"GMT" (also "GMT+0" and
// "GMT-0") as offset 0, a database name in another letter case or respelled part by part.
[[nodiscard]] std::optional<Zone> zone(
    std::string_view timeZone,
    const domain::TimeZoneDatabase& database = domain::systemTimeZoneDatabase());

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

// The wall clock of `timeZone` at `milliseconds` since 1970 (truncated toward zero to whole
// milliseconds). None beyond ±8.64e15 ms, for a time that is not finite or a zone text that names
// no zone. A year of 0 or less reads as 1 − year.
[[nodiscard]] std::optional<LocalDateTime> localDateTime(
    double milliseconds, std::string_view timeZone,
    const domain::TimeZoneDatabase& database = domain::systemTimeZoneDatabase());

// The instant at which `timeZone` shows `local`: the local reading taken as UTC, corrected at most
// four times by the zone's offsets. None for a wall-clock time that a daylight-saving change skips
// (or one out of range); a repeated time gets the instant the corrections settle on.
[[nodiscard]] std::optional<double> milliseconds(
    const LocalDateTime& local, std::string_view timeZone,
    const domain::TimeZoneDatabase& database = domain::systemTimeZoneDatabase());

// `local` read as if it were UTC, in milliseconds; none beyond ±8.64e12 seconds.
[[nodiscard]] std::optional<double> utcMilliseconds(const LocalDateTime& local);

// Seconds since 1970 of 00:00 UTC of the day; months and days out of range count on linearly.
[[nodiscard]] double utcDayStartSeconds(std::int64_t year, std::int64_t month, std::int64_t day);

// The day holding second `secondsSince1970` (1969-12-31 for -1); none when that is not finite or
// beyond ±8.64e15 seconds.
[[nodiscard]] std::optional<TaskScheduleDay> civilDate(double secondsSince1970);

// The ISO weekday (Monday 1 to Sunday 7) of the reading's date on the Gregorian calendar.
[[nodiscard]] std::int64_t isoWeekday(const LocalDateTime& local);

// "%04d-%02d-%02d" of the reading's date, "%02d:%02d" of its time of day.
[[nodiscard]] std::string dateString(const LocalDateTime& local);
[[nodiscard]] std::string timeString(const LocalDateTime& local);

// A real Gregorian day written as four ASCII digits, "-", two digits, "-", two digits and nothing
// else; any year is accepted here, 0000 included.
[[nodiscard]] std::optional<TaskScheduleDay> parseDate(std::string_view text);

// Two ASCII digits, ":" and two digits, hour to 23 and minute to 59; "9:30" is refused.
[[nodiscard]] std::optional<TimeOfDay> parseTime(std::string_view text);

}  // namespace TaskScheduleDateTimeLogic
}  // namespace quorla::app_logic
