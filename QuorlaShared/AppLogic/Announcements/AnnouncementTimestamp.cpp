/*
 * Turns timestamp text such as "2024-05-01T09:30:00.25+09:00" into UTC seconds since 1970 plus
 * nanoseconds. One reader is handed by reference from the date and time fields to the fraction and
 * then the offset, so each step starts where the last one stopped and the calls must follow the
 * order of the text. The shape is checked first and the ranges after it. A failure at either stage
 * gives an empty result, not an exception.
 */
#include <cstdint>

#include "AppLogic/Announcements/AnnouncementFeedParser.h"

namespace quorla::app_logic::AnnouncementFeedParser {
namespace {

constexpr std::int64_t kSecondsPerDay = 86400;
// Nine digits reach one nanosecond. A tenth digit stays unread, so the offset step meets it and
// refuses the text.
constexpr std::size_t kMaxFractionDigits = 9;

// Reads a fixed number of ASCII digits at `position`, moving past them.
class TimestampReader {
public:
    explicit TimestampReader(std::string_view text) : text_(text) {}

    // The position moves only when all `count` characters are digits; a failed read consumes
    // nothing.
    std::optional<int> digits(std::size_t count) {
        // The position never passes the end, so this subtraction cannot wrap, whereas adding
        // `count` to the position would need its own overflow check.
        if (text_.size() - position_ < count) {
            return std::nullopt;
        }
        int value = 0;
        for (std::size_t i = 0; i < count; ++i) {
            const char c = text_[position_ + i];
            if (c < '0' || c > '9') {
                return std::nullopt;
            }
            value = value * 10 + (c - '0');
        }
        position_ += count;
        return value;
    }

    // Consumes the character only on a match, so a caller can try alternatives one after another.
    bool literal(char expected) {
        if (position_ < text_.size() && text_[position_] == expected) {
            ++position_;
            return true;
        }
        return false;
    }

    [[nodiscard]] std::optional<char> peek() const {
        return position_ < text_.size() ? std::optional<char>(text_[position_]) : std::nullopt;
    }

    [[nodiscard]] bool atEnd() const { return position_ == text_.size(); }

private:
    std::string_view text_;
    std::size_t position_ = 0;
};

bool isLeapYear(int year) {
    return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
}

// `month` must already be within 1 to 12, because it indexes the table.
int daysInMonth(int year, int month) {
    constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && isLeapYear(year) ? 29 : kDays[month - 1];
}

// Days from 1970-01-01 to the civil date, counted in 400-year eras from 0000-03-01.
std::int64_t daysFromCivil(int year, int month, int day) {
    // The year is taken to start in March, which puts the leap day at its end; January and
    // February belong to the year before.
    const std::int64_t y = year - (month <= 2 ? 1 : 0);
    // Division truncates toward zero, so a negative year is shifted to round down: -1 gives era -1
    // and year 399 of it.
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const std::int64_t yearOfEra = y - era * 400;
    // Days before the month, counted from March: 0 for March, 31 for April, 61 for May.
    const std::int64_t dayOfYear = (153 * (month > 2 ? month - 3 : month + 9) + 2) / 5 + day - 1;
    const std::int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    // For 1970-01-01 the era is 4 and the day of the era 135080, so 584388 + 135080 - 719468 gives
    // 0.
    return era * 146097 + dayOfEra - 719468;
}

// Nanoseconds from 1 to 9 fraction digits after the ".", padded on the right.
std::optional<std::int64_t> fraction(TimestampReader& reader) {
    std::int64_t nanoseconds = 0;
    std::size_t count = 0;
    while (count < kMaxFractionDigits) {
        const auto digit = reader.peek();
        if (!digit || *digit < '0' || *digit > '9') {
            break;
        }
        // The peek has just seen a digit, so this read has a value to dereference.
        nanoseconds = nanoseconds * 10 + (*reader.digits(1));
        ++count;
    }
    if (count == 0) {
        return std::nullopt;
    }
    // "25" becomes 250000000, while "000000025" is already complete and stays 25.
    for (std::size_t padding = count; padding < kMaxFractionDigits; ++padding) {
        nanoseconds *= 10;
    }
    return nanoseconds;
}

// The offset east of UTC in seconds: "Z", or a sign and "HH:MM".
std::optional<std::int64_t> offset(TimestampReader& reader) {
    if (reader.literal('Z')) {
        return 0;
    }
    // A minus that matches is consumed here, and the plus is then not tried.
    const bool negative = reader.literal('-');
    if (!negative && !reader.literal('+')) {
        return std::nullopt;
    }
    const auto hours = reader.digits(2);
    if (!hours || !reader.literal(':')) {
        return std::nullopt;
    }
    const auto minutes = reader.digits(2);
    if (!minutes || *hours > 23 || *minutes > 59) {
        return std::nullopt;
    }
    // "+09:00" gives 32400 and "-03:30" gives -12600.
    const std::int64_t seconds = *hours * 3600 + *minutes * 60;
    return negative ? -seconds : seconds;
}

}  // namespace

std::optional<domain::Instant> publishedAt(std::string_view text) {
    TimestampReader reader(text);
    const auto year = reader.digits(4);
    // A missing separator leaves its field empty. Later reads may still run, but the joint check
    // below refuses the text.
    const auto month = reader.literal('-') ? reader.digits(2) : std::nullopt;
    const auto day = reader.literal('-') ? reader.digits(2) : std::nullopt;
    const auto hour = reader.literal('T') ? reader.digits(2) : std::nullopt;
    const auto minute = reader.literal(':') ? reader.digits(2) : std::nullopt;
    const auto second = reader.literal(':') ? reader.digits(2) : std::nullopt;
    if (!year || !month || !day || !hour || !minute || !second) {
        return std::nullopt;
    }
    std::int64_t nanoseconds = 0;
    if (reader.literal('.')) {
        const auto read = fraction(reader);
        if (!read) {
            return std::nullopt;
        }
        nanoseconds = *read;
    }
    const auto offsetSeconds = offset(reader);
    // Text left over after the offset makes the whole timestamp invalid.
    if (!offsetSeconds || !reader.atEnd()) {
        return std::nullopt;
    }
    // The month is tested before daysInMonth uses it. 2023-02-29 and a leap second written as 60
    // are both refused.
    if (*month < 1 || *month > 12 || *day < 1 || *day > daysInMonth(*year, *month) || *hour > 23 ||
        *minute > 59 || *second > 59) {
        return std::nullopt;
    }
    // Four-digit years keep every value within a few times 10^11 seconds.
    const std::int64_t seconds = daysFromCivil(*year, *month, *day) * kSecondsPerDay +
                                 *hour * 3600 + *minute * 60 + *second - *offsetSeconds;
    // The nanoseconds count forward from the second, so they stay within 0 to 999999999 even when
    // the seconds are negative.
    return domain::Instant{.seconds = seconds, .nanoseconds = nanoseconds};
}

}  // namespace quorla::app_logic::AnnouncementFeedParser
