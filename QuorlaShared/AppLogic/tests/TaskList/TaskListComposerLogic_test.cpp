/*
 * Checks how the composer finds a due phrase in typed text, applies or removes it, offers quick
 * dues and turns dues into chip texts and picker fields. The tests fix the current time and use
 * UTC as the device zone, so a wall-clock reading in an expectation is also the device's local
 * time. Text and due travel together in ComposerDueState: suggestion proposes a change, toggle
 * applies or reverts it, and clearDue and selectDue replace its due. Expected date texts come from
 * ICU templates and expected labels from the recording translator, so the tests do not spell out
 * locale data or wording.
 */
#include "AppLogic/TaskList/TaskListComposerLogic.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "AppLogic/TaskList/DueCalendar.h"
#include "AppLogic/testing/TaskDetail/WallClockReading.h"
#include "AppLogic/testing/TaskList/IcuDateText.h"
#include "AppLogic/testing/TaskList/RecordingTranslate.h"

namespace quorla::app_logic {
namespace {

using testing::wallClock;
using ComposerResult = std::expected<domain::Due, TaskListScheduleError>;

double utcAt(const DueLocalDateTime& reading) {
    return dueUTCMilliseconds(reading).value();
}

// Converts milliseconds to the whole seconds that Instant takes first. The cast drops fractions,
// which loses nothing here because the readings are given to the minute.
domain::Due utcDue(const DueLocalDateTime& reading) {
    return domain::ScheduledDue{
        domain::Instant{static_cast<std::int64_t>(utcAt(reading) / 1000), 0},
        domain::IanaTimeZone{"UTC"}};
}

// Both now and the expected dues go through utcAt, so they sit on one time line and can be
// compared without a zone offset.
TaskListDueEnvironment utcEnvironment(const DueLocalDateTime& now, std::string locale = "en") {
    return {.deviceTimeZone = "UTC", .locale = std::move(locale), .nowMilliseconds = utcAt(now)};
}

std::unexpected<TaskListScheduleError> composerFailure(const char* code) {
    return std::unexpected(TaskListScheduleError{code});
}

// A Tuesday at 08:00, an hour before the 09:00 used when a phrase names no time.
const DueLocalDateTime kJuneMorning = wallClock(2025, 6, 10, 8, 0);

TEST(TaskListComposerLogicTest, SuggestsTheFirstDuePhrase) {
    const auto suggested =
        TaskListComposerLogic::suggestion("Call mom tomorrow", utcEnvironment(kJuneMorning));

    ASSERT_TRUE(suggested.has_value());
    // The phrase names a day but no time, so the due falls at 09:00.
    EXPECT_EQ(suggested->due, utcDue(wallClock(2025, 6, 11, 9, 0)));
    // The phrase is cut out together with the space before it, leaving no trailing blank in the
    // title.
    EXPECT_EQ(suggested->title, "Call mom");
    // The j in the template stands for the locale's preferred hour format, so the expected text
    // follows ICU rather than a fixed 12 or 24 hour clock. The visible text leaves out year and
    // weekday; the accessibility text has both.
    EXPECT_EQ(suggested->when,
              testing::icuTemplateText("en", "Mdjmm", utcAt(wallClock(2025, 6, 11, 9, 0))));
    EXPECT_EQ(suggested->accessibilityWhen,
              testing::icuTemplateText("en", "yMMMMdEEEEjmm", utcAt(wallClock(2025, 6, 11, 9, 0))));
}

TEST(TaskListComposerLogicTest, NoSuggestionWithoutAPhraseLocaleOrText) {
    struct Case {
        const char* name;
        std::string text;
        std::string locale;
        std::string zone;
    };
    // Phrases are recognised for the exact tag "en"; a region, the pseudo-locale or another letter
    // case gives no suggestion even with the same text. Text of no-break and ideographic spaces
    // counts as blank. An unknown zone also ends in nullopt rather than an error, unlike quickDue,
    // which reports a code.
    const std::vector<Case> cases{
        {"the pseudo-locale", "Call mom tomorrow", "en-XA", "UTC"},
        {"a locale with a region", "Call mom tomorrow", "en-US", "UTC"},
        {"a tag in another case", "Call mom tomorrow", "EN", "UTC"},
        {"blank text", "\u00A0\u3000\u00A0", "en", "UTC"},
        {"no phrase", "Call mom", "en", "UTC"},
        {"an unknown zone", "Call mom tomorrow", "en", "Mars/Olympus"},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        TaskListDueEnvironment environment = utcEnvironment(kJuneMorning, row.locale);
        environment.deviceTimeZone = row.zone;

        EXPECT_EQ(TaskListComposerLogic::suggestion(row.text, environment), std::nullopt);
    }
}

TEST(TaskListComposerLogicTest, PhrasesAfterWhiteSpaceAndWithoutTime) {
    // The ideographic space in front must not hide the phrase or remain in the title. The stated
    // 6pm replaces the default hour, giving 18:00.
    const auto leading = TaskListComposerLogic::suggestion("\u3000Call mom tomorrow at 6pm",
                                                           utcEnvironment(kJuneMorning));
    ASSERT_TRUE(leading.has_value());
    EXPECT_EQ(leading->due, utcDue(wallClock(2025, 6, 11, 18, 0)));
    EXPECT_EQ(leading->title, "Call mom");

    struct Case {
        DueLocalDateTime now;
        DueLocalDateTime expected;
    };
    // For today, the due is the next full hour strictly after now: 08:30 gives 09:00, but 09:00
    // sharp gives 10:00. From 23:00 that hour would be midnight of the next day, so the due stops
    // at 23:59 to stay on today.
    const std::vector<Case> cases{
        {wallClock(2025, 6, 10, 8, 30), wallClock(2025, 6, 10, 9, 0)},
        {wallClock(2025, 6, 10, 9, 0), wallClock(2025, 6, 10, 10, 0)},
        {wallClock(2025, 6, 10, 23, 0), wallClock(2025, 6, 10, 23, 59)},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.now.hour);
        const auto today =
            TaskListComposerLogic::suggestion("Call mom today", utcEnvironment(row.now));

        ASSERT_TRUE(today.has_value());
        EXPECT_EQ(today->due, utcDue(row.expected));
    }
}

TEST(TaskListComposerLogicTest, ApplyingAndRemovingASuggestion) {
    const auto suggested =
        TaskListComposerLogic::suggestion("Call mom tomorrow", utcEnvironment(kJuneMorning));
    ASSERT_TRUE(suggested.has_value());
    const domain::Due picked = utcDue(wallClock(2025, 6, 20, 9, 0));
    // Starts with a due already picked by hand, so the test shows what applying a suggestion does
    // to it.
    const ComposerDueState typed{.text = "Call mom tomorrow",
                                 .selectedDue = picked,
                                 .isFocused = true,
                                 .assigneeUserIds = {domain::UserId{"u-1"}}};

    const ComposerDueState applied = TaskListComposerLogic::toggle(typed, suggested);
    // Passing the applied state back with the same suggestion reverses the first toggle.
    const ComposerDueState removed = TaskListComposerLogic::toggle(applied, suggested);
    // After an edit with no suggestion on offer, the new text must survive; restoring the original
    // phrase here would overwrite what the user typed.
    const ComposerDueState edited = TaskListComposerLogic::toggle(
        TaskListComposerLogic::changeText(applied, "Call dad"), std::nullopt);
    const ComposerDueState cleared = TaskListComposerLogic::clearDue(applied);
    const ComposerDueState reselected = TaskListComposerLogic::selectDue(applied, picked);

    EXPECT_EQ(applied.text, "Call mom");
    // The hand-picked due gives way to the suggestion, and due() now takes its value from applied.
    // Reading selectedDue alone would miss it.
    EXPECT_EQ(applied.selectedDue, std::nullopt);
    EXPECT_EQ(applied.due(), suggested->due);
    // The full text is kept because toggling off and clearing both put the phrase back.
    EXPECT_EQ(applied.applied->originalText, "Call mom tomorrow");
    EXPECT_EQ(applied.assigneeUserIds, typed.assigneeUserIds);
    EXPECT_TRUE(applied.isFocused);
    EXPECT_EQ(removed.text, "Call mom tomorrow");
    EXPECT_EQ(removed.applied, std::nullopt);
    // Removing the suggestion does not bring back the due picked before it; the state ends with
    // none at all.
    EXPECT_EQ(removed.due(), std::nullopt);
    EXPECT_EQ(edited.text, "Call dad");
    EXPECT_EQ(edited.applied, std::nullopt);
    EXPECT_EQ(cleared.text, "Call mom tomorrow");
    EXPECT_EQ(cleared.due(), domain::Due{domain::NoDue{}}) << "cleared is no due, not absent";
    // Picking another due keeps the shortened title, in contrast to clearDue, which restores the
    // phrase.
    EXPECT_EQ(reselected.text, "Call mom");
    EXPECT_EQ(reselected.applied, std::nullopt);
    EXPECT_EQ(reselected.due(), picked);
    // With nothing applied and nothing suggested, toggle returns the state unchanged.
    EXPECT_EQ(TaskListComposerLogic::toggle(typed, std::nullopt), typed);
    EXPECT_EQ(TaskListComposerLogic::changeFocus(typed, false).isFocused, false);
    // The picked due is still in the state; losing focus alone is enough to hide the chip.
    EXPECT_EQ(TaskListComposerLogic::changeFocus(typed, false).showsDueChip(), false);
    EXPECT_TRUE(typed.isExpanded());
}

TEST(TaskListComposerLogicTest, QuickDuesAndPickedDays) {
    const domain::Due none{domain::NoDue{}};
    // 10 March 2025 is a Monday and the 9th a Sunday, the two days on which next Monday is easiest
    // to get wrong.
    const auto monday = utcEnvironment(wallClock(2025, 3, 10, 8, 0));
    const auto sunday = utcEnvironment(wallClock(2025, 3, 9, 8, 0));
    const domain::Due afternoon = utcDue(wallClock(2025, 3, 10, 14, 30));
    struct Case {
        const char* name;
        // The results are computed while the table is built, before the loop sets its trace, so an
        // exception thrown there is not labelled with a row name.
        ComposerResult actual;
        ComposerResult expected;
    };
    // Next Monday is never today: on Monday the 10th it means the 17th, on Sunday the 9th just one
    // day on. An existing due passes on its time, so 14:30 stays 14:30 tomorrow; without one the
    // time is 09:00. A past day and years outside four digits share one error code, while an
    // unknown zone has its own.
    const std::vector<Case> cases{
        {"next Monday on a Monday",
         TaskListComposerLogic::quickDue(ComposerQuickDueDay::nextMonday, none, monday),
         utcDue(wallClock(2025, 3, 17, 9, 0))},
        {"next Monday on a Sunday",
         TaskListComposerLogic::quickDue(ComposerQuickDueDay::nextMonday, none, sunday),
         utcDue(wallClock(2025, 3, 10, 9, 0))},
        {"tomorrow keeps the time",
         TaskListComposerLogic::quickDue(ComposerQuickDueDay::tomorrow, afternoon, monday),
         utcDue(wallClock(2025, 3, 11, 14, 30))},
        {"tomorrow without due",
         TaskListComposerLogic::quickDue(ComposerQuickDueDay::tomorrow, none, monday),
         utcDue(wallClock(2025, 3, 11, 9, 0))},
        {"today without due",
         TaskListComposerLogic::quickDue(ComposerQuickDueDay::today, none, monday),
         utcDue(wallClock(2025, 3, 10, 9, 0))},
        {"a picked day today",
         TaskListComposerLogic::due(TaskScheduleDay{.year = 2025, .month = 3, .day = 10}, none,
                                    monday),
         utcDue(wallClock(2025, 3, 10, 9, 0))},
        {"a picked day yesterday",
         TaskListComposerLogic::due(TaskScheduleDay{.year = 2025, .month = 3, .day = 9}, none,
                                    monday),
         composerFailure("TASK_SCHEDULE_DATE_INVALID")},
        {"the year 99",
         TaskListComposerLogic::due(TaskScheduleDay{.year = 99, .month = 3, .day = 9}, none,
                                    monday),
         composerFailure("TASK_SCHEDULE_DATE_INVALID")},
        {"the year 10000",
         TaskListComposerLogic::due(TaskScheduleDay{.year = 10000, .month = 3, .day = 9}, none,
                                    monday),
         composerFailure("TASK_SCHEDULE_DATE_INVALID")},
        {"an unknown zone",
         TaskListComposerLogic::quickDue(
             ComposerQuickDueDay::nextMonday, none,
             {.deviceTimeZone = "Mars/Olympus", .locale = "en", .nowMilliseconds = 0}),
         composerFailure("TASK_SCHEDULE_TIME_ZONE_INVALID")},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);

        EXPECT_EQ(row.actual, row.expected);
    }
}

