/*
 * Cross-checks the due-phrase day arithmetic against the same calculation done in 128 bits, where
 * the tested inputs have room to spare. The first test compares the two instantiations of the
 * civil-day template directly, within the limit of the 64-bit one. The others go through the
 * public date functions with fields of any size, where a result whose year does not fit 64 bits
 * must come back as no date. Inputs mix listed edge values with random ones from fixed seeds, so a
 * failure can be repeated.
 */
#include "Domain/DuePhrase/Engine/DuePhraseCivilDays.h"

#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "Domain/DuePhrase/Engine/DuePhraseDates.h"
#include "Domain/DuePhrase/Engine/DuePhraseFormat.h"

namespace quorla::domain {
namespace {

// __int128 is a compiler extension; __extension__ keeps pedantic builds from warning about it.
__extension__ using Wide = __int128;

constexpr auto kInt64Min = std::numeric_limits<std::int64_t>::min();
constexpr auto kInt64Max = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t kLimit = DuePhraseCivilDays::kNarrowLimit;

// addDays as the 128-bit arithmetic gives it, for any today.
std::optional<std::string> wideAddDays(const DuePhraseToday& today, Wide days) {
    // Years 0 to 99 count from 1900, so 50 means 1950, while 100 and negative years stay as they
    // are. The template does not get this rule from its caller otherwise, so it is applied before
    // the call.
    const Wide year = today.year >= 0 && today.year <= 99 ? today.year + 1900 : today.year;
    const auto date = DuePhraseCivilDays::addDays<Wide>(year, today.month, today.day, days);
    // Has to come before the casts below, which would silently change a year outside the 64-bit
    // range.
    if (date.year < kInt64Min || date.year > kInt64Max) {
        return std::nullopt;
    }
    return DuePhraseFormat::date(static_cast<std::int64_t>(date.year),
                                 static_cast<std::int64_t>(date.month),
                                 static_cast<std::int64_t>(date.day));
}

// Years around every leap rule and every edge of the 64-bit path, months and days in and out of
// their ranges, and offsets from none to the limit.
const std::vector<std::int64_t> kYears{
    kInt64Min, -kLimit - 1, -kLimit, -kLimit + 1, -400'001, -400'000,   -1601,    -1600,
    -401,      -400,        -101,    -100,        -5,       -4,         -1,       0,
    1,         4,           50,      99,          100,      101,        399,      400,
    1582,      1600,        1700,    1800,        1899,     1900,       1999,     2000,
    2023,      2024,        2025,    2100,        2399,     2400,       9999,     10000,
    12000,     400'000,     400'001, kLimit - 1,  kLimit,   kLimit + 1, kInt64Max};
// Months outside 1 to 12 are deliberate: they must carry into the year in the same way at both
// widths.
const std::vector<std::int64_t> kMonths{
    kInt64Min, -kLimit - 1, -kLimit, -25, -13, -12, -11, -1,     0,          1,        2,
    3,         11,          12,      13,  14,  24,  25,  kLimit, kLimit + 1, kInt64Max};
const std::vector<std::int64_t> kDays{kInt64Min, -kLimit - 1, -kLimit, -400,       -31,      -1, 0,
                                      1,         27,          28,      29,         30,       31, 32,
                                      60,        366,         kLimit,  kLimit + 1, kInt64Max};
const std::vector<std::int64_t> kOffsets{
    kInt64Min, -kLimit - 1, -kLimit, -146'097, -36'525,    -1461,    -366, -365,
    -1,        0,           1,       6,        7,          28,       365,  366,
    1461,      36'524,      146'097, kLimit,   kLimit + 1, kInt64Max};

std::int64_t pickValue(std::mt19937_64& random, const std::vector<std::int64_t>& values) {
    // The list must not be empty, since the remainder by a size of zero is undefined.
    return values[random() % values.size()];
}

TEST(DuePhraseCivilDaysTest, SixtyFourBitsAgreeWithWideArithmeticUpToTheLimit) {
    std::mt19937_64 random(5601);
    std::uniform_int_distribution<std::int64_t> narrow(-kLimit, kLimit);
    // Listed values beyond the limit are replaced by a random one inside it, because the 64-bit
    // instantiation is compared just for inputs from -kLimit to kLimit.
    const auto inRange = [&](std::int64_t value) {
        return value >= -kLimit && value <= kLimit ? value : narrow(random);
    };
    for (int round = 0; round < 400'000; ++round) {
        // Mostly listed values, where calendars turn; now and then any value in range.
        const auto draw = [&](const std::vector<std::int64_t>& values) {
            // One draw in four, on average, ignores the list.
            return random() % 4 == 0 ? narrow(random) : inRange(pickValue(random, values));
        };
        const std::int64_t year = draw(kYears);
        const std::int64_t month = draw(kMonths);
        const std::int64_t day = draw(kDays);
        const std::int64_t days = draw(kOffsets);
        const auto wide = DuePhraseCivilDays::addDays<Wide>(year, month, day, days);
        const auto narrowDate = DuePhraseCivilDays::addDays<std::int64_t>(year, month, day, days);
        // The narrow result is widened for the comparison; narrowing the wide one could hide a
        // difference in the upper bits.
        ASSERT_TRUE(Wide(narrowDate.year) == wide.year && Wide(narrowDate.month) == wide.month &&
                    Wide(narrowDate.day) == wide.day)
            << year << ' ' << month << ' ' << day << ' ' << days;
    }
}

TEST(DuePhraseCivilDaysTest, AddDaysGivesTheWideResultForAnyToday) {
    // Every day of eight centuries around today, one by one.
    const DuePhraseToday today{.day = 15, .isoWeekday = 3, .month = 1, .year = 2025};
    // Reaches from about 1614 to 2435, so it crosses century years without a leap day, such as
    // 1900 and 2100, and the leap centuries 2000 and 2400.
    for (std::int64_t days = -150'000; days <= 150'000; ++days) {
        ASSERT_EQ(DuePhraseDates::addDays(today, days), wideAddDays(today, days)) << days;
    }
    // Listed and random fields, inside, at and beyond the limit of the 64-bit path.
    std::mt19937_64 random(5602);
    for (int round = 0; round < 200'000; ++round) {
        const auto draw = [&](const std::vector<std::int64_t>& values) {
            // Here a random value may be any 64-bit pattern, and listed values past the limit are
            // kept, unlike in the test above.
            return random() % 8 == 0 ? static_cast<std::int64_t>(random())
                                     : pickValue(random, values);
        };
        const DuePhraseToday absurd{
            .day = draw(kDays), .isoWeekday = 1, .month = draw(kMonths), .year = draw(kYears)};
        const std::int64_t days = draw(kOffsets);
        ASSERT_EQ(DuePhraseDates::addDays(absurd, days), wideAddDays(absurd, days))
            << absurd.year << ' ' << absurd.month << ' ' << absurd.day << ' ' << days;
    }
}

TEST(DuePhraseCivilDaysTest, WeekdayDistanceIsTheWideOneForAnyWeekdays) {
    const std::vector<std::int64_t> weekdays{
        kInt64Min, kInt64Min + 1, -15,      -8, -7, -1, 0, 1, 2, 3, 4, 5, 6, 7, 8, 14,
        15,        kInt64Max - 1, kInt64Max};
    for (const std::int64_t target : weekdays) {
        for (const std::int64_t from : weekdays) {
            const DuePhraseToday today{.day = 15, .isoWeekday = from, .month = 1, .year = 2025};
            // The subtraction is done wide because the smallest minus the largest 64-bit value
            // does not fit 64 bits. C++ remainders keep the sign of the dividend, hence the second
            // step: target 1 from 3 gives -2, then 5 after adding 7, so five days ahead.
            const Wide distance = ((Wide(target) - from) % 7 + 7) % 7;
            // The same weekday means a week ahead, never today, so the distance runs from 1 to 7.
            const std::int64_t expected = distance == 0 ? 7 : static_cast<std::int64_t>(distance);
            ASSERT_EQ(DuePhraseDates::resolve(DuePhraseWeekday{target}, today),
                      DuePhraseDates::addDays(today, expected))
                << target << ' ' << from;
        }
    }
}

}  // namespace
}  // namespace quorla::domain
