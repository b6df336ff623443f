/*
 * Parses a POSIX TZ string into a rule and works out the UTC offset that rule gives at an instant.
 * Parsing runs a Reader once from left to right and gives up at the first part that does not fit.
 * Evaluation finds the instant's local year, turns that year's two change days into UTC seconds
 * and tests which side of them the instant lies on. The calendar helpers count days from
 * 1970-01-01 and use floor division, so earlier dates work too.
 */
#include "Domain/Time/PosixTimeZoneRule.h"

#include <cctype>

namespace quorla::domain {
namespace {

constexpr std::int64_t kRuleSecondsPerDay = 86400;
constexpr int kLargestTransitionHour = 167;
constexpr int kLargestOffsetHour = 24;

// Rounds towards negative infinity where C++ division truncates: second -1 divided by 86400 gives
// day -1, not day 0.
std::int64_t floorDivide(std::int64_t value, std::int64_t divisor) {
    const std::int64_t quotient = value / divisor;
    return (value % divisor != 0 && (value < 0) != (divisor < 0)) ? quotient - 1 : quotient;
}

// Days since 1970-01-01 of a proleptic Gregorian date, exact for any 64-bit year in use here.
std::int64_t daysFromCivil(std::int64_t year, int month, int day) {
    // Years are counted from 1 March, which puts the leap day last, so January and February belong
    // to the year before.
    year -= month <= 2 ? 1 : 0;
    const std::int64_t era = floorDivide(year, 400);
    const std::int64_t yearOfEra = year - era * 400;
    const std::int64_t dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const std::int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    // A 400-year era has 146097 days, and 719468 days lie between 0000-03-01 and 1970-01-01. For
    // 1970-01-01 the era is 4, the year of the era 369 and the day of the year 306, giving 584388
    // + 135080 - 719468 = 0.
    return era * 146097 + dayOfEra - 719468;
}

// Inverse of daysFromCivil, keeping only the year. Day 0 gives year 369 of era 4 and month index
// 10, which is January, so the civil year is 1600 + 369 + 1 = 1970.
std::int64_t yearOfDays(std::int64_t days) {
    const std::int64_t shifted = days + 719468;
    const std::int64_t era = floorDivide(shifted, 146097);
    const std::int64_t dayOfEra = shifted - era * 146097;
    const std::int64_t yearOfEra =
        (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const std::int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const std::int64_t monthIndex = (5 * dayOfYear + 2) / 153;
    return era * 400 + yearOfEra + (monthIndex >= 10 ? 1 : 0);
}

std::int64_t floorModulo(std::int64_t value, std::int64_t divisor) {
    return value - floorDivide(value, divisor) * divisor;
}

bool isLeapYear(std::int64_t year) {
    return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
}

int daysInMonth(std::int64_t year, int month) {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && isLeapYear(year) ? 29 : kDays[month - 1];
}

// Local wall-clock seconds (counted as if UTC) at which the change happens in `year`.
std::int64_t transitionLocalSeconds(const PosixTransitionDay& rule, std::int64_t year) {
    const std::int64_t januaryFirst = daysFromCivil(year, 1, 1);
    std::int64_t days = 0;
    switch (rule.form) {
        case PosixTransitionDay::Form::julianWithoutLeapDay:
            // This form never counts 29 February, so day 60 is 1 March in every year; leap years
            // need one extra day from there on.
            days = januaryFirst + rule.day - 1 + (isLeapYear(year) && rule.day >= 60 ? 1 : 0);
            break;
        case PosixTransitionDay::Form::zeroBasedDayOfYear:
            // Here 29 February does count, so day 59 is 29 February in a leap year and 1 March
            // otherwise.
            days = januaryFirst + rule.day;
            break;
        case PosixTransitionDay::Form::monthWeekWeekday: {
            const std::int64_t firstOfMonth = daysFromCivil(year, rule.month, 1);
            // 1970-01-01 was a Thursday (weekday 4).
            const std::int64_t firstWeekday = floorModulo(firstOfMonth + 4, 7);
            // First matching weekday of the month, then whole weeks on. Week 5 can overshoot and
            // is pulled back below: for M10.5.0 in 2024, 1 October is a Tuesday, so this gives 1 +
            // 5 + 28 = 34, and the loop makes it the 27th.
            std::int64_t dayOfMonth = 1 + (rule.day - firstWeekday + 7) % 7 + (rule.week - 1) * 7;
            while (dayOfMonth > daysInMonth(year, rule.month)) {
                dayOfMonth -= 7;
            }
            days = firstOfMonth + dayOfMonth - 1;
            break;
        }
    }
    // The time may be negative or longer than a day, so the change can fall on a different date
    // from the day named.
    return days * kRuleSecondsPerDay + rule.secondsAfterMidnight;
}

// A cursor over the text. `take` moves only on a match, but the other readers can fail partway and
// leave the position there, so a caller must stop at the first failure.
class Reader {
public:
    explicit Reader(std::string_view text) : text_(text) {}

    bool atEnd() const { return position_ == text_.size(); }

    bool take(char expected) {
        if (!atEnd() && text_[position_] == expected) {
            ++position_;
            return true;
        }
        return false;
    }

    // "<+0330>" or at least three letters.
    bool skipName() {
        if (take('<')) {
            const std::size_t close = text_.find('>', position_);
            if (close == std::string_view::npos || close == position_) {
                return false;
            }
            position_ = close + 1;
            return true;
        }
        const std::size_t start = position_;
        while (!atEnd() && std::isalpha(static_cast<unsigned char>(text_[position_]))) {
            ++position_;
        }
        return position_ - start >= 3;
    }

    // Checks the limit after each digit, so a long run of digits is refused before `value` can
    // overflow. No digits at all is a failure, not zero.
    std::optional<int> number(int largest) {
        const std::size_t start = position_;
        int value = 0;
        while (!atEnd() && std::isdigit(static_cast<unsigned char>(text_[position_]))) {
            value = value * 10 + (text_[position_] - '0');
            if (value > largest) {
                return std::nullopt;
            }
            ++position_;
        }
        if (position_ == start) {
            return std::nullopt;
        }
        return value;
    }

    // [+|-]hh[:mm[:ss]] as signed seconds.
    std::optional<std::int32_t> duration(int largestHour) {
        const bool negative = take('-');
        if (!negative) {
            take('+');
        }
        auto hours = number(largestHour);
        if (!hours) {
            return std::nullopt;
        }
        std::int32_t seconds = *hours * 3600;
        if (take(':')) {
            auto minutes = number(59);
            if (!minutes) {
                return std::nullopt;
            }
            seconds += *minutes * 60;
            if (take(':')) {
                auto rest = number(59);
                if (!rest) {
                    return std::nullopt;
                }
                seconds += *rest;
            }
        }
        // The sign covers the whole duration: "-5:30" is -(18000 + 1800) = -19800.
        return negative ? -seconds : seconds;
    }

    std::optional<PosixTransitionDay> transitionDay() {
        PosixTransitionDay day;
        if (take('M')) {
            auto month = number(12);
            if (!month || *month < 1 || !take('.')) {
                return std::nullopt;
            }
            auto week = number(5);
            if (!week || *week < 1 || !take('.')) {
                return std::nullopt;
            }
            auto weekday = number(6);
            if (!weekday) {
                return std::nullopt;
            }
            day = {.form = PosixTransitionDay::Form::monthWeekWeekday,
                   .day = *weekday,
                   .month = *month,
                   .week = *week};
        } else if (take('J')) {
            auto julian = number(365);
            if (!julian || *julian < 1) {
                return std::nullopt;
            }
            day = {.form = PosixTransitionDay::Form::julianWithoutLeapDay, .day = *julian};
        } else {
            auto ordinal = number(365);
            if (!ordinal) {
                return std::nullopt;
            }
            day = {.form = PosixTransitionDay::Form::zeroBasedDayOfYear, .day = *ordinal};
        }
        // Without a time the member's default of 7200 stands, which is 02:00.
        if (take('/')) {
            auto time = duration(kLargestTransitionHour);
            if (!time) {
                return std::nullopt;
            }
            day.secondsAfterMidnight = *time;
        }
        return day;
    }

private:
    std::string_view text_;
    std::size_t position_ = 0;
};

}  // namespace

std::optional<PosixTimeZoneRule> parsePosixTimeZoneRule(std::string_view text) {
    Reader reader(text);
    PosixTimeZoneRule rule;
    if (!reader.skipName()) {
        return std::nullopt;
    }
    const auto standard = reader.duration(kLargestOffsetHour);
    if (!standard) {
        return std::nullopt;
    }
    // POSIX counts offsets west of UTC as positive, so the sign flips: "CET-1" reads as -3600 and
    // is stored as 3600.
    rule.standardOffsetSeconds = -*standard;
    if (reader.atEnd()) {
        return rule;
    }
    if (!reader.skipName()) {
        return std::nullopt;
    }
    // One hour ahead of standard time unless the text gives its own daylight offset.
    rule.daylightOffsetSeconds = rule.standardOffsetSeconds + 3600;
    // Daylight time always comes with its rule in zone files; without one the text is refused.
    if (!reader.take(',')) {
        const auto daylight = reader.duration(kLargestOffsetHour);
        if (!daylight || !reader.take(',')) {
            return std::nullopt;
        }
        rule.daylightOffsetSeconds = -*daylight;
    }
    auto start = reader.transitionDay();
    if (!start || !reader.take(',')) {
        return std::nullopt;
    }
    auto end = reader.transitionDay();
    if (!end || !reader.atEnd()) {
        return std::nullopt;
    }
    rule.daylightStart = *start;
    rule.daylightEnd = *end;
    return rule;
}

std::int32_t posixRuleOffsetSeconds(const PosixTimeZoneRule& rule, std::int64_t instantSeconds) {
    // Must return before the change days are used: left at their defaults they have month 0, which
    // daysInMonth cannot index.
    if (!rule.daylightOffsetSeconds) {
        return rule.standardOffsetSeconds;
    }
    const std::int32_t daylight = *rule.daylightOffsetSeconds;
    const std::int64_t year =
        yearOfDays(floorDivide(instantSeconds + rule.standardOffsetSeconds, kRuleSecondsPerDay));
    // The start is written in standard time and the end in daylight time.
    const std::int64_t start =
        transitionLocalSeconds(rule.daylightStart, year) - rule.standardOffsetSeconds;
    // For "CET-1CEST,M3.5.0,M10.5.0/3" in 2024, the start is 31 March 02:00 less 1 hour and the
    // end 27 October 03:00 less 2 hours, so both fall at 01:00 UTC.
    const std::int64_t end = transitionLocalSeconds(rule.daylightEnd, year) - daylight;
    // When the start comes after the end, as in southern zones, daylight time spans New Year and
    // standard time is the stretch between. Either way the start instant is already daylight time
    // and the end instant already standard.
    const bool inDaylight = start < end ? (start <= instantSeconds && instantSeconds < end)
                                        : !(end <= instantSeconds && instantSeconds < start);
    return inDaylight ? daylight : rule.standardOffsetSeconds;
}

}  // namespace quorla::domain
