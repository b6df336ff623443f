/*
 * Turns a date spec, read against today's fields, into date text or nothing. An offset, a weekday
 * or a month end becomes a number of days that addWideDays adds to today, while a calendar date
 * goes to calendarDate, which checks it and picks a year. The public addDays shares the same
 * addition, and nothing is kept between calls.
 */
#include "Domain/DuePhrase/Engine/DuePhraseDates.h"

#include <limits>

#include "Domain/DuePhrase/Engine/DuePhraseCivilDays.h"
#include "Domain/DuePhrase/Engine/DuePhraseFormat.h"

namespace quorla::domain::DuePhraseDates {
namespace {

constexpr std::int64_t kLatestYear = 9999;

// Today's fields are unchecked 64-bit values; day arithmetic on absurd ones runs in 128 bits so
// that no sum can overflow, and only a result year beyond 64 bits gives nothing. Real dates take
// the same arithmetic in 64 bits, which never overflows below DuePhraseCivilDays::kNarrowLimit.
__extension__ using Wide = __int128;

bool isLeapYear(std::int64_t year) {
    return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
}

std::int64_t daysInMonth(std::int64_t year, std::int64_t month) {
    switch (month) {
        case 2:
            return isLeapYear(year) ? 29 : 28;
        case 4:
        case 6:
        case 9:
        case 11:
            return 30;
        default:
            return 31;
    }
}

std::optional<std::string> calendarDate(const DuePhraseCalendar& date,
                                        const DuePhraseToday& today) {
    if (date.month < 1 || date.month > 12) {
        return std::nullopt;
    }
    // Year 2000 is a leap year, so 29 February passes here and is settled per year below, while 31
    // April fails for good.
    if (date.day < 1 || date.day > daysInMonth(2000, date.month)) {
        return std::nullopt;
    }
    const auto exists = [&](std::int64_t year) {
        return year >= 1 && year <= kLatestYear && date.day <= daysInMonth(year, date.month);
    };
    if (date.year) {
        return exists(*date.year)
                   ? std::optional(DuePhraseFormat::date(*date.year, date.month, date.day))
                   : std::nullopt;
    }
    // Today itself does not count as before today: on 10 March 2025, 10 March stays in 2025 and 9
    // March moves to 2026.
    const bool beforeToday =
        date.month < today.month || (date.month == today.month && date.day < today.day);
    // Tested before the addition below, which could overflow on an unchecked year. Year 0 passes,
    // as the step to the next year may bring it to 1.
    if (today.year < 0 || today.year > kLatestYear) {
        return std::nullopt;
    }
    const std::int64_t first = today.year + (beforeToday ? 1 : 0);
    if (first < 1 || first > kLatestYear) {
        return std::nullopt;
    }
    // Only 29 February can miss the first year. On 1 March 2096 the search starts at 2097, passes
    // 2100, which is no leap year, and ends at 2104, the eighth year tried.
    for (std::int64_t year = first; year <= first + 8 && year <= kLatestYear; ++year) {
        if (exists(year)) {
            return DuePhraseFormat::date(year, date.month, date.day);
        }
    }
    return std::nullopt;
}

template <class Int>
bool isNarrow(Int value) {
    return value >= -DuePhraseCivilDays::kNarrowLimit && value <= DuePhraseCivilDays::kNarrowLimit;
}

std::optional<std::string> addWideDays(const DuePhraseToday& today, Wide days) {
    const std::int64_t year = today.year >= 0 && today.year <= 99 ? today.year + 1900 : today.year;
    // All four values go into the 64-bit arithmetic, so one large value is enough to need the wide
    // path. `days` is compared in 128 bits, so its cast loses nothing.
    if (isNarrow(year) && isNarrow(today.month) && isNarrow(today.day) && isNarrow(days)) {
        const auto date = DuePhraseCivilDays::addDays<std::int64_t>(
            year, today.month, today.day, static_cast<std::int64_t>(days));
        return DuePhraseFormat::date(date.year, date.month, date.day);
    }
    const auto date = DuePhraseCivilDays::addDays<Wide>(year, today.month, today.day, days);
    if (date.year < std::numeric_limits<std::int64_t>::min() ||
        date.year > std::numeric_limits<std::int64_t>::max()) {
        return std::nullopt;
    }
    return DuePhraseFormat::date(static_cast<std::int64_t>(date.year),
                                 static_cast<std::int64_t>(date.month),
                                 static_cast<std::int64_t>(date.day));
}

// Days from today to the next `weekday`, a week when it is today's.
Wide weekdayDistance(std::int64_t weekday, std::int64_t todayWeekday) {
    std::int64_t difference = 0;
    // A C++ remainder keeps the sign of the dividend, so 7 is added and the remainder taken again:
    // from weekday 5 to weekday 1 the difference is -4, which gives 3 days. The 128-bit branch
    // runs only when the 64-bit difference overflows.
    const Wide distance = __builtin_sub_overflow(weekday, todayWeekday, &difference)
                              ? ((Wide(weekday) - todayWeekday) % 7 + 7) % 7
                              : (difference % 7 + 7) % 7;
    return distance == 0 ? 7 : distance;
}

template <class... Visitors>
struct Overloaded : Visitors... {
    using Visitors::operator()...;
};

}  // namespace

std::optional<std::string> addDays(const DuePhraseToday& today, std::int64_t days) {
    return addWideDays(today, days);
}

std::optional<std::string> resolve(const DuePhraseDateSpec& spec, const DuePhraseToday& today) {
    return std::visit(
        Overloaded{
            [&](const DuePhraseOffset& offset) { return addWideDays(today, offset.days); },
            [&](const DuePhraseWeekday& weekday) {
                return addWideDays(today, weekdayDistance(weekday.isoWeekday, today.isoWeekday));
            },
            [&](const DuePhraseNextWeekday& weekday) {
                // Counts into the following Monday-to-Sunday week: from Wednesday (3) to Friday
                // (5) is 7 - 3 + 5 = 9 days, where weekdayDistance gives 2.
                return addWideDays(today, Wide(7) - today.isoWeekday + weekday.isoWeekday);
            },
            [&](const DuePhraseMonthEnd&) {
                // On the last day of the month this adds 0 and gives today.
                return addWideDays(today, Wide(daysInMonth(today.year, today.month)) - today.day);
            },
            [&](const DuePhraseCalendar& date) { return calendarDate(date, today); },
        },
        spec);
}

}  // namespace quorla::domain::DuePhraseDates
