/*
 * Tests the decisions behind saving a task's draft: which draft groups a given moment commits,
 * what a schedule draft would write, and whether and in which order assignees are written. The
 * schedule cases combine a form draft with the stored due, reminders, recurrence and relative due,
 * and expect one of three plans: Unchanged, Commit or Invalid. One helper supplies valid form
 * values, and the expected domain values are built to match them, so a case shows just what it
 * varies.
 */
#include "AppLogic/TaskDetail/TaskDetailCommitLogic.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <vector>

#include "AppLogic/TaskDetail/TaskScheduleDateTimeLogic.h"
#include "AppLogic/testing/TaskDetail/WallClockReading.h"

namespace quorla::app_logic {
namespace {

using CommitPoint = TaskDetailCommitPoint;
using SchedulePlan = TaskDetailScheduleCommitPlan;
using Rule = domain::RecurrenceRuleValue<domain::IanaTimeZone>;

// The domain form of the recurrence fields set in commitScheduleDraft: day 7, month 3, 2025, each
// day at 09:30 UTC. Changing either side alone breaks the recurring cases.
const Rule kCommitDaily{domain::ScheduledDailyRecurrenceValue<domain::IanaTimeZone>{
    .anchorDate = {7, 3, 2025},
    .every = 1,
    .localTime = {9, 30},
    .timeZone = domain::IanaTimeZone{"UTC"}}};

// Fills both field sets with valid values, so a plan can be Invalid only through what a case
// passes in or overwrites. The weekday 5 agrees with the date, a Friday, but like monthDay and
// unit it leaves no trace in the daily rule the cases expect.
TaskDetailScheduleDraft commitScheduleDraft(bool enabled, std::vector<std::int64_t> offsets,
                                            TaskRecurrenceKind kind, bool relativeDue) {
    return {
        .fields = {.date = "2025-03-07",
                   .enabled = enabled,
                   .reminderOffsetsSeconds = std::move(offsets),
                   .time = "09:30",
                   .timeZone = "UTC"},
        .recurrenceFields = {.date = "2025-03-07",
                             .kind = kind,
                             .time = "09:30",
                             .timeZone = "UTC",
                             .every = 1,
                             .isoWeekdays = {5},
                             .monthDay = 7,
                             .unit = domain::RecurrenceUnit::days},
        .relativeDueFields = {.enabled = relativeDue, .daysAfterAppearance = 1, .time = "10:00"}};
}

// 2025-03-07T09:30Z.
domain::Due dueAtHalfPastNine() {
    // Goes through the same date logic as the form instead of a literal, and value() throws if the
    // conversion fails. The result is divided by 1000 because Instant is given whole seconds here,
    // 1741339800 for this time.
    const double milliseconds =
        TaskScheduleDateTimeLogic::milliseconds(testing::wallClock(2025, 3, 7, 9, 30), "UTC")
            .value();
    return domain::ScheduledDue{domain::Instant{static_cast<std::int64_t>(milliseconds / 1000), 0},
                                domain::IanaTimeZone{"UTC"}};
}

// Closing an editor commits just that editor's group, and blur commits content; the deadline,
// going to the background and leaving commit all three. Groups are compared as vectors, so their
// order, content, schedule, assignees, is part of the expectation.
TEST(TaskDetailCommitLogicTest, CommitPoints) {
    using enum TaskDetailDraftGroup;
    struct Case {
        const char* name;
        CommitPoint point;
        std::vector<TaskDetailDraftGroup> groups;
        // Concerns the content group alone, hence empty when the schedule or assignee editor
        // closes.
        std::optional<TaskDetailAutosaveTrigger> trigger;
        // True for closing an editor and for leaving, false for blur, the deadline and the
        // background, where an invalid draft goes unreported.
        bool reports;
    };
    const std::vector<Case> cases{
        {"content editor closed",
         {CommitPoint::EditorClosed{content}},
         {content},
         TaskDetailAutosaveTrigger::blur,
         true},
        {"schedule editor closed",
         {CommitPoint::EditorClosed{schedule}},
         {schedule},
         std::nullopt,
         true},
        {"assignee editor closed",
         {CommitPoint::EditorClosed{assignees}},
         {assignees},
         std::nullopt,
         true},
        {"blur", {CommitPoint::Blur{}}, {content}, TaskDetailAutosaveTrigger::blur, false},
        {"deadline",
         {CommitPoint::MaxWait{}},
         {content, schedule, assignees},
         TaskDetailAutosaveTrigger::interval,
         false},
        {"background",
         {CommitPoint::Background{}},
         {content, schedule, assignees},
         TaskDetailAutosaveTrigger::background,
         false},
        {"leave",
         {CommitPoint::Leave{}},
         {content, schedule, assignees},
         TaskDetailAutosaveTrigger::leave,
         true},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);

        EXPECT_EQ(TaskDetailCommitLogic::groups(row.point), row.groups);
        EXPECT_EQ(TaskDetailCommitLogic::contentTrigger(row.point), row.trigger);
        EXPECT_EQ(TaskDetailCommitLogic::reportsInvalidDraft(row.point), row.reports);
    }
    // Matches the 30000 that the deadline tests expect between the first edit and the commit.
    EXPECT_EQ(TaskDetailCommitLogic::maxWaitMilliseconds, 30000);
}

// Reminders are compared with the stored ones regardless of order but written in the form's order:
// 3600, 600 equals the stored 600, 3600, whereas 3600, 60 is committed as it stands.
TEST(TaskDetailCommitLogicTest, SchedulePlans) {
    const domain::Due due = dueAtHalfPastNine();
    const domain::Due none{domain::NoDue{}};
    // One day after appearance at 10:00, the domain counterpart of the helper's relative due
    // fields.
    const domain::RecurrenceRelativeDue nextDayAtTen{1, {10, 0}};
    struct Case {
        const char* name;
        TaskDetailScheduleDraft draft;
        domain::Due storedDue;
        std::vector<std::int64_t> storedOffsets;
        std::optional<Rule> storedRule;
        std::optional<domain::RecurrenceRelativeDue> storedRelativeDue;
        SchedulePlan expected;
    };
    // Each bad draft spoils one field of an otherwise valid draft: a time without its leading
    // zero, an interval of zero, and an hour past 23. The whole plan must then be Invalid, with no
    // partial commit of the parts that do parse.
    TaskDetailScheduleDraft badTime =
        commitScheduleDraft(true, {}, TaskRecurrenceKind::none, false);
    badTime.fields.time = "9:30";
    TaskDetailScheduleDraft badRecurrence =
        commitScheduleDraft(true, {}, TaskRecurrenceKind::scheduledDaily, false);
    badRecurrence.recurrenceFields.every = 0;
    TaskDetailScheduleDraft badRelativeDue =
        commitScheduleDraft(true, {}, TaskRecurrenceKind::scheduledDaily, true);
    badRelativeDue.relativeDueFields.time = "25:00";
    // What the reminders attach to decides whether they survive. With a daily rule and no relative
    // due, the form's 600 is dropped although the due is kept; with a relative due it is written
    // even though the schedule is disabled and the due is none. With neither due nor recurrence it
    // is dropped again. Reminders that would be written are checked first, so the repeated 600 is
    // Invalid. Fields left out of an expected Commit keep their defaults and are compared as well.
    const std::vector<Case> cases{
        {"reordered reminders only",
         commitScheduleDraft(true, {3600, 600}, TaskRecurrenceKind::none, false),
         due,
         {600, 3600},
         std::nullopt,
         std::nullopt,
         {SchedulePlan::Unchanged{}}},
        {"a changed reminder, written in form order",
         commitScheduleDraft(true, {3600, 60}, TaskRecurrenceKind::none, false),
         due,
         {600, 3600},
         std::nullopt,
         std::nullopt,
         {SchedulePlan::Commit{.due = due, .reminderOffsetsSeconds = {3600, 60}}}},
        {"recurring without relative due drops the reminders",
         commitScheduleDraft(true, {600}, TaskRecurrenceKind::scheduledDaily, false),
         due,
         {600},
         std::nullopt,
         std::nullopt,
         {SchedulePlan::Commit{
             .due = due, .reminderOffsetsSeconds = {}, .recurrence = kCommitDaily}}},
        {"recurring with relative due writes the form's reminders, due or not",
         commitScheduleDraft(false, {600}, TaskRecurrenceKind::scheduledDaily, true),
         due,
         {},
         std::nullopt,
         std::nullopt,
         {SchedulePlan::Commit{.due = none,
                               .reminderOffsetsSeconds = {600},
                               .recurrence = kCommitDaily,
                               .recurrenceDue = nextDayAtTen}}},
        {"recurring as stored",
         commitScheduleDraft(false, {600}, TaskRecurrenceKind::scheduledDaily, true),
         none,
         {600},
         kCommitDaily,
         nextDayAtTen,
         {SchedulePlan::Unchanged{}}},
        {"a relative due's reminders are validated",
         commitScheduleDraft(false, {600, 600}, TaskRecurrenceKind::scheduledDaily, true),
         none,
         {},
         std::nullopt,
         std::nullopt,
         {SchedulePlan::Invalid{}}},
        {"disabled fields are no due",
         commitScheduleDraft(false, {600}, TaskRecurrenceKind::none, false),
         due,
         {},
         std::nullopt,
         std::nullopt,
         {SchedulePlan::Commit{.due = none, .reminderOffsetsSeconds = {}}}},
        {"a schedule field that does not parse",
         badTime,
         due,
         {},
         std::nullopt,
         std::nullopt,
         {SchedulePlan::Invalid{}}},
        {"a recurrence the domain refuses",
         badRecurrence,
         due,
         {},
         std::nullopt,
         std::nullopt,
         {SchedulePlan::Invalid{}}},
        {"a relative due that does not parse",
         badRelativeDue,
         due,
         {},
         std::nullopt,
         std::nullopt,
         {SchedulePlan::Invalid{}}},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);

        EXPECT_EQ(TaskDetailCommitLogic::schedulePlan(row.draft, row.storedDue, row.storedOffsets,
                                                      row.storedRule, row.storedRelativeDue),
                  row.expected);
    }
}

