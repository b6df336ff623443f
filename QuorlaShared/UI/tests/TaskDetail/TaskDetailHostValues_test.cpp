/*
 * Checks three sets of pure functions that prepare values for the task detail screen: error codes
 * to input messages, membership facts to a person's label, and a task to its schedule summary. The
 * first two run over tables of cases, where neighbouring rows differ in the input that decides the
 * result. The last compares the summary with the task's own fields, with and without a task.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "AppLogic/testing/LocalMCP/LocalMCPTestAccount.h"
#include "Domain/Recurrence/RecurrenceRule.h"
#include "UI/TaskDetail/TaskDetailHostValues.h"

namespace quorla::ui {
namespace {

namespace values = TaskDetailHostValues;
using l10n::AppLocale;
using Code = std::optional<std::string>;

TEST(TaskDetailHostValuesTest, TitleCodesHaveTheirTextsAndTheOtherInputsTheirTooLongText) {
    struct Case {
        Code code;
        Code title;
        Code note;
        Code subtask;
        Code comment;
    };
    // The last row shows the rule: a code that isn't about the title gives no title text, while
    // note, subtask and comment show their length message for each code here. Those three stay
    // silent just when there is no code.
    const Case cases[] = {
        {std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt},
        {"TASK_TITLE_REQUIRED", "Enter a title.", "Keep the note within 10,000 characters.",
         "Keep subtasks within 300 characters.", "Keep comments within 1,000 characters."},
        {"TASK_TITLE_TOO_LONG", "Keep the title within 200 characters.",
         "Keep the note within 10,000 characters.", "Keep subtasks within 300 characters.",
         "Keep comments within 1,000 characters."},
        {"LOCAL_DATABASE_UNAVAILABLE", std::nullopt, "Keep the note within 10,000 characters.",
         "Keep subtasks within 300 characters.", "Keep comments within 1,000 characters."},
    };
    for (const Case& row : cases) {
        // An absent code has no text to print, so the trace calls it "none".
        SCOPED_TRACE(row.code.value_or("none"));

        EXPECT_EQ(values::titleError(row.code, AppLocale::en), row.title);
        EXPECT_EQ(values::noteError(row.code, AppLocale::en), row.note);
        EXPECT_EQ(values::subtaskError(row.code, AppLocale::en), row.subtask);
        EXPECT_EQ(values::commentError(row.code, AppLocale::en), row.comment);
    }
}

// Leaving outranks a name, and a name outranks being the signed-in user. So "Alex" without a
// membership reads "Former member", "Sam" signed in reads "Sam", and "You" needs a missing name.
TEST(TaskDetailHostValuesTest, AMemberIsNamedByTheirNameUnlessTheyLeft) {
    struct Case {
        const char* name;
        Code displayName;
        bool isSignedInUser;
        bool hasNoMembership;
        const char* label;
    };
    const Case cases[] = {
        {"named member", "Alex", false, false, "Alex"},
        {"named signed-in user", "Sam", true, false, "Sam"},
        {"nameless signed-in user", std::nullopt, true, false, "You"},
        {"nameless member", std::nullopt, false, false, "Unnamed member"},
        {"former member with a name", "Alex", false, true, "Former member"},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);

        EXPECT_EQ(values::memberLabel(row.displayName, row.isSignedInUser, row.hasNoMembership,
                                      AppLocale::en),
                  row.label);
    }
}

// The summary copies due, recurrence due and reminders, reduces the recurrence rule to its kind,
// and takes the device zone from the argument.
TEST(TaskDetailHostValuesTest, TheScheduleIsTheTasksAndWithoutATaskOnlyTheZone) {
    domain::Task task = app_logic::testing::testTask("t1");
    // The due, the recurrence rule and the device use three different zones, so a summary that
    // picked up the wrong one would fail below.
    task.due = domain::ScheduledDue{.at = {.seconds = 1704186000},
                                    .timeZone = domain::IanaTimeZone("Asia/Tokyo")};
    task.recurrenceDue = domain::RecurrenceRelativeDue{.daysAfterAppearance = 1, .localTime = {}};
    task.recurrence = domain::RecurrenceRuleValue<domain::IanaTimeZone>{
        domain::ScheduledDailyRecurrenceValue<domain::IanaTimeZone>{
            .anchorDate = {},
            .every = 1,
            .localTime = {},
            .timeZone = domain::IanaTimeZone("UTC")}};

    const TaskDetailScheduleSummary summary = values::scheduleSummary(task, "Europe/Berlin");

    EXPECT_EQ(summary.due, task.due);
    EXPECT_EQ(summary.recurrenceKind, app_logic::TaskRecurrenceKind::scheduledDaily);
    EXPECT_EQ(summary.recurrenceDue, task.recurrenceDue);
    // Compared with the task's own list, so the check holds whatever reminders the test task
    // starts with.
    EXPECT_EQ(summary.reminders, task.reminders);
    EXPECT_EQ(summary.deviceTimeZone, "Europe/Berlin");
    // Removes the rule but leaves recurrenceDue set: the kind must come from the rule, not from
    // the presence of a relative due.
    task.recurrence.reset();
    EXPECT_EQ(values::scheduleSummary(task, "UTC").recurrenceKind,
              app_logic::TaskRecurrenceKind::none);
    // Without a task nothing but the zone is filled, and the kind is `none`.
    EXPECT_EQ(values::scheduleSummary(std::nullopt, "UTC"),
              (TaskDetailScheduleSummary{.due = {},
                                         .recurrenceKind = app_logic::TaskRecurrenceKind::none,
                                         .recurrenceDue = std::nullopt,
                                         .reminders = {},
                                         .deviceTimeZone = "UTC"}));
}

}  // namespace
}  // namespace quorla::ui
