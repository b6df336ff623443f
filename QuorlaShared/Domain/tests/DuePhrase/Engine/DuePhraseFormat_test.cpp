/*
 * Checks the date and time writers against slower, general reference versions built on snprintf
 * and std::to_string. sampleYears supplies the years for the date sweep, and each test feeds the
 * same numbers to the writer and to its reference, then compares the two texts. The inputs reach
 * far past real dates and clock times, so the writers are held to the same text for negative and
 * 64-bit extreme values too.
 */
#include "Domain/DuePhrase/Engine/DuePhraseFormat.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <limits>
#include <string>
#include <vector>

namespace quorla::domain {
namespace {

constexpr auto kSmallestInt64 = std::numeric_limits<std::int64_t>::min();
constexpr auto kLargestInt64 = std::numeric_limits<std::int64_t>::max();

// The general forms the digit-by-digit writers replace.
std::string printedDate(std::int64_t year, std::int64_t month, std::int64_t day) {
    char buffer[48];
    // Negating the smallest 64-bit value as a signed number would overflow, so the subtraction is
    // done unsigned and gives 2^63.
    const unsigned long long magnitude = year < 0 ? 0ULL - static_cast<unsigned long long>(year)
                                                  : static_cast<unsigned long long>(year);
    // The padding applies to the magnitude and the sign is put before it, so year -1 gives
    // "-0001".
    std::snprintf(buffer, sizeof buffer, "%s%04llu-%02lld-%02lld", year < 0 ? "-" : "", magnitude,
                  static_cast<long long>(month), static_cast<long long>(day));
    return buffer;
}

std::string printedTime(std::int64_t hour, std::int64_t minute) {
    const auto twoDigits = [](std::int64_t value) {
        std::string digits = std::to_string(value);
        // A minus sign counts as a character: 5 becomes "05", but -1 is already two long and stays
        // "-1".
        return digits.size() < 2 ? std::string(2 - digits.size(), '0') + digits : digits;
    };
    return twoDigits(hour) + ":" + twoDigits(minute);
}

// Every year of -10^5...10^5, each power of ten and its neighbours with both signs, and the ends
// of 64 bits.
std::vector<std::int64_t> sampleYears() {
    std::vector<std::int64_t> years{kSmallestInt64, kSmallestInt64 + 1, kLargestInt64 - 1,
                                    kLargestInt64};
    for (std::int64_t year = -100'000; year <= 100'000; ++year) {
        years.push_back(year);
    }
    // Dividing the limit by ten keeps the last multiplication within 64 bits.
    for (std::int64_t power = 10; power <= kLargestInt64 / 10; power *= 10) {
        for (const std::int64_t year : {power - 1, power, power + 1}) {
            years.push_back(year);
            years.push_back(-year);
        }
    }
    return years;
}

TEST(DuePhraseFormatTest, DateIsWhatPrintfWrites) {
    for (const std::int64_t year : sampleYears()) {
        // The remainder takes the sign of the year, so it is flipped back to keep the month in
        // 1...12: -13 gives -1, then 1, then month 2.
        ASSERT_EQ(DuePhraseFormat::date(year, 1 + year % 12 * (year < 0 ? -1 : 1), 28),
                  printedDate(year, 1 + year % 12 * (year < 0 ? -1 : 1), 28))
            << year;
    }
    for (const std::int64_t year :
         std::vector<std::int64_t>{kSmallestInt64, -1, 0, 7, 2025, kLargestInt64}) {
        for (std::int64_t month = 1; month <= 12; ++month) {
            for (std::int64_t day = 1; day <= 31; ++day) {
                ASSERT_EQ(DuePhraseFormat::date(year, month, day), printedDate(year, month, day))
                    << year << '-' << month << '-' << day;
            }
        }
    }
}

TEST(DuePhraseFormatTest, TimeIsWhatPaddedDecimalsGive) {
    std::vector<std::int64_t> values{kSmallestInt64, kSmallestInt64 + 1, -100'000,
                                     100'000,        kLargestInt64 - 1,  kLargestInt64};
    for (std::int64_t value = -1000; value <= 1000; ++value) {
        values.push_back(value);
    }
    for (const std::int64_t hour : values) {
        for (const std::int64_t minute : std::vector<std::int64_t>{
                 kSmallestInt64, -10, -1, 0, 5, 9, 10, 59, 99, 100, 1000, kLargestInt64, hour}) {
            ASSERT_EQ(DuePhraseFormat::time(hour, minute), printedTime(hour, minute))
                << hour << ':' << minute;
        }
    }
}

}  // namespace
}  // namespace quorla::domain
