/*
 * Covers the schedule draft of a task, which keeps due fields, recurrence fields and relative due
 * fields side by side. changingRecurrence stores a new recurrence form and, when a recurrence
 * starts on an enabled due, derives the relative due from it. effectiveRecurrence turns the form
 * into a rule or an error, and preview lists the coming appearances or passes that error on.
 */
#include "AppLogic/TaskDetail/TaskDetailScheduleLogic.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace quorla::app_logic {
namespace {

// The weekday and month day agree with the date: 2025-03-07 is a Friday, ISO weekday 5.
TaskRecurrenceFormInput draftRecurrence(TaskRecurrenceKind kind, std::string zone) {
    return {.date = "2025-03-07",
            .kind = kind,
            .time = "08:00",
            .timeZone = std::move(zone),
            .every = 1,
            .isoWeekdays = {5},
            .monthDay = 7,
            .unit = domain::RecurrenceUnit::days};
}

// Due 2025-03-07 09:30 in Berlin (08:30 UTC) unless disabled, no recurrence yet.
TaskDetailScheduleDraft berlinDraft(bool enabled) {
    // The relative due starts disabled at 3 days and 12:00, values no preset in these tests
    // produces, so a row can tell an untouched relative due from a preset one.
    return {.fields = {.date = "2025-03-07",
                       .enabled = enabled,
                       .reminderOffsetsSeconds = {},
                       .time = "09:30",
                       .timeZone = "Europe/Berlin"},
            .recurrenceFields = draftRecurrence(TaskRecurrenceKind::none, "Europe/Berlin"),
            .relativeDueFields = {.enabled = false, .daysAfterAppearance = 3, .time = "12:00"}};
}

TEST(TaskDetailScheduleLogicTest, StartingARecurrencePresetsTheRelativeDue) {
    struct Case {
        const char* name;
        TaskDetailScheduleDraft draft;
        TaskRecurrenceFormInput input;
        TaskRecurrenceDueFields expected;
    };
    const TaskRecurrenceDueFields untouched{
        .enabled = false, .daysAfterAppearance = 3, .time = "12:00"};
    // Already recurring before the change, so moving to weekly does not count as starting a
    // recurrence and must keep the user's relative due.
    TaskDetailScheduleDraft alreadyDaily = berlinDraft(true);
    alreadyDaily.recurrenceFields = draftRecurrence(TaskRecurrenceKind::scheduledDaily, "UTC");
    TaskDetailScheduleDraft unparsable = berlinDraft(true);
    // The hour needs two digits, so this due cannot be read and there is no time to preset from.
    unparsable.fields.time = "9:30";
    // A preset applies on the step from none to a kind, with an enabled and readable due and a
    // readable zone. The time is converted to the new form's zone: 09:30 in Berlin is UTC+1 in
    // early March, so a form in UTC gets 08:30. Each remaining row breaks one of these conditions.
    const std::vector<Case> cases{
        {"the due's time in the new form's zone",
         berlinDraft(true),
         draftRecurrence(TaskRecurrenceKind::scheduledWeekly, "Europe/Berlin"),
         {.enabled = true, .daysAfterAppearance = 0, .time = "09:30"}},
        {"read in another zone",
         berlinDraft(true),
         draftRecurrence(TaskRecurrenceKind::scheduledWeekly, "UTC"),
         {.enabled = true, .daysAfterAppearance = 0, .time = "08:30"}},
        {"between two kinds", alreadyDaily,
         draftRecurrence(TaskRecurrenceKind::scheduledWeekly, "UTC"), untouched},
        {"without a due", berlinDraft(false),
         draftRecurrence(TaskRecurrenceKind::scheduledWeekly, "UTC"), untouched},
        {"back to none", berlinDraft(true), draftRecurrence(TaskRecurrenceKind::none, "UTC"),
         untouched},
        {"a due that does not parse", unparsable,
         draftRecurrence(TaskRecurrenceKind::scheduledWeekly, "UTC"), untouched},
        {"a zone that cannot be read", berlinDraft(true),
         draftRecurrence(TaskRecurrenceKind::scheduledWeekly, "Mars/Olympus"), untouched},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);

        const TaskDetailScheduleDraft changed =
            TaskDetailScheduleLogic::changingRecurrence(row.draft, row.input);

        // The form is stored as entered even when its zone cannot be read; only the preset is
        // skipped. The due fields stay as they were in every row.
        EXPECT_EQ(changed.recurrenceFields, row.input);
        EXPECT_EQ(changed.relativeDueFields, row.expected);
        EXPECT_EQ(changed.fields, row.draft.fields);
        EXPECT_EQ(changed.recurrenceKind(), row.input.kind);
    }
}

TEST(TaskDetailScheduleLogicTest, EffectiveRecurrenceAndPreview) {
    TaskDetailScheduleDraft daily = berlinDraft(true);
    daily.recurrenceFields = draftRecurrence(TaskRecurrenceKind::scheduledDaily, "UTC");
    TaskDetailScheduleDraft broken = daily;
    broken.recurrenceFields.time = "8:00";
    // 2025-03-07T08:00Z is the first appearance.
    const domain::Instant now{1741334400 - 60, 0};

    const auto appearances = TaskDetailScheduleLogic::preview(daily, std::nullopt, now);

    ASSERT_TRUE(appearances.has_value());
    // Five daily appearances, so the last one falls four days of 86400 seconds after the first.
    ASSERT_EQ(appearances->size(), 5u);
    EXPECT_EQ(appearances->front().at, (domain::Instant{1741334400, 0}));
    EXPECT_EQ(appearances->back().at, (domain::Instant{1741334400 + 4 * 86400, 0}));
    // No recurrence is a success with an empty list, not an error.
    EXPECT_EQ(TaskDetailScheduleLogic::preview(berlinDraft(true), std::nullopt, now),
              (std::expected<std::vector<domain::RecurrenceAppearance>, domain::DomainError>(
                  std::vector<domain::RecurrenceAppearance>{})));
    EXPECT_EQ(TaskDetailScheduleLogic::preview(broken, std::nullopt, now).error(),
              domain::DomainError{"TASK_RECURRENCE_TIME_INVALID"});
    EXPECT_EQ(TaskDetailScheduleLogic::effectiveRecurrence(broken).error(),
              domain::DomainError{"TASK_RECURRENCE_TIME_INVALID"});
    // The outer value says the form parsed, the inner one that it holds a rule rather than none.
    EXPECT_TRUE(TaskDetailScheduleLogic::effectiveRecurrence(daily).value().has_value());
}

}  // namespace
}  // namespace quorla::app_logic