TEST(TaskListComposerLogicTest, QuickDueOptionsInOrder) {
    const auto environment = utcEnvironment(wallClock(2025, 3, 10, 8, 0));

    const auto options = TaskListComposerLogic::quickDueOptions(domain::NoDue{}, environment);

    // Stops the test on a wrong size, since the lines below index up to 2.
    ASSERT_EQ(options.size(), 3u);
    EXPECT_EQ(options[0].day, ComposerQuickDueDay::today);
    EXPECT_EQ(options[1].day, ComposerQuickDueDay::tomorrow);
    EXPECT_EQ(options[2].day, ComposerQuickDueDay::nextMonday);
    EXPECT_EQ(options[2].due, utcDue(wallClock(2025, 3, 17, 9, 0)));
    EXPECT_EQ(options[2].when,
              testing::icuTemplateText("en", "Mdjmm", utcAt(wallClock(2025, 3, 17, 9, 0))));
    EXPECT_EQ(options[2].accessibilityWhen,
              testing::icuTemplateText("en", "yMMMMdEEEEjmm", utcAt(wallClock(2025, 3, 17, 9, 0))));
    // Without a usable zone no option can be computed, and the result is an empty list rather than
    // three options with errors.
    EXPECT_TRUE(TaskListComposerLogic::quickDueOptions(
                    domain::NoDue{},
                    {.deviceTimeZone = "Mars/Olympus", .locale = "en", .nowMilliseconds = 0})
                    .empty());
}

