/*
 * Checks parsing of POSIX time zone rule strings and the offset such a rule gives at an instant.
 * One test compares parsed fields and rejected strings; the other parses a rule and feeds the
 * result to the offset lookup with UTC instants. The expected instants come from local date
 * arithmetic, so they do not depend on the code under test. Offsets are in seconds east of UTC,
 * the reverse of the sign written in the rule text.
 */
#include "Domain/Time/PosixTimeZoneRule.h"

#include <gtest/gtest.h>

namespace quorla::domain {
namespace {

// Seconds of a UTC date and hour, for readable cases.
std::int64_t utc(int year, int month, int day, int hour = 0) {
    // Years are counted from March, so January and February belong to the year before and the leap
    // day falls last. For 1970-01-01, y is 1969, era 4, yoe 369, doy 306 and doe 135080; 4 *
    // 146097 + 135080 - 719468 gives day 0.
    const int y = year - (month <= 2 ? 1 : 0);
    // Integer division truncates towards zero, so 399 is taken off first to round negative years
    // down: -5000 gives era -13, not -12.
    const int era = (y >= 0 ? y : y - 399) / 400;
    const int yoe = y - era * 400;
    const int doy = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const int doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // The cast must come before the multiplication by 86400, since the seconds of the year 250000
    // overflow 32 bits.
    return (static_cast<std::int64_t>(era) * 146097 + doe - 719468) * 86400 + hour * 3600;
}

TEST(PosixTimeZoneRuleTest, ParsesTheFormsZoneFilesUse) {
    const auto berlin = parsePosixTimeZoneRule("CET-1CEST,M3.5.0,M10.5.0/3");
    // Names in angle brackets may hold digits and signs. The offset -10:30 means ahead of UTC,
    // hence 10 * 3600 + 30 * 60 = 37800.
    const auto lordHowe = parsePosixTimeZoneRule("<+1030>-10:30<+11>-11,M10.1.0,M4.1.0");
    const auto tokyo = parsePosixTimeZoneRule("JST-9");
    // The two other day forms: a bare number counts from 0, a J number from 1 without counting 29
    // February.
    const auto julian = parsePosixTimeZoneRule("EST5EDT,0/0,J365/25");

    ASSERT_TRUE(berlin.has_value());
    EXPECT_EQ(berlin->standardOffsetSeconds, 3600);
    EXPECT_EQ(berlin->daylightOffsetSeconds, 7200);
    EXPECT_EQ(berlin->daylightEnd,
              (PosixTransitionDay{.form = PosixTransitionDay::Form::monthWeekWeekday,
                                  .day = 0,
                                  .month = 10,
                                  .week = 5,
                                  .secondsAfterMidnight = 10800}));
    ASSERT_TRUE(lordHowe.has_value());
    EXPECT_EQ(lordHowe->standardOffsetSeconds, 37800);
    EXPECT_EQ(lordHowe->daylightOffsetSeconds, 39600);
    EXPECT_EQ(tokyo, (PosixTimeZoneRule{.standardOffsetSeconds = 32400,
                                        .daylightOffsetSeconds = std::nullopt,
                                        .daylightStart = {},
                                        .daylightEnd = {}}));
    ASSERT_TRUE(julian.has_value());
    // A time of day beyond 24 hours is kept as written, neither wrapped nor clamped.
    EXPECT_EQ(julian->daylightEnd.secondsAfterMidnight, 25 * 3600);
    // Rejected in turn: empty text, a two-letter name, no offset, daylight time without change
    // days, month 13, a missing end day, an unclosed bracket and trailing text.
    for (const char* text : {"", "CE-1", "CET", "CET-1CEST", "CET-1CEST,M13.5.0,M10.5.0",
                             "CET-1CEST,M3.5.0", "<+01-1", "CET-1CEST,M3.5.0,M10.5.0/3x"}) {
        SCOPED_TRACE(text);
        EXPECT_EQ(parsePosixTimeZoneRule(text), std::nullopt);
    }
}

TEST(PosixTimeZoneRuleTest, ChangesAtTheRuleInstants) {
    struct Case {
        const char* rule;
        std::int64_t instant;
        std::int32_t offset;
    };
    // Pairs one second apart show that the new offset holds from the change itself. A start is
    // read in standard time and an end in daylight time: 03:00 at +2 on 30 October is 01:00 UTC.
    const Case cases[] = {
        // Last Sunday of March 2050 is the 27th; the change is at 01:00 UTC.
        {"CET-1CEST,M3.5.0,M10.5.0/3", utc(2050, 3, 27, 1) - 1, 3600},
        {"CET-1CEST,M3.5.0,M10.5.0/3", utc(2050, 3, 27, 1), 7200},
        {"CET-1CEST,M3.5.0,M10.5.0/3", utc(2050, 10, 30, 1) - 1, 7200},
        {"CET-1CEST,M3.5.0,M10.5.0/3", utc(2050, 10, 30, 1), 3600},
        // Southern hemisphere: daylight time spans the turn of the year.
        {"AEST-10AEDT,M10.1.0,M4.1.0/3", utc(2050, 1, 15), 39600},
        {"AEST-10AEDT,M10.1.0,M4.1.0/3", utc(2050, 7, 15), 36000},
        // Negative daylight saving: "standard" is summer time.
        {"IST-1GMT0,M10.5.0,M3.5.0/1", utc(2050, 1, 15), 0},
        {"IST-1GMT0,M10.5.0,M3.5.0/1", utc(2050, 7, 15), 3600},
        // Thursday 26:00 is Friday 02:00 (2050-03-25, Friday before the last Sunday).
        {"IST-2IDT,M3.4.4/26,M10.5.0", utc(2050, 3, 25, 0) - 1, 7200},
        {"IST-2IDT,M3.4.4/26,M10.5.0", utc(2050, 3, 25, 0), 10800},
        {"<-02>2<-01>,M3.5.0/-1,M10.5.0/0", utc(2050, 3, 27, 1), -3600},
        {"<-02>2<-01>,M3.5.0/-1,M10.5.0/0", utc(2050, 3, 27, 1) - 1, -7200},
        // Daylight time all year round.
        {"EST5EDT,0/0,J365/25", utc(2050, 1, 1, 5), -14400},
        {"EST5EDT,0/0,J365/25", utc(2050, 12, 31, 23), -14400},
        // Far beyond the years a calendar library covers.
        {"CET-1CEST,M3.5.0,M10.5.0/3", utc(250000, 7, 1), 7200},
        {"CET-1CEST,M3.5.0,M10.5.0/3", utc(-5000, 7, 1), 7200},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.rule) + " at " + std::to_string(c.instant));
        const auto rule = parsePosixTimeZoneRule(c.rule);
        // The rule is dereferenced below, so a failed parse has to end the test here.
        ASSERT_TRUE(rule.has_value());
        EXPECT_EQ(posixRuleOffsetSeconds(*rule, c.instant), c.offset);
    }
}

}  // namespace
}  // namespace quorla::domain
