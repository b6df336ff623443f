#include "AppLogic/TaskList/DueDateFormatter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "AppLogic/testing/TaskList/IcuDateText.h"
#include "Domain/Time/SystemTimeZoneIdentifier.h"

namespace quorla::app_logic {
namespace {

using testing::icuShortDateTimeText;
using testing::icuTemplateText;

// 2025-07-01T10:40Z, a Tuesday: 12:40 in Berlin (summer time), 06:40 in New York.
constexpr double kSummerInstant = 1751366400000;
// 2025-01-14T10:40Z, a Tuesday: 11:40 in Berlin, 05:40 in New York.
constexpr double kWinterInstant = 1736851200000;
constexpr double kFormatterHour = 3600000;

TEST(DueDateFormatterTest, WritesTheWallClockOfTheZoneAtThatInstant) {
    struct Case {
        const char* name;
        std::string zone;
        double instant;
        double offset;
    };
    const std::vector<Case> cases{
        {"Berlin in summer", "Europe/Berlin", kSummerInstant, 2 * kFormatterHour},
        {"Berlin in winter", "Europe/Berlin", kWinterInstant, kFormatterHour},
        {"New York in summer", "America/New_York", kSummerInstant, -4 * kFormatterHour},
        {"New York in winter", "America/New_York", kWinterInstant, -5 * kFormatterHour},
        {"a fixed offset", "+05:30", kSummerInstant, 5.5 * kFormatterHour},
        {"a zone name in another case", "europe/berlin", kSummerInstant, 2 * kFormatterHour},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        const DueDateFormatter formatter = makeDueDateFormatter("en", row.zone, "yMMMMdEEEEjmm");

        EXPECT_EQ(formatter.string(row.instant),
                  icuTemplateText("en", "yMMMMdEEEEjmm", row.instant + row.offset));
    }
}

TEST(DueDateFormatterTest, MapsThePseudoLocaleAndKeepsGregorianYears) {
    for (const char* skeleton : {"jmm", "MMdd", "yyyyMMdd", "EEE", "Mdjmm", "yMdjmm"}) {
        SCOPED_TRACE(skeleton);

        EXPECT_EQ(makeDueDateFormatter("en-XA", "UTC", skeleton).string(kSummerInstant),
                  icuTemplateText("en", skeleton, kSummerInstant));
        EXPECT_EQ(makeDueDateFormatter("de", "UTC", skeleton).string(kSummerInstant),
                  icuTemplateText("de", skeleton, kSummerInstant));
    }
    const auto thai = makeDueDateFormatter("th", "UTC", "y").string(kSummerInstant);
    ASSERT_TRUE(thai.has_value());
    EXPECT_NE(thai->find("2025"), std::string::npos) << *thai << " is no Gregorian year";
}

TEST(DueDateFormatterTest, InstantsFormattedInTurnKeepEachEnvironmentsLocaleZoneAndTemplate) {
    struct Case {
        const char* locale;
        const char* zone;
        const char* skeleton;
        double offset;
    };
    // Every environment twice, interleaved: a formatter kept for one must never serve another.
    const std::vector<Case> cases{
        {"en", "Europe/Berlin", "jmm", 2 * kFormatterHour},
        {"en", "America/New_York", "jmm", -4 * kFormatterHour},
        {"de", "Europe/Berlin", "jmm", 2 * kFormatterHour},
        {"en", "Europe/Berlin", "EEE", 2 * kFormatterHour},
        {"en", "+05:30", "jmm", 5.5 * kFormatterHour},
    };
    for (int round = 0; round < 2; ++round) {
        for (const Case& row : cases) {
            SCOPED_TRACE(std::string(row.locale) + " " + row.zone + " " + row.skeleton);
            const TaskListDueEnvironment environment{.deviceTimeZone = row.zone,
                                                     .locale = row.locale};

            EXPECT_EQ(formatDueInstant(kSummerInstant, environment, row.skeleton),
                      icuTemplateText(row.locale, row.skeleton, kSummerInstant + row.offset));
        }
    }
}

TEST(DueDateFormatterTest, AnUnknownZoneIsTheSystemZone) {
    const std::string system = domain::systemTimeZoneIdentifier();

    EXPECT_EQ(makeDueDateFormatter("en", "Mars/Olympus", "jmm").string(kSummerInstant),
              makeDueDateFormatter("en", system, "jmm").string(kSummerInstant));
}

TEST(DueDateFormatterTest, ShortStylesAreGregorianBackToTheYearOne) {
    // 1582-10-10T12:00Z counted on the Gregorian calendar, which a calendar switching in 1582
    // would show as a Julian date.
    constexpr double kEarlyInstant = -12219681600000;

    EXPECT_EQ(makeShortDueDateFormatter("en", "Europe/Berlin").string(kWinterInstant),
              icuShortDateTimeText("en", kWinterInstant + kFormatterHour));
    EXPECT_EQ(makeShortDueDateFormatter("en-XA", "UTC").string(kWinterInstant),
              icuShortDateTimeText("en", kWinterInstant));
    EXPECT_EQ(makeShortDueDateFormatter("ja", "+09:00").string(kEarlyInstant),
              icuShortDateTimeText("ja", kEarlyInstant + 9 * kFormatterHour));
}

TEST(DueDateFormatterTest, NoTextWithoutAnInstant) {
    const DueDateFormatter formatter = makeDueDateFormatter("en", "UTC", "jmm");

    EXPECT_EQ(formatter.string(std::nan("")), std::nullopt);
    EXPECT_EQ(formatter.string(1e300), std::nullopt);
}

TEST(DueDateFormatterTest, WeekdayNamesStartOnSunday) {
    // 2025-07-06 is a Sunday.
    constexpr double kSunday = 1751803200000;
    const auto wide = dueWeekdaySymbols("fr", DueWeekdayWidth::wide);
    const auto abbreviated = dueWeekdaySymbols("fr", DueWeekdayWidth::abbreviated);

    for (std::size_t day = 0; day < 7; ++day) {
        SCOPED_TRACE(day);
        const double instant = kSunday + static_cast<double>(day) * 24 * kFormatterHour;

        EXPECT_EQ(wide[day], icuTemplateText("fr", "EEEE", instant));
        EXPECT_EQ(abbreviated[day], icuTemplateText("fr", "EEE", instant));
    }
    EXPECT_NE(dueWeekdaySymbols("en-XA", DueWeekdayWidth::wide),
              dueWeekdaySymbols("fr", DueWeekdayWidth::wide));
}

}  // namespace
}  // namespace quorla::app_logic
