/*
 * Checks how a task's schedule is put into words, as separate lines and as one display text, and
 * that summaries compare by value. A recurring task reads from its relative due and its reminders,
 * while a one-off task reads from its absolute due, shown in the device's time zone if that can be
 * read and otherwise in the due's own. When nothing can be worded the result is an empty optional,
 * not an empty text. Small builders supply the reminders, relative dues and recurring summaries.
 */
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "AppLogic/TaskDetail/TaskScheduleFormLogic.h"
#include "L10n/Catalogs/AppShell/AppShellCatalog.h"
#include "UI/TaskDetail/TaskDetailScheduleSummary.h"

namespace quorla::ui {
namespace {

using app_logic::TaskRecurrenceKind;
using l10n::AppLocale;
using Lines = std::optional<std::vector<std::string>>;

// 2025-01-14T10:40:00Z.
const domain::ScheduledDue kSummaryTokyoDue{.at = domain::Instant{1736851200, 0},
                                            .timeZone = domain::IanaTimeZone("Asia/Tokyo")};

domain::Reminder reminder(const char* id, std::uint32_t seconds) {
    return {.id = domain::ReminderId{id}, .offsetSecondsBeforeDue = {seconds}};
}

// The numbers are doubles, which lets the cases below pass values such as half a day or hour 24.
domain::RecurrenceRelativeDue relativeDue(double days, double hour, double minute) {
    return {.daysAfterAppearance = days, .localTime = {.hour = hour, .minute = minute}};
}

// A daily summary with no absolute due, so its wording can come only from the relative due and the
// reminders.
TaskDetailScheduleSummary recurring(std::optional<domain::RecurrenceRelativeDue> due,
                                    std::vector<domain::Reminder> reminders = {}) {
    return {.due = domain::NoDue{},
            .recurrenceKind = TaskRecurrenceKind::scheduledDaily,
            .recurrenceDue = due,
            .reminders = std::move(reminders),
            .deviceTimeZone = "America/New_York"};
}

// lines and text are the two readings of one summary: the text joins the lines with "・", and both
// are empty when there is nothing to word.
struct SummaryCase {
    const char* name;
    TaskDetailScheduleSummary summary;
    Lines lines;
    std::optional<std::string> text;
};

TEST(TaskDetailScheduleSummaryTest, WordsTheDueOfEachAppearanceAndItsReminders) {
    // The hour is not padded but the minute is, so 9 and 5 give "9:05". One reminder is spelled
    // out, 3600 seconds as "1 hour before due" and 86400 as "1 day before due", while three are
    // only counted. An hour of 24 or a day count of 0.5 yields no text at all, not a rounded one,
    // and a single day takes the singular.
    const std::vector<SummaryCase> cases{
        {"one-off without a due",
         {.due = domain::NoDue{}, .deviceTimeZone = "America/New_York"},
         std::nullopt,
         std::nullopt},
        {"same day, unpadded hour", recurring(relativeDue(0, 9, 5)), Lines{{"That day 9:05"}},
         "That day 9:05"},
        {"two days later with one reminder",
         recurring(relativeDue(2, 18, 30), {reminder("r1", 3600)}),
         Lines{{"2 days later 18:30", "1 hour before due"}},
         "2 days later 18:30・1 hour before due"},
        {"one day later, singular", recurring(relativeDue(1, 0, 0), {reminder("r1", 86400)}),
         Lines{{"1 day later 0:00", "1 day before due"}}, "1 day later 0:00・1 day before due"},
        {"three reminders are counted",
         recurring(relativeDue(0, 23, 59),
                   {reminder("r1", 60), reminder("r2", 3600), reminder("r3", 86400)}),
         Lines{{"That day 23:59", "3 reminders"}}, "That day 23:59・3 reminders"},
        {"recurring without a relative due, even with a due",
         [] {
             // Built in a lambda that is called on the spot, because recurring() sets no absolute
             // due. The case adds one to show that a recurring task does not fall back to it.
             TaskDetailScheduleSummary summary = recurring(std::nullopt, {reminder("r1", 60)});
             summary.due = kSummaryTokyoDue;
             return summary;
         }(),
         std::nullopt, std::nullopt},
        {"a stored time out of range reads as no lines", recurring(relativeDue(0, 24, 0)),
         std::nullopt, std::nullopt},
        {"a fractional day count reads as no lines", recurring(relativeDue(0.5, 9, 0)),
         std::nullopt, std::nullopt},
    };
    for (const SummaryCase& row : cases) {
        SCOPED_TRACE(row.name);

        EXPECT_EQ(row.summary.recurrenceDueLines(AppLocale::en), row.lines);
        EXPECT_EQ(row.summary.displayText(AppLocale::en), row.text);
    }
}

TEST(TaskDetailScheduleSummaryTest, RelativeDueTextsFollowTheLocale) {
    // With two reminders the second line is their count. The expected words come from the catalog
    // itself, so the test holds the structure, label then " 9:05", and survives a new translation.
    const TaskDetailScheduleSummary summary =
        recurring(relativeDue(0, 9, 5), {reminder("r1", 60), reminder("r2", 120)});

    EXPECT_EQ(
        summary.recurrenceDueLines(AppLocale::ja),
        (Lines{{l10n::AppShell::TaskDetail::recurrenceDueSameDayLabel(AppLocale::ja) + " 9:05",
                l10n::AppShell::TaskDetail::recurrenceDueReminderCount(AppLocale::ja, 2,
                                                                       std::nullopt)}}));
}

TEST(TaskDetailScheduleSummaryTest, AOneOffDueReadsInTheDeviceZoneElseInItsOwn) {
    // The expected text comes from the same formatter, given a zone. value() throws on an empty
    // result, so this helper must be called only with zones the formatter can read.
    const auto inZone = [](const char* zone) {
        return app_logic::TaskScheduleFormLogic::formatInstant(kSummaryTokyoDue.at, "en", zone)
            .value();
    };
    // Guards the test itself: 10:40 UTC is 5:40 in New York and 19:40 in Tokyo. If both zones read
    // alike, the checks below could not tell which one was used.
    ASSERT_NE(inZone("America/New_York"), inZone("Asia/Tokyo")) << "the zones must show apart";
    TaskDetailScheduleSummary summary{.due = kSummaryTokyoDue,
                                      .recurrenceKind = TaskRecurrenceKind::none,
                                      .recurrenceDue = relativeDue(0, 9, 5),
                                      .reminders = {reminder("r1", 3600)},
                                      .deviceTimeZone = "America/New_York"};

    EXPECT_EQ(summary.displayText(AppLocale::en), inZone("America/New_York"))
        << "reminders and the relative due of a one-off task are not part of it";
    EXPECT_EQ(summary.recurrenceDueLines(AppLocale::en), std::nullopt);

    // The device zone cannot be read, so the text falls back to the zone stored with the due.
    summary.deviceTimeZone = "Nowhere/Zone";
    EXPECT_EQ(summary.displayText(AppLocale::en), inZone("Asia/Tokyo"));

    // The instant stays the same and only its zone becomes unreadable. With the device zone still
    // unknown, neither is left to show the time in.
    summary.due = domain::ScheduledDue{.at = kSummaryTokyoDue.at,
                                       .timeZone = domain::IanaTimeZone("Nowhere/Zone")};
    EXPECT_EQ(summary.displayText(AppLocale::en), std::nullopt) << "no zone reads";
}

TEST(TaskDetailScheduleSummaryTest, EveryFieldTakesPartInEquality) {
    // Each part a change touches is filled here: std::get needs a due that holds a ScheduledDue,
    // the relative due is written through its optional, and the reminder changes need two entries.
    const TaskDetailScheduleSummary base{.due = kSummaryTokyoDue,
                                         .recurrenceKind = TaskRecurrenceKind::scheduledWeekly,
                                         .recurrenceDue = relativeDue(2, 18, 30),
                                         .reminders = {reminder("r1", 3600), reminder("r2", 60)},
                                         .deviceTimeZone = "America/New_York"};
    // Each entry alters one thing in a fresh copy, some by the smallest step: one nanosecond, one
    // minute, one second of offset. Swapping the reminders keeps the same set, so the order must
    // count too.
    const std::vector<std::pair<const char*, std::function<void(TaskDetailScheduleSummary&)>>>
        changes{
            {"due instant",
             [](auto& s) { std::get<domain::ScheduledDue>(s.due).at.nanoseconds = 1; }},
            {"due zone",
             [](auto& s) { std::get<domain::ScheduledDue>(s.due).timeZone = "Europe/Berlin"; }},
            {"no due", [](auto& s) { s.due = domain::NoDue{}; }},
            {"recurrence kind",
             [](auto& s) { s.recurrenceKind = TaskRecurrenceKind::completionBased; }},
            {"relative due days", [](auto& s) { s.recurrenceDue->daysAfterAppearance = 3; }},
            {"relative due minute", [](auto& s) { s.recurrenceDue->localTime.minute = 31; }},
            {"no relative due", [](auto& s) { s.recurrenceDue.reset(); }},
            {"a reminder's offset", [](auto& s) { s.reminders[1].offsetSecondsBeforeDue = {61}; }},
            {"a reminder's id", [](auto& s) { s.reminders[1].id = domain::ReminderId{"r3"}; }},
            {"reminder order", [](auto& s) { std::swap(s.reminders[0], s.reminders[1]); }},
            {"device zone", [](auto& s) { s.deviceTimeZone = "Asia/Tokyo"; }},
        };
    for (const auto& [name, change] : changes) {
        SCOPED_TRACE(name);
        TaskDetailScheduleSummary changed = base;

        change(changed);

        EXPECT_NE(changed, base);
    }
    // The counterpart to the changes: an unaltered copy must be equal, or a comparison that calls
    // everything different would pass the loop.
    EXPECT_EQ(TaskDetailScheduleSummary(base), base);
}

}  // namespace
}  // namespace quorla::ui