TEST(TaskListComposerLogicTest, ChipTextsOfADue) {
    // The pseudo-locale is used here on purpose: the expected dates are formatted with "en", so
    // dates must not be formatted with the tag "en-XA".
    const auto environment = utcEnvironment(wallClock(2025, 6, 10, 8, 0), "en-XA");
    const double laterToday = utcAt(wallClock(2025, 6, 10, 17, 0));
    const double tomorrow = utcAt(wallClock(2025, 6, 11, 7, 15));
    const double dayAfter = utcAt(wallClock(2025, 6, 12, 7, 15));
    const double nextYear = utcAt(wallClock(2026, 1, 2, 7, 15));
    struct Case {
        const char* name;
        domain::Due due;
        std::optional<std::string> expected;
    };
    // The text grows with the distance from now, 10 June 2025. Today and tomorrow give a
    // translated label around the time alone, the 12th gives month, day and time, and January 2026
    // adds the year. NoDue gives no text at all.
    const std::vector<Case> cases{
        {"later today", utcDue(wallClock(2025, 6, 10, 17, 0)),
         testing::translated("taskList.dueTodayLabel",
                             {{"time", testing::icuTemplateText("en", "jmm", laterToday)}})},
        {"tomorrow", utcDue(wallClock(2025, 6, 11, 7, 15)),
         testing::translated("taskList.composer.dueTomorrowLabel",
                             {{"time", testing::icuTemplateText("en", "jmm", tomorrow)}})},
        {"the day after", utcDue(wallClock(2025, 6, 12, 7, 15)),
         testing::icuTemplateText("en", "Mdjmm", dayAfter)},
        {"next year", utcDue(wallClock(2026, 1, 2, 7, 15)),
         testing::icuTemplateText("en", "yMdjmm", nextYear)},
        {"no due", domain::NoDue{}, std::nullopt},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        // A new recorder for each row keeps the calls of one row out of the next.
        testing::RecordingTranslate translate;

        EXPECT_EQ(TaskListComposerLogic::formatChipWhen(row.due, environment, translate.function()),
                  row.expected);
    }
    EXPECT_EQ(TaskListComposerLogic::dueAccessibilityLabel(utcDue(wallClock(2026, 1, 2, 7, 15)),
                                                           environment),
              testing::icuTemplateText("en", "yMMMMdEEEEjmm", nextYear));
    // A present but empty due and an absent one are told apart elsewhere, yet neither has a label.
    EXPECT_EQ(TaskListComposerLogic::dueAccessibilityLabel(domain::Due{}, environment),
              std::nullopt);
    EXPECT_EQ(TaskListComposerLogic::dueAccessibilityLabel(std::nullopt, environment),
              std::nullopt);
}

