/*
 * Checks how many tasks fit in a widget of each size and how a due is worded on it. Capacity is
 * the number of rows that fit, times the columns of the size, with 0 as the answer to unusable
 * measurements. The labels are compared with text that ICU helpers build for the same moment, so
 * no localized wording is written out here. The dues carry a different time zone from the
 * device's, which shows which of the two the labels follow.
 */
#include "AppLogic/Widget/WidgetTaskPresentationLogic.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "AppLogic/testing/TaskList/IcuDateText.h"
#include "AppLogic/testing/TaskList/RecordingTranslate.h"

namespace quorla::app_logic {
namespace widget_presentation_test {

using WidgetTaskPresentationLogic::capacity;

constexpr double kWidgetNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kWidgetInfinity = std::numeric_limits<double>::infinity();

// Goes through kAllTaskWidgetSizes, so a size that is added, removed or moved there changes both
// lists. Raw values are matched exactly: "Small" with a capital is no size.
TEST(WidgetTaskPresentationLogicTest, SizesAndColumns) {
    std::vector<std::string> raw;
    std::vector<std::int64_t> counts;
    for (const auto size : kAllTaskWidgetSizes) {
        raw.emplace_back(domain::toRawValue(size));
        counts.push_back(columns(size));
    }

    EXPECT_EQ(raw, (std::vector<std::string>{"small", "medium", "large", "extraLarge",
                                             "rectangular", "circular"}));
    EXPECT_EQ(counts, (std::vector<std::int64_t>{1, 2, 2, 4, 1, 1}));
    EXPECT_EQ(domain::fromRawValue<TaskWidgetSize>("extraLarge"), TaskWidgetSize::extraLarge);
    EXPECT_EQ(domain::fromRawValue<TaskWidgetSize>("Small"), std::nullopt);
}

// Whatever the input, the function has to return a number that can be used as a count: unusable
// measurements give 0 and not an undefined conversion or a wrapped value.
TEST(WidgetTaskPresentationLogicTest, CapacityWithItsGuards) {
    struct Case {
        const char* name;
        TaskWidgetSize size;
        double available;
        double header;
        double row;
        double spacing;
        std::int64_t expected;
    };
    using enum TaskWidgetSize;
    // Medium: 100 less the header of 20 leaves 80. Four rows of 15 with three gaps of 5 take 75
    // and a fifth would need 95, so 4 rows times 2 columns make 8. Small has room for ten rows at
    // 220 but stops at 4, and circular holds none however large it is. In the overflow row, 4e18
    // rows still fit in 64 bits, but four columns of them do not.
    const std::vector<Case> cases{
        {"rectangular ignores the header", rectangular, 50, 99, 10, 5, 3},
        {"rectangular with a NaN header", rectangular, 50, kWidgetNaN, 10, 5, 3},
        {"medium", medium, 100, 20, 15, 5, 8},
        {"large", large, 100, 20, 15, 5, 8},
        {"extraLarge", extraLarge, 100, 20, 15, 5, 16},
        {"small with room for 10", small, 220, 20, 15, 5, 4},
        {"small with room for 3", small, 80, 20, 15, 5, 3},
        {"circular", circular, 1000, 0, 10, 0, 0},
        {"available equal to the header", medium, 20, 20, 15, 5, 0},
        {"row height 0", medium, 100, 20, 0, 5, 0},
        {"negative spacing", medium, 100, 20, 15, -1, 0},
        {"negative header", medium, 100, -1, 15, 5, 0},
        {"NaN height", medium, kWidgetNaN, 20, 15, 5, 0},
        {"infinite height", medium, kWidgetInfinity, 20, 15, 5, 0},
        {"NaN row height", medium, 100, 20, kWidgetNaN, 5, 0},
        {"infinite spacing", medium, 100, 20, 15, kWidgetInfinity, 0},
        {"infinite header", large, 100, kWidgetInfinity, 15, 5, 0},
        {"rows beyond 64 bits", medium, 1e300, 0, 1e-300, 0, 0},
        {"rows that overflow once multiplied by the columns", extraLarge, 4e18, 0, 1, 0, 0},
        {"room for less than one row", medium, 30, 20, 15, 5, 0},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);

        EXPECT_EQ(capacity(row.size, row.available, row.header, row.row, row.spacing),
                  row.expected);
    }
}

// 2025-03-07T00:01:00Z.
constexpr double kJustAfterMidnight = 1741305660000;
// Midnight itself, in seconds. The constant above is in milliseconds and lies 60 seconds later,
// which leaves room for a due that has passed on the same day.
constexpr std::int64_t kMarch7 = 1741305600;

// The due's own zone is Tokyo, nine hours ahead of UTC, so a label that used it instead of the
// device's zone would often land on another day.
domain::Due dueAtSeconds(std::int64_t seconds) {
    return domain::ScheduledDue{{seconds, 0}, domain::IanaTimeZone{"Asia/Tokyo"}};
}

// The wording depends on the day in the device zone: the time for today, the supplied word for
// tomorrow, and the numeric date after that.
TEST(WidgetTaskPresentationLogicTest, ShortDueLabelByDayInTheDeviceZone) {
    int tomorrowCalls = 0;
    // Counts its calls, because the word for tomorrow should be asked for only when the due is in
    // fact tomorrow.
    const auto tomorrowText = [&tomorrowCalls] {
        ++tomorrowCalls;
        return std::string("Tomorrow");
    };
    const auto shortLabel = [&](std::int64_t dueSeconds, double now, const std::string& locale) {
        return WidgetTaskPresentationLogic::shortDueLabel(dueAtSeconds(dueSeconds), now, locale,
                                                          "UTC", tomorrowText);
    };

    // 86340 seconds after midnight is 23:59 in UTC, still today, though already 08:59 of the next
    // day in Tokyo.
    const auto tonight = shortLabel(kMarch7 + 86340, kJustAfterMidnight, "en");
    EXPECT_EQ(tomorrowCalls, 0);
    const auto tomorrow = shortLabel(kMarch7 + 86400 + 9 * 3600, kJustAfterMidnight, "en");
    EXPECT_EQ(tomorrowCalls, 1);
    // Midnight two days on is the first moment after tomorrow, so the date appears. The locale
    // en-XA is expected to give the same text as en.
    const auto later = shortLabel(kMarch7 + 2 * 86400, kJustAfterMidnight, "en-XA");
    // One minute before now but on the same day: the label keeps showing the time and is marked
    // overdue.
    const auto passed = shortLabel(kMarch7, kJustAfterMidnight, "en");

    ASSERT_TRUE(tonight && tomorrow && later && passed);
    EXPECT_EQ(*tonight,
              (WidgetTaskDueLabel{testing::icuTemplateText("en", "jmm", (kMarch7 + 86340) * 1000.0),
                                  false}));
    EXPECT_EQ(*tomorrow, (WidgetTaskDueLabel{"Tomorrow", false}));
    EXPECT_EQ(*later,
              (WidgetTaskDueLabel{
                  testing::icuTemplateText("en", "Md", (kMarch7 + 2 * 86400) * 1000.0), false}));
    EXPECT_EQ(passed->text, testing::icuTemplateText("en", "jmm", kMarch7 * 1000.0));
    EXPECT_TRUE(passed->isOverdue);
    EXPECT_EQ(tomorrowCalls, 1);
}

// The full label is the task list row's, read in the device zone: the time for today, the date
// and weekday for another day, overdue once passed.
TEST(WidgetTaskPresentationLogicTest, FullDueLabelIsTheListsInTheDeviceZone) {
    // Berlin is an hour ahead of UTC in March: the due's own zone, Tokyo, plays no part.
    constexpr double kBerlinOffset = 3600 * 1000;
    // The ICU helper is given no zone, so the hour that Berlin is ahead is added to the instant
    // before it is formatted.
    const auto berlin = [](std::int64_t seconds) {
        return testing::icuTemplateText("en", "jmm",
                                        static_cast<double>(seconds) * 1000 + kBerlinOffset);
    };
    const auto dated = [](std::int64_t seconds, const char* skeleton) {
        return testing::icuTemplateText("en", skeleton,
                                        static_cast<double>(seconds) * 1000 + kBerlinOffset);
    };
    struct Case {
        const char* name;
        std::int64_t dueSeconds;
        WidgetTaskDueLabel expected;
    };
    // 20:00 in UTC is 21:00 in Berlin but 05:00 of the next day in Tokyo, so only the device zone
    // makes this due today.
    const std::int64_t tonight = kMarch7 + 20 * 3600;
    const std::int64_t tomorrow = kMarch7 + 86400 + 9 * 3600;
    // 23:00 in UTC on 6 March is 00:00 on 7 March in Berlin, so the overdue label must show the
    // 7th. It shows the date even though the due is on the current Berlin day, unlike the short
    // label, which keeps the time.
    const std::int64_t passed = kMarch7 - 3600;
    const std::vector<Case> cases{
        {"tonight",
         tonight,
         {testing::translated("taskList.dueTodayLabel", {{"time", berlin(tonight)}}), false}},
        {"tomorrow", tomorrow, {dated(tomorrow, "MEd"), false}},
        {"an hour ago",
         passed,
         {testing::translated("taskList.dueOverdueLabel", {{"date", dated(passed, "Md")}}), true}},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        testing::RecordingTranslate translate;

        EXPECT_EQ(
            WidgetTaskPresentationLogic::dueLabel(dueAtSeconds(row.dueSeconds), kJustAfterMidnight,
                                                  "en", "Europe/Berlin", translate.function()),
            row.expected);
    }
}

// A due that is missing, or that cannot be placed on a day, gives no label at all, not an empty
// one.
TEST(WidgetTaskPresentationLogicTest, NoLabelWithoutADueOrAZone) {
    // If this were ever used, its text would turn up as a label and fail the comparison with
    // nullopt.
    const auto never = [] { return std::string("unused"); };
    struct Case {
        const char* name;
        domain::Due due;
        double now;
        std::string zone;
        bool shortLabelOnly;
    };
    const std::vector<Case> cases{
        {"no due", domain::Due{}, kJustAfterMidnight, "UTC", false},
        {"unknown zone", dueAtSeconds(kMarch7), kJustAfterMidnight, "Mars/Base", false},
        {"NaN now", dueAtSeconds(kMarch7), kWidgetNaN, "UTC", true},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);

        EXPECT_EQ(
            WidgetTaskPresentationLogic::shortDueLabel(row.due, row.now, "en", row.zone, never),
            std::nullopt);
        // The row with a NaN moment is checked against the short label alone.
        if (!row.shortLabelOnly) {
            testing::RecordingTranslate translate;
            EXPECT_EQ(WidgetTaskPresentationLogic::dueLabel(row.due, row.now, "en", row.zone,
                                                            translate.function()),
                      std::nullopt);
        }
    }
}

}  // namespace widget_presentation_test
}  // namespace quorla::app_logic
