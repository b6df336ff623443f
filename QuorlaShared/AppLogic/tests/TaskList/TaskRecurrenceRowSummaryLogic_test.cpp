/*
 * Checks the one-line summary of a recurrence rule by recording what is asked of the translator.
 * Small builders make a rule of each kind with fixed times and a shared zone, and the table pairs
 * each rule with the catalog key and placeholders it must lead to. The weekday labels that go into
 * the weekly summary are also tested on their own, since their order and language do not come from
 * the catalog.
 */
#include "AppLogic/TaskList/TaskRecurrenceRowSummaryLogic.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "AppLogic/TaskList/DueDateFormatter.h"
#include "AppLogic/testing/TaskList/RecordingTranslate.h"

namespace quorla::app_logic {
namespace recurrence_row_summary_test {

using Rule = domain::RecurrenceRuleValue<domain::IanaTimeZone>;
using TaskRecurrenceRowSummaryLogic::weekdayLabels;

// The zone is part of each rule built here but of none of the expected placeholders: the summary
// gives the local time without naming its zone.
const domain::IanaTimeZone kSummaryZone{"Europe/Berlin"};

// The anchor date is the same in the daily, weekly and monthly builders and must not show up in
// the summary.
Rule daily(double every, domain::RecurrenceLocalTime time) {
    return {domain::ScheduledDailyRecurrenceValue<domain::IanaTimeZone>{
        .anchorDate = {1, 1, 2025}, .every = every, .localTime = time, .timeZone = kSummaryZone}};
}

// The weekdays are passed on in the order given, so a test can hand them over unsorted.
Rule weekly(double every, std::vector<double> weekdays) {
    return {domain::ScheduledWeeklyRecurrenceValue<domain::IanaTimeZone>{
        .anchorDate = {1, 1, 2025},
        .every = every,
        .isoWeekdays = std::move(weekdays),
        .localTime = {18, 30},
        .timeZone = kSummaryZone}};
}

Rule monthly(double every, double monthDay) {
    return {
        domain::ScheduledMonthlyRecurrenceValue<domain::IanaTimeZone>{.anchorDate = {1, 1, 2025},
                                                                      .every = every,
                                                                      .localTime = {9, 0},
                                                                      .monthDay = monthDay,
                                                                      .timeZone = kSummaryZone}};
}

// A rule counted from completion has no anchor date. Its time is midnight, which must still appear
// as "0:00".
Rule afterCompletion(double every, domain::RecurrenceUnit unit) {
    return {domain::CompletionBasedRecurrenceValue<domain::IanaTimeZone>{
        .every = every, .localTime = {0, 0}, .timeZone = kSummaryZone, .unit = unit}};
}

// For scheduled rules the key depends on the interval: 1 takes the plain label, and a larger
// number the "every" label. The interval is sent as a placeholder in both cases, written without
// decimals although it is stored as a double.
TEST(TaskRecurrenceRowSummaryLogicTest, KeyAndPlaceholdersByRule) {
    struct Case {
        const char* name;
        Rule rule;
        testing::TranslateCall expected;
    };
    // Hours are not padded but minutes are, so {7, 5} becomes "7:05". The weekdays {7, 1, 3} come
    // out as "Mon Wed Sun".
    const std::vector<Case> cases{
        {"daily",
         daily(1, {7, 5}),
         {"taskList.recurrence.dailyLabel", {{"every", "1"}, {"time", "7:05"}}}},
        {"every 3 days",
         daily(3, {7, 5}),
         {"taskList.recurrence.everyDaysLabel", {{"every", "3"}, {"time", "7:05"}}}},
        {"weekly",
         weekly(1, {7, 1, 3}),
         {"taskList.recurrence.weeklyLabel",
          {{"every", "1"}, {"time", "18:30"}, {"weekdays", "Mon Wed Sun"}}}},
        {"every 2 weeks",
         weekly(2, {5}),
         {"taskList.recurrence.everyWeeksLabel",
          {{"every", "2"}, {"time", "18:30"}, {"weekdays", "Fri"}}}},
        {"monthly",
         monthly(1, 15),
         {"taskList.recurrence.monthlyLabel", {{"day", "15"}, {"every", "1"}, {"time", "9:00"}}}},
        {"every 2 months on the 31st",
         monthly(2, 31),
         {"taskList.recurrence.everyMonthsLabel",
          {{"day", "31"}, {"every", "2"}, {"time", "9:00"}}}},
        // After completion the catalog text carries {every}, so one key serves every count.
        {"1 day after completion",
         afterCompletion(1, domain::RecurrenceUnit::days),
         {"taskList.recurrence.afterCompletionDaysLabel", {{"every", "1"}, {"time", "0:00"}}}},
        {"1 week after completion",
         afterCompletion(1, domain::RecurrenceUnit::weeks),
         {"taskList.recurrence.afterCompletionWeeksLabel", {{"every", "1"}, {"time", "0:00"}}}},
        {"4 months after completion",
         afterCompletion(4, domain::RecurrenceUnit::months),
         {"taskList.recurrence.afterCompletionMonthsLabel", {{"every", "4"}, {"time", "0:00"}}}},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        // A new recorder for each row, so its calls hold only what this one summary asked for.
        testing::RecordingTranslate translate;

        const auto summary =
            TaskRecurrenceRowSummaryLogic::text(row.rule, "en", translate.function());

        // Comparing the whole list also proves that the translator was asked exactly once.
        EXPECT_EQ(translate.calls(), std::vector{row.expected});
        EXPECT_EQ(summary, testing::translated(row.expected.key, row.expected.placeholders));
    }
}

TEST(TaskRecurrenceRowSummaryLogicTest, NoRuleHasNoSummary) {
    testing::RecordingTranslate translate;

    EXPECT_EQ(TaskRecurrenceRowSummaryLogic::text(std::nullopt, "en", translate.function()),
              std::nullopt);
    // Without a rule the translator must not be called at all, not even for a default text.
    EXPECT_TRUE(translate.calls().empty());
}

TEST(TaskRecurrenceRowSummaryLogicTest, WeekdayLabelsSortedMondayFirst) {
    EXPECT_EQ(weekdayLabels({7, 1, 3}, "en"), "Mon Wed Sun");
    // The pseudo locale "en-XA" gives the same labels as "en".
    EXPECT_EQ(weekdayLabels({7, 1, 3}, "en-XA"), "Mon Wed Sun");
    EXPECT_EQ(weekdayLabels({}, "en"), "");

    // The expected labels are taken from the formatter, so the test does not depend on how German
    // abbreviations are spelled. ISO weekdays 2 and 6 sit at indexes 2 and 6 of its symbols.
    const auto german = dueWeekdaySymbols("de", DueWeekdayWidth::abbreviated);
    EXPECT_EQ(weekdayLabels({2, 6}, "de"), german[2] + " " + german[6]);
}

}  // namespace recurrence_row_summary_test
}  // namespace quorla::app_logic