TEST(TaskListComposerLogicTest, SuggestionChipLabels) {
    testing::RecordingTranslate translate;

    // The flag selects the accessibility key, applied or suggested. The visible label is the short
    // text unchanged, and the longer text goes into the translated one.
    const auto applied =
        TaskListComposerLogic::labels("6/11, 9:00", "Wednesday 9:00", true, translate.function());
    const auto offered =
        TaskListComposerLogic::labels("6/11, 9:00", "Wednesday 9:00", false, translate.function());

    EXPECT_EQ(applied,
              (ComposerDueSuggestionLabels{
                  .accessibilityLabel = testing::translated(
                      "taskList.quickDueAppliedAccessibilityLabel", {{"when", "Wednesday 9:00"}}),
                  .label = "6/11, 9:00"}));
    EXPECT_EQ(offered.accessibilityLabel,
              testing::translated("taskList.quickDueSuggestionAccessibilityLabel",
                                  {{"when", "Wednesday 9:00"}}));
}

TEST(TaskListComposerLogicTest, PickerFieldsAndDays) {
    const auto environment = utcEnvironment(wallClock(2025, 6, 10, 8, 0));
    const domain::Due due = utcDue(wallClock(2025, 7, 1, 14, 30));

    EXPECT_EQ(TaskListComposerLogic::calendarFields(due, environment),
              (TaskScheduleFormFields{.date = "2025-07-01",
                                      .enabled = true,
                                      .reminderOffsetsSeconds = {},
                                      .time = "14:30",
                                      .timeZone = "UTC"}));
    // Without a due the picker still gets usable values: today's date and the 09:00 default, with
    // enabled set to false so that they do not count as a chosen due.
    EXPECT_EQ(TaskListComposerLogic::calendarFields(std::nullopt, environment),
              (TaskScheduleFormFields{.date = "2025-06-10",
                                      .enabled = false,
                                      .reminderOffsetsSeconds = {},
                                      .time = "09:00",
                                      .timeZone = "UTC"}));
    EXPECT_EQ(TaskListComposerLogic::calendarDisplayedDay(due, environment),
              (TaskScheduleDay{.year = 2025, .month = 7, .day = 1}));
    // The calendar opens on the month and day of the due, or on today when there is none.
    EXPECT_EQ(TaskListComposerLogic::calendarDisplayedDay(domain::Due{}, environment),
              (TaskScheduleDay{.year = 2025, .month = 6, .day = 10}));
    // Fields built from a due must convert back to the same due, so opening and confirming the
    // picker without a change alters nothing.
    EXPECT_EQ(TaskListComposerLogic::due(*TaskListComposerLogic::calendarFields(due, environment)),
              ComposerResult(due));
    // Differs from the accepted fields only by a reminder offset of 0, which is enough to refuse
    // the whole form.
    EXPECT_EQ(TaskListComposerLogic::due(TaskScheduleFormFields{.date = "2025-07-01",
                                                                .enabled = true,
                                                                .reminderOffsetsSeconds = {0},
                                                                .time = "14:30",
                                                                .timeZone = "UTC"}),
              ComposerResult(composerFailure("TASK_SCHEDULE_REMINDER_INVALID")));
}

}  // namespace
}  // namespace quorla::app_logic
