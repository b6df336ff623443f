/*
 * Checks how schedule times turn into text and back: fixed patterns such as "HH:mm" to and from
 * milliseconds, and whole times, hours and minutes in the form a locale uses. Moments are
 * milliseconds since 1970-01-01 in GMT, so a time without a date falls on that first day. Readers
 * answer a text they refuse with nullopt, while the display functions give an empty string for
 * input they cannot show.
 */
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
    // A text passes only if writing the parsed value gives the same text again. "9:05" names a
    // real time but would be written as "09:05", so it is refused, as are added spaces and
    // full-width digits. "09:05" is 545 minutes, or 32700000 ms.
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
    // The value is 719162 days of 86400000 ms before 1970. A calendar that switched to Julian
    // dates for early years would give a different number.
    EXPECT_EQ(TaskScheduleTimeText::dateFrom("0001-01-01", "yyyy-MM-dd"), -62135596800000.0);
    EXPECT_EQ(TaskScheduleTimeText::text(-62135596800000.0, "yyyy-MM-dd HH:mm"),
              "0001-01-01 00:00");
    // 2025 is no leap year, and the date is refused instead of rolling over to 1 March.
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
    // U+202F is the narrow no-break space that stands before PM in the English form. The last row
    // is not a strict "HH:mm" text, so nothing is displayed.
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

TEST(TaskScheduleTimeTextTest, TheHourAndMinuteFieldsFollowTheLocalesHourCycleBothWays) {
    struct Row {
        std::string locale;
        int hour;
        std::string hourShown;
        int minute;
        std::string minuteShown;
    };
    // On the 12-hour clock hour 0 is 12 AM and hour 12 is 12 PM. Korean puts the day period before
    // the number, and Arabic uses its own digits, so reading back has to handle both.
    const std::vector<Row> rows = {
        {"en", 9, "9\u202FAM", 5, "05"},   {"en", 0, "12\u202FAM", 59, "59"},
        {"en", 12, "12\u202FPM", 0, "00"}, {"en", 21, "9\u202FPM", 30, "30"},
        {"de", 9, "09", 5, "05"},          {"ja", 21, "21", 0, "00"},
        {"ko", 21, "오후 9", 0, "00"},     {"en-XA", 0, "00", 7, "07"},
        {"ar", 21, "٩ م", 5, "٠٥"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.locale + " " + std::to_string(row.hour));

        EXPECT_EQ(TaskScheduleTimeText::displayHour(row.hour, row.locale), row.hourShown);
        EXPECT_EQ(TaskScheduleTimeText::hourFrom(row.hourShown, row.locale), row.hour);
        EXPECT_EQ(TaskScheduleTimeText::displayMinute(row.minute, row.locale), row.minuteShown);
        EXPECT_EQ(TaskScheduleTimeText::minuteFrom(row.minuteShown, row.locale), row.minute);
    }
}

TEST(TaskScheduleTimeTextTest, TypedHoursAndMinutesAreTheLocalesFormOrPlainDigitsInRange) {
    struct Row {
        const char* text;
        std::optional<int> hour;
        std::optional<int> minute;
    };
    // A bare number counts on the 24-hour clock even in English: "14" is 14 and "9" is nine in the
    // morning. "3pm" is read despite the small letters and the missing space. "24" is too large
    // for an hour but fine as a minute.
    const std::vector<Row> rows = {
        {"14", 14, 14},
        {"9", 9, 9},
        {"07", 7, 7},
        {" 3 PM ", 15, std::nullopt},
        {"3pm", 15, std::nullopt},
        {" 7 ", 7, 7},
        {"24", std::nullopt, 24},
        {"60", std::nullopt, std::nullopt},
        {"-1", std::nullopt, std::nullopt},
        {"", std::nullopt, std::nullopt},
        {"noon", std::nullopt, std::nullopt},
        {"123", std::nullopt, std::nullopt},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.text);

        EXPECT_EQ(TaskScheduleTimeText::hourFrom(row.text, "en"), row.hour);
        EXPECT_EQ(TaskScheduleTimeText::minuteFrom(row.text, "en"), row.minute);
    }
    EXPECT_EQ(TaskScheduleTimeText::displayHour(24, "en"), "");
    EXPECT_EQ(TaskScheduleTimeText::displayMinute(-1, "en"), "");
}

}  // namespace
}  // namespace quorla::ui
