/*
 * Converts between instants, wall-clock readings and fixed date and time texts, with zone offsets
 * taken from the database passed in. An instant is read by adding the zone's offset and splitting
 * the sum as if it were UTC; the way back searches for the instant whose reading matches. Inputs
 * that are out of range or cannot be resolved yield an empty optional, and range checks come
 * before the casts to integers. Nothing is cached, so each call resolves its zone text again.
 */
#include "AppLogic/TaskDetail/TaskScheduleDateTimeLogic.h"

#include <cmath>
#include <cstdio>
#include <tuple>

#include "AppLogic/TaskDetail/WallClockInstantSearch.h"
#include "Domain/Recurrence/RecurrenceLocalDate.h"
#include "Domain/Recurrence/RecurrenceLogic.h"
#include "Domain/Time/TimeZoneResolution.h"
#include "Domain/Time/ZonedCalendarLogic.h"

namespace quorla::app_logic::TaskScheduleDateTimeLogic {
namespace {

// Two days always reach the next local date: no zone moves its clock back by a day.
constexpr double kNextDaySearchSeconds = 2 * domain::ZonedCalendarLogic::kSecondsPerDay;
// Beyond these every intermediate value still fits a 64-bit integer.
constexpr double kLargestInstantMilliseconds = 8.64e15;
// The same span as the instant limit, in seconds: 8.64e12 s times 1000 is 8.64e15 ms.
constexpr double kLargestUtcReadingSeconds = 8.64e12;
constexpr double kLargestCivilSeconds = 8.64e15;

// A byte of a multi-byte character may be a negative char; here it is simply no digit, while
// std::isdigit must not be given one.
bool isAsciiDigit(char c) {
    return c >= '0' && c <= '9';
}

// The number of two or four ASCII digits at `text[start...]`.
std::int64_t digitsValue(std::string_view text, std::size_t start, std::size_t count) {
    // Checks nothing itself: callers run matchesShape first, which guarantees length and digits.
    // "2025" builds up as 2, 20, 202, 2025.
    std::int64_t value = 0;
    for (std::size_t i = start; i < start + count; ++i) {
        value = value * 10 + (text[i] - '0');
    }
    return value;
}

// True when `text` is the digits and separators of `shape`, where "9" stands for an ASCII digit.
bool matchesShape(std::string_view text, std::string_view shape) {
    // Must come before the loop, which indexes `text` by the length of `shape`.
    if (text.size() != shape.size()) {
        return false;
    }
    for (std::size_t i = 0; i < shape.size(); ++i) {
        if (shape[i] == '9' ? !isAsciiDigit(text[i]) : text[i] != shape[i]) {
            return false;
        }
    }
    return true;
}

bool dateBefore(const domain::RecurrenceLocalDate& a, const domain::RecurrenceLocalDate& b) {
    return std::tie(a.year, a.month, a.day) < std::tie(b.year, b.month, b.day);
}

// The date the calendar's zone shows at `seconds`. It leaves extraOffsetSeconds out, so a caller
// with a fixed offset must have added it already.
std::optional<domain::RecurrenceLocalDate> calendarDate(const TaskScheduleZoneCalendar& calendar,
                                                        double seconds,
                                                        const domain::TimeZoneDatabase& database) {
    const auto offset = database.offsetSeconds(calendar.zone, seconds);
    if (!offset) {
        return std::nullopt;
    }
    return domain::ZonedCalendarLogic::civilDateFromSeconds(seconds + *offset);
}

}  // namespace

std::optional<Zone> zone(std::string_view timeZone, const domain::TimeZoneDatabase& database) {
    return domain::resolveTimeZone(timeZone, database);
}

std::optional<TaskScheduleZoneCalendar> calendar(std::string_view timeZone,
                                                 const domain::TimeZoneDatabase& database) {
    auto zone = domain::resolveTimeZone(timeZone, database);
    if (!zone) {
        return std::nullopt;
    }
    const auto* fixed = std::get_if<domain::FixedOffsetTimeZone>(&*zone);
    if (!fixed) {
        return TaskScheduleZoneCalendar{.zone = std::move(*zone)};
    }
    auto utc = database.fixedOffsetZone(0);
    if (!utc) {
        return std::nullopt;
    }
    // "+05:30" gives UTC with 19800 extra seconds. `fixed` points into `zone`, so `zone` must not
    // be moved from in this branch.
    return TaskScheduleZoneCalendar{.zone = std::move(*utc),
                                    .extraOffsetSeconds = fixed->secondsEastOfUtc};
}

std::optional<double> startOfNextDay(const TaskScheduleZoneCalendar& calendar, double seconds,
                                     const domain::TimeZoneDatabase& database) {
    // Starting on a whole second keeps every later `middle`, and so the result, a whole second.
    double low = std::floor(seconds);
    const auto today = calendarDate(calendar, low, database);
    if (!today) {
        return std::nullopt;
    }
    const auto next = domain::ZonedCalendarLogic::addLocalDays(*today, 1);
    if (!next) {
        return std::nullopt;
    }
    // The date is reached at `high` and not yet at `low`; halve the gap down to one second.
    double high = low + kNextDaySearchSeconds;
    const auto farthest = calendarDate(calendar, high, database);
    // The halving is only valid if the date is reached at `high`. Reached means on or after
    // `next`, so a date the zone skips entirely is passed by the one following it.
    if (!farthest || dateBefore(*farthest, *next)) {
        return std::nullopt;
    }
    // A gap of 172800 seconds takes at most 18 rounds. The gap is at least 2 inside the loop, so
    // `middle` lies strictly between the ends and every round shrinks it.
    while (high - low > 1) {
        const double middle = low + std::floor((high - low) / 2);
        const auto date = calendarDate(calendar, middle, database);
        if (!date) {
            return std::nullopt;
        }
        (dateBefore(*date, *next) ? low : high) = middle;
    }
    return high;
}

std::optional<LocalDateTime> localDateTime(double milliseconds, std::string_view timeZone,
                                           const domain::TimeZoneDatabase& database) {
    // The finiteness test is needed on its own: NaN compares false with the limit and would slip
    // past it.
    if (!std::isfinite(milliseconds) || std::abs(milliseconds) > kLargestInstantMilliseconds) {
        return std::nullopt;
    }
    const auto resolved = zone(timeZone, database);
    if (!resolved) {
        return std::nullopt;
    }
    const double seconds = std::trunc(milliseconds) / 1000;
    const auto offset = database.offsetSeconds(*resolved, seconds);
    if (!offset) {
        return std::nullopt;
    }
    const double local = seconds + *offset;
    const auto date = civilDate(local);
    if (!date) {
        return std::nullopt;
    }
    // Floor, not truncation, so that times before 1970 count from their own midnight: a `local` of
    // -60 has its day start at -86400, which leaves 86340 seconds, or 23:59.
    const double dayStart = std::floor(local / domain::ZonedCalendarLogic::kSecondsPerDay) *
                            domain::ZonedCalendarLogic::kSecondsPerDay;
    const auto minutes = static_cast<std::int64_t>(std::floor((local - dayStart) / 60));
    // Years 0 and 1 both read as 1, so a reading alone does not tell them apart when it is turned
    // back into an instant.
    return LocalDateTime{.year = date->year <= 0 ? 1 - date->year : date->year,
                         .month = date->month,
                         .day = date->day,
                         .hour = minutes / 60,
                         .minute = minutes % 60};
}

// Gives the search two functions: what the zone shows at a guessed instant, and a reading taken as
// UTC, so that readings can be subtracted. For 12:00 in a zone at +02:00, the guess 12:00 UTC
// shows 14:00, two hours too late, which leads to 10:00 UTC.
std::optional<double> milliseconds(const LocalDateTime& local, std::string_view timeZone,
                                   const domain::TimeZoneDatabase& database) {
    return wallClockInstant(
        local, [&](double guess) { return localDateTime(guess, timeZone, database); },
        [](const LocalDateTime& reading) { return utcMilliseconds(reading); });
}

// Hour and minute are not range-checked but simply added, so 24:00 equals 00:00 of the next day.
std::optional<double> utcMilliseconds(const LocalDateTime& local) {
    const double seconds = utcDayStartSeconds(local.year, local.month, local.day) +
                           static_cast<double>(local.hour) * 3600 +
                           static_cast<double>(local.minute) * 60;
    if (!std::isfinite(seconds) || std::abs(seconds) > kLargestUtcReadingSeconds) {
        return std::nullopt;
    }
    return seconds * 1000;
}

double utcDayStartSeconds(std::int64_t year, std::int64_t month, std::int64_t day) {
    // The date is filled day first, the reverse of this function's parameters; as all three are
    // doubles, a swapped order would still compile.
    return domain::ZonedCalendarLogic::localDateStartSeconds(domain::RecurrenceLocalDate{
        static_cast<double>(day), static_cast<double>(month), static_cast<double>(year)});
}

std::optional<TaskScheduleDay> civilDate(double secondsSince1970) {
    if (!std::isfinite(secondsSince1970) || std::abs(secondsSince1970) > kLargestCivilSeconds) {
        return std::nullopt;
    }
    const auto date = domain::ZonedCalendarLogic::civilDateFromSeconds(secondsSince1970);
    return TaskScheduleDay{.year = static_cast<std::int64_t>(date.year),
                           .month = static_cast<std::int64_t>(date.month),
                           .day = static_cast<std::int64_t>(date.day)};
}

// The index counts from Monday as 0, hence the added 1: 1970-01-01, a Thursday, has index 3 and
// gives 4.
std::int64_t isoWeekday(const LocalDateTime& local) {
    return static_cast<std::int64_t>(
               domain::ZonedCalendarLogic::isoWeekdayIndex(domain::RecurrenceLocalDate{
                   static_cast<double>(local.day), static_cast<double>(local.month),
                   static_cast<double>(local.year)})) +
           1;
}

std::string dateString(const LocalDateTime& local) {
    // Fits any values: three 64-bit numbers of at most 20 characters, two hyphens and the
    // terminator make 63.
    char text[64];
    std::snprintf(text, sizeof text, "%04lld-%02lld-%02lld", static_cast<long long>(local.year),
                  static_cast<long long>(local.month), static_cast<long long>(local.day));
    return text;
}

std::string timeString(const LocalDateTime& local) {
    char text[48];
    std::snprintf(text, sizeof text, "%02lld:%02lld", static_cast<long long>(local.hour),
                  static_cast<long long>(local.minute));
    return text;
}

std::optional<TaskScheduleDay> parseDate(std::string_view text) {
    if (!matchesShape(text, "9999-99-99")) {
        return std::nullopt;
    }
    const TaskScheduleDay day{.year = digitsValue(text, 0, 4),
                              .month = digitsValue(text, 5, 2),
                              .day = digitsValue(text, 8, 2)};
    // The month is tested first, so daysInMonth is only asked about months 1 to 12. 2024-02-29
    // passes, 2025-02-29 does not.
    if (day.month < 1 || day.month > 12 || day.day < 1 ||
        day.day > domain::RecurrenceLogic::daysInMonth(static_cast<double>(day.year),
                                                       static_cast<double>(day.month))) {
        return std::nullopt;
    }
    return day;
}

std::optional<TimeOfDay> parseTime(std::string_view text) {
    if (!matchesShape(text, "99:99")) {
        return std::nullopt;
    }
    const TimeOfDay time{.hour = digitsValue(text, 0, 2), .minute = digitsValue(text, 3, 2)};
    // Upper bounds suffice, since two digits cannot give a negative number; "24:00" is refused.
    if (time.hour > 23 || time.minute > 59) {
        return std::nullopt;
    }
    return time;
}

}  // namespace quorla::app_logic::TaskScheduleDateTimeLogic
