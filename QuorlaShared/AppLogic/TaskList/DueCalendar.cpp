/*
 * Converts between instants and local date-time readings for the task list. An instant becomes a
 * reading by adding the zone's offset and splitting the local seconds into date and time. The
 * opposite direction has no direct formula, so it guesses an instant and corrects it by reading it
 * back through the forward conversion. Day arithmetic goes through the UTC form of a reading and
 * needs no zone.
 */
#include "AppLogic/TaskList/DueCalendar.h"

#include <cmath>
#include <cstdio>

#include "AppLogic/TaskDetail/WallClockInstantSearch.h"
#include "Domain/Time/ZonedCalendarLogic.h"

namespace quorla::app_logic {
namespace {

// The bound on either side of 1970, equal to 100,000,000 days of 86,400,000 ms.
constexpr double kLargestDueMilliseconds = 8.64e15;
constexpr double kDueDayMilliseconds = 86400000;

// The finite test also turns away NaN and infinities before any value is converted to an integer.
bool withinDueRange(double milliseconds) {
    return std::isfinite(milliseconds) && std::abs(milliseconds) <= kLargestDueMilliseconds;
}

// The reading of a wall clock that shows `localSeconds` since 1970 (within the due range).
DueLocalDateTime readingOfLocalSeconds(double localSeconds) {
    const domain::RecurrenceLocalDate date =
        domain::ZonedCalendarLogic::civilDateFromSeconds(localSeconds);
    // Rounding down rather than towards zero keeps times before 1970 on the right day. For -60
    // seconds the day starts at -86400, which leaves 86340 seconds, or 1439 minutes: 23:59 on
    // 1969-12-31.
    const double dayStart = std::floor(localSeconds / domain::ZonedCalendarLogic::kSecondsPerDay) *
                            domain::ZonedCalendarLogic::kSecondsPerDay;
    const auto minutes = static_cast<std::int64_t>(std::floor((localSeconds - dayStart) / 60));
    return DueLocalDateTime{.year = static_cast<std::int64_t>(date.year),
                            .month = static_cast<std::int64_t>(date.month),
                            .day = static_cast<std::int64_t>(date.day),
                            .hour = minutes / 60,
                            .minute = minutes % 60};
}

}  // namespace

std::optional<TaskScheduleZoneCalendar> dueCalendar(std::string_view timeZone,
                                                    const domain::TimeZoneDatabase& database) {
    return TaskScheduleDateTimeLogic::calendar(timeZone, database);
}

std::optional<double> dueStartOfNextDay(double seconds, std::string_view timeZone,
                                        const domain::TimeZoneDatabase& database) {
    if (!std::isfinite(seconds)) {
        return std::nullopt;
    }
    const auto calendar = dueCalendar(timeZone, database);
    if (!calendar) {
        return std::nullopt;
    }
    // The calendar reads a fixed-offset zone as UTC shifted by its extra offset.
    const double extra = calendar->extraOffsetSeconds;
    // The shift is added before the search and taken off the result. With an extra offset of 7200
    // on a zone read as UTC, 82800 becomes 90000, the next midnight is 172800, and 165600 is
    // returned, which is 22:00 UTC and midnight local time.
    const auto start =
        TaskScheduleDateTimeLogic::startOfNextDay(*calendar, std::floor(seconds) + extra, database);
    if (!start) {
        return std::nullopt;
    }
    return *start - extra;
}

std::optional<DueLocalDateTime> dueLocalDateTime(double milliseconds, std::string_view timeZone,
                                                 const domain::TimeZoneDatabase& database) {
    if (!withinDueRange(milliseconds)) {
        return std::nullopt;
    }
    const auto calendar = dueCalendar(timeZone, database);
    if (!calendar) {
        return std::nullopt;
    }
    // The extra offset is part of the seconds from here on, so adding the database's offset below
    // completes the local time without counting it twice.
    const double seconds = milliseconds / 1000 + calendar->extraOffsetSeconds;
    const auto offset = database.offsetSeconds(calendar->zone, seconds);
    if (!offset) {
        return std::nullopt;
    }
    return readingOfLocalSeconds(seconds + *offset);
}

// Negative days go back. Month ends carry by themselves: one day after 31 January is 1 February.
// Even 0 days returns out-of-range fields normalised.
std::optional<DueLocalDateTime> dueAddingDays(std::int64_t days, const DueLocalDateTime& reading) {
    const auto start = dueUTCMilliseconds(reading);
    if (!start) {
        return std::nullopt;
    }
    const double moved = *start + static_cast<double>(days) * kDueDayMilliseconds;
    if (!withinDueRange(moved)) {
        return std::nullopt;
    }
    return readingOfLocalSeconds(moved / 1000);
}

std::optional<double> dueUTCMilliseconds(const DueLocalDateTime& reading) {
    // Months carry into years first; days, hours and minutes then count on linearly.
    const double monthIndex = static_cast<double>(reading.month) - 1;
    // Rounding down makes months below 1 carry backwards. Month 14 has index 13, carry 1, and
    // becomes month 2 of the next year; month 0 has index -1, carry -1, and becomes month 12 of
    // the year before.
    const double yearCarry = std::floor(monthIndex / 12);
    const double dayStart =
        domain::ZonedCalendarLogic::localDateStartSeconds(domain::RecurrenceLocalDate{
            1, monthIndex - 12 * yearCarry + 1, static_cast<double>(reading.year) + yearCarry});
    // The day start above is that of the month's first day, so day 32 of January adds 31 days and
    // lands on 1 February. The sum is done in doubles, so large fields end at the range check
    // instead of overflowing an integer.
    const double seconds =
        dayStart +
        (static_cast<double>(reading.day) - 1) * domain::ZonedCalendarLogic::kSecondsPerDay +
        static_cast<double>(reading.hour) * 3600 + static_cast<double>(reading.minute) * 60;
    const double milliseconds = seconds * 1000;
    if (!withinDueRange(milliseconds)) {
        return std::nullopt;
    }
    return milliseconds;
}

std::optional<double> dueInstantMilliseconds(const DueLocalDateTime& reading,
                                             std::string_view timeZone,
                                             const domain::TimeZoneDatabase& database) {
    // For 09:30 in a zone two hours ahead, the first guess of 09:30 UTC reads back as 11:30, so it
    // moves to 07:30 UTC, which reads back as 09:30. Unlike dueUTCMilliseconds, this gives none
    // for out-of-range fields such as minute 75, because a read-back is normalised and never
    // equals them.
    return wallClockInstant(
        reading, [&](double guess) { return dueLocalDateTime(guess, timeZone, database); },
        [](const DueLocalDateTime& local) { return dueUTCMilliseconds(local); });
}

bool sameDueYear(const std::optional<DueLocalDateTime>& a,
                 const std::optional<DueLocalDateTime>& b) {
    // Once the presence of both is equal, testing a alone is enough before either is dereferenced.
    return a.has_value() == b.has_value() && (!a || a->year == b->year);
}

bool sameDueDate(const DueLocalDateTime& a, const DueLocalDateTime& b) {
    return a.year == b.year && a.month == b.month && a.day == b.day;
}

std::string dueDateString(const DueLocalDateTime& reading) {
    // Room for the longest case: three 64-bit numbers of up to 20 characters, two hyphens and the
    // terminator make 63.
    char text[72];
    std::snprintf(text, sizeof text, "%lld-%02lld-%02lld", static_cast<long long>(reading.year),
                  static_cast<long long>(reading.month), static_cast<long long>(reading.day));
    return text;
}

std::string dueTimeString(const DueLocalDateTime& reading) {
    // The same text as the schedule's: both stacks write times alike.
    return TaskScheduleDateTimeLogic::timeString(reading);
}

}  // namespace quorla::app_logic
