// Day numbering of the proleptic Gregorian calendar and the conversions between local dates,
// wall-clock times and instants in a zone that recurrence is computed with. Everything is in
// doubles with division rounded down, so every caller gets the same answer near the bounds.
#pragma once

#include <optional>
#include <string_view>

#include "Domain/Recurrence/RecurrenceLocalDate.h"
#include "Domain/Recurrence/RecurrenceLocalTime.h"
#include "Domain/Time/SystemTimeZoneDatabase.h"
#include "Domain/Time/TimeZoneDatabase.h"

namespace quorla::domain::ZonedCalendarLogic {

inline constexpr double kSecondsPerDay = 86400;

// Seconds from 1970-01-01 to the midnight starting `date`, counted as if the wall clock were UTC.
[[nodiscard]] double localDateStartSeconds(const RecurrenceLocalDate& date);

// The date containing second `seconds` counted from 1970-01-01 (1969-12-31 for -1).
[[nodiscard]] RecurrenceLocalDate civilDateFromSeconds(double seconds);

// The date `zone` shows at `milliseconds` since 1970. None beyond ±8.64e15 ms, or when the zone
// string is neither a fixed offset nor resolvable.
[[nodiscard]] std::optional<RecurrenceLocalDate> localDateOfInstant(
    std::string_view zone, double milliseconds,
    const TimeZoneDatabase& database = systemTimeZoneDatabase());

// `date` moved by a whole number of days; none when the result leaves the years 1...9999.
[[nodiscard]] std::optional<RecurrenceLocalDate> addLocalDays(const RecurrenceLocalDate& date,
                                                              double days);

// 0 for Monday ... 6 for Sunday.
[[nodiscard]] double isoWeekdayIndex(const RecurrenceLocalDate& date);

// The Monday of the ISO week holding `date`; none before 0001-01-01.
[[nodiscard]] std::optional<RecurrenceLocalDate> mondayOfIsoWeek(const RecurrenceLocalDate& date);

// The instant in seconds at which `zone` shows `date` at `time`. A repeated time gives its first
// occurrence; a skipped time moves forward by the length of the skip (02:30 in a 02:00→03:00
// change gives 03:30) if that stays on the date and within 3 hours; otherwise none.
[[nodiscard]] std::optional<double> resolveLocalDateTime(
    std::string_view zone, const RecurrenceLocalDate& date, const RecurrenceLocalTime& time,
    const TimeZoneDatabase& database = systemTimeZoneDatabase());

}  // namespace quorla::domain::ZonedCalendarLogic
