#include "Domain/DuePhrase/Engine/DuePhraseDates.h"

#include <cstdio>
#include <limits>

namespace quorla::domain::DuePhraseDates {
namespace {

constexpr std::int64_t kLatestYear = 9999;

// Today's fields are unchecked 64-bit values; day arithmetic runs in 128 bits so that no sum can
// overflow, and only a result year beyond 64 bits gives nothing.
__extension__ using Wide = __int128;

Wide floorDiv(Wide a, Wide b) {
    return a / b - ((a % b != 0) && ((a < 0) != (b < 0)) ? 1 : 0);
}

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

// Days since 1970-01-01 of a proleptic Gregorian date with month 1...12.
Wide daysFromCivil(Wide year, Wide month, Wide day) {
    year -= month <= 2 ? 1 : 0;
    const Wide era = floorDiv(year, 400);
    const Wide yearOfEra = year - era * 400;
    const Wide dayOfYear = (153 * (month > 2 ? month - 3 : month + 9) + 2) / 5 + day - 1;
    const Wide dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * 146097 + dayOfEra - 719468;
}

struct CivilDate {
    Wide year;
    Wide month;
    Wide day;
};

CivilDate civilFromDays(Wide days) {
    days += 719468;
    const Wide era = floorDiv(days, 146097);
    const Wide dayOfEra = days - era * 146097;
    const Wide yearOfEra =
        (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const Wide dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const Wide shiftedMonth = (5 * dayOfYear + 2) / 153;
    const Wide day = dayOfYear - (153 * shiftedMonth + 2) / 5 + 1;
    const Wide month = shiftedMonth < 10 ? shiftedMonth + 3 : shiftedMonth - 9;
    return {yearOfEra + era * 400 + (month <= 2 ? 1 : 0), month, day};
}

std::string format(std::int64_t year, std::int64_t month, std::int64_t day) {
    char buffer[48];
    const unsigned long long magnitude = year < 0 ? 0ULL - static_cast<unsigned long long>(year)
                                                  : static_cast<unsigned long long>(year);
    std::snprintf(buffer, sizeof buffer, "%s%04llu-%02lld-%02lld", year < 0 ? "-" : "", magnitude,
                  static_cast<long long>(month), static_cast<long long>(day));
    return buffer;
}

std::optional<std::string> calendarDate(const DuePhraseCalendar& date,
                                        const DuePhraseToday& today) {
    if (date.month < 1 || date.month > 12) {
        return std::nullopt;
    }
    if (date.day < 1 || date.day > daysInMonth(2000, date.month)) {
        return std::nullopt;
    }
    const auto exists = [&](std::int64_t year) {
        return year >= 1 && year <= kLatestYear && date.day <= daysInMonth(year, date.month);
    };
    if (date.year) {
        return exists(*date.year) ? std::optional(format(*date.year, date.month, date.day))
                                  : std::nullopt;
    }
    const bool beforeToday =
        date.month < today.month || (date.month == today.month && date.day < today.day);
    if (today.year < 0 || today.year > kLatestYear) {
        return std::nullopt;
    }
    const std::int64_t first = today.year + (beforeToday ? 1 : 0);
    if (first < 1 || first > kLatestYear) {
        return std::nullopt;
    }
    for (std::int64_t year = first; year <= first + 8 && year <= kLatestYear; ++year) {
        if (exists(year)) {
            return format(year, date.month, date.day);
        }
    }
    return std::nullopt;
}

std::optional<std::string> addWideDays(const DuePhraseToday& today, Wide days) {
    const Wide year = today.year >= 0 && today.year <= 99 ? today.year + 1900 : today.year;
    // The calendar repeats every 400 years: add inside 2000...2399, then move back.
    const Wide shift = floorDiv(year - 2000, 400) * 400;
    const Wide monthCarry = floorDiv(Wide(today.month) - 1, 12);
    const Wide serial = daysFromCivil(year - shift + monthCarry, today.month - monthCarry * 12, 1) +
                        today.day - 1 + days;
    const CivilDate date = civilFromDays(serial);
    const Wide resultYear = date.year + shift;
    if (resultYear < std::numeric_limits<std::int64_t>::min() ||
        resultYear > std::numeric_limits<std::int64_t>::max()) {
        return std::nullopt;
    }
    return format(static_cast<std::int64_t>(resultYear), static_cast<std::int64_t>(date.month),
                  static_cast<std::int64_t>(date.day));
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
    const auto weekdayDistance = [&](std::int64_t weekday) {
        const Wide distance = ((Wide(weekday) - today.isoWeekday) % 7 + 7) % 7;
        return distance == 0 ? 7 : distance;
    };
    return std::visit(
        Overloaded{
            [&](const DuePhraseOffset& offset) { return addWideDays(today, offset.days); },
            [&](const DuePhraseWeekday& weekday) {
                return addWideDays(today, weekdayDistance(weekday.isoWeekday));
            },
            [&](const DuePhraseNextWeekday& weekday) {
                return addWideDays(today, Wide(7) - today.isoWeekday + weekday.isoWeekday);
            },
            [&](const DuePhraseMonthEnd&) {
                return addWideDays(today, Wide(daysInMonth(today.year, today.month)) - today.day);
            },
            [&](const DuePhraseCalendar& date) { return calendarDate(date, today); },
        },
        spec);
}

}  // namespace quorla::domain::DuePhraseDates
