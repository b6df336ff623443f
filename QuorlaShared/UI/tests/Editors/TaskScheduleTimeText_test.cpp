#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "UI/Editors/TaskScheduleTimeText.h"

namespace quorla::ui {
namespace {

TEST(TaskScheduleTimeTextTest, ReadsOnlyTextsThatWriteBackExactly) {
    struct Row {
        std::string text;
        std::optional<double> date;
    };
    const std::vector<Row> rows = {
        {"00:00", 0.0},
        {"09:05", (9 * 60 + 5) * 60000.0},
        {"23:59", (23 * 60 + 59) * 60000.0},
        {"24:00", std::nullopt},
        {"12:60", std::nullopt},
        {"9:05", std::nullopt},
        {"09:5", std::nullopt},
        {"09:05 ", std::nullopt},
        {" 09:05", std::nullopt},
        {"", std::nullopt},
        {"０９:０５", std::nullopt},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE("\"" + row.text + "\"");

        EXPECT_EQ(TaskScheduleTimeText::dateFrom(row.text, "HH:mm"), row.date);
    }
}

TEST(TaskScheduleTimeTextTest, ReadsDatesOnTheProlepticGregorianCalendarInGmt) {
    EXPECT_EQ(TaskScheduleTimeText::dateFrom("0001-01-01", "yyyy-MM-dd"), -62135596800000.0);
    EXPECT_EQ(TaskScheduleTimeText::text(-62135596800000.0, "yyyy-MM-dd HH:mm"),
              "0001-01-01 00:00");
    EXPECT_EQ(TaskScheduleTimeText::dateFrom("2025-02-29", "yyyy-MM-dd"), std::nullopt);
}

TEST(TaskScheduleTimeTextTest, WritesHoursAndMinutesWithTwoDigits) {
    EXPECT_EQ(TaskScheduleTimeText::text((18 * 60 + 30) * 60000.0, "HH:mm"), "18:30");
    EXPECT_EQ(TaskScheduleTimeText::text(5 * 60000.0, "HH:mm"), "00:05");
}

TEST(TaskScheduleTimeTextTest, DisplaysTheTimeInTheLocalesHourCycle) {
    struct Row {
        std::string time;
        std::string locale;
        std::string shown;
    };
    const std::vector<Row> rows = {
        {"21:00", "en", "9:00\u202FPM"},
        {"21:00", "ja", "21:00"},
        {"09:05", "de", "09:05"},
        // The pseudo-locale's region has no hour cycle of its own: the world's 24 hours.
        {"00:30", "en-XA", "00:30"},
        {"9:00", "en", ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.time + " in " + row.locale);

        EXPECT_EQ(TaskScheduleTimeText::displayTime(row.time, row.locale), row.shown);
    }
}

}  // namespace
}  // namespace quorla::ui