// Repeats and order do not count as a change, so a, b equals b, a, b. The written order does
// matter and follows UTF-16 code units: uppercase A (0x41) precedes a (0x61), and the emoji's
// leading unit 0xD83D precedes 0xFF21. Comparing the UTF-8 bytes of the strings would reverse that
// last pair, since 0xF0 is above 0xEF.
TEST(TaskDetailCommitLogicTest, AssigneesAsSetsWrittenInUtf16Order) {
    const domain::UserId a{"a"};
    const domain::UserId b{"b"};

    EXPECT_FALSE(TaskDetailCommitLogic::assigneesChanged({a, b}, {b, a, b}));
    EXPECT_TRUE(TaskDetailCommitLogic::assigneesChanged({a}, {a, b}));
    EXPECT_EQ(TaskDetailCommitLogic::orderedAssignees({b, domain::UserId{"A"}, a}),
              (std::vector{domain::UserId{"A"}, a, b}));
    // U+1F600 sorts after U+FF21 by scalar but before it by UTF-16 units (a surrogate pair).
    EXPECT_EQ(TaskDetailCommitLogic::orderedAssignees(
                  {domain::UserId{"\U0001F600"}, domain::UserId{"\uFF21"}}),
              (std::vector{domain::UserId{"\U0001F600"}, domain::UserId{"\uFF21"}}));
}

}  // namespace
}  // namespace quorla::app_logic
