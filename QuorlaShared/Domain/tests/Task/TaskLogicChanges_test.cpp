/*
 * Checks the changes TaskLogic makes to an existing task: status, pin, assignees and schedule.
 * Each expected result is a copy of the starting task with only the affected fields set by hand,
 * so the comparison also shows that the rest is untouched. Schedule changes run from a table,
 * where a row gives the task, the input and either the four resulting schedule fields or an error
 * code. The hard part there is which due the task ends up with.
 */
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "Domain/Task/TaskLogic.h"
#include "Domain/tests/FakeTimeZoneDatabase.h"
#include "Domain/tests/TaskFixtures.h"

namespace quorla::domain {
namespace {

using testing::dailyRule;
using testing::kJanuaryFirst2024;
using testing::reminder;
using testing::scheduledDue;

using Rule = RecurrenceRuleValue<IanaTimeZone>;
using RuleChange = std::optional<std::optional<Rule>>;
using RelativeDueChange = std::optional<std::optional<RecurrenceRelativeDue>>;

// The nested optionals carry three requests. An empty outer value keeps what the task has, an
// outer value holding an empty inner one clears it, and an inner value replaces it.
const RuleChange kKeepRule;
// The inner type is spelled out so that the outer optional holds a value. Plain empty braces would
// give an empty outer one, which means keep.
const RuleChange kClearRule{std::optional<Rule>{}};
const RelativeDueChange kKeepRelativeDue;
const RelativeDueChange kClearRelativeDue{std::optional<RecurrenceRelativeDue>{}};

constexpr std::int64_t kHour = 3600;
constexpr std::int64_t kSecondsInDay = 86400;

DomainError changeError(const char* code) {
    return DomainError{code};
}

// An open recurring task: daily at 09:00 UTC, due a day after each appearance at 08:00, its
// current appearance on 2024-01-01 at 09:00.
Task recurringTask() {
    CreateTaskInput input = testing::fullTaskInput();
    input.status = TaskStatus::open;
    input.appearedAt = Instant{kJanuaryFirst2024 + 9 * kHour, 0};
    return TaskLogic::createTask(input).value();
}

// The rule and the relative due go together, because a relative due without a rule is refused. The
// task's own due stays.
Task withoutRecurrence(Task task) {
    task.recurrence.reset();
    task.recurrenceDue.reset();
    return task;
}

// Gives a rule that differs from the fixture's 09:00 only by its hour: 7 for a plain replacement,
// 10 to push the rule past a 09:00 due.
Rule dailyAt(int hour) {
    return {ScheduledDailyRecurrenceValue<IanaTimeZone>{
        {1, 1, 2024}, 1, {static_cast<double>(hour), 0}, IanaTimeZone{"UTC"}}};
}

// Five days after 1 January, so midnight on 6 January. The dues worked out from the appearance
// fall on 2 January, so the two sources cannot be mistaken for each other in the table.
const Due kInputDue{
    ScheduledDue{Instant{kJanuaryFirst2024 + 5 * kSecondsInDay, 0}, IanaTimeZone{"UTC"}}};

ScheduledDue utcDue(std::int64_t seconds) {
    return ScheduledDue{Instant{seconds, 0}, IanaTimeZone{"UTC"}};
}

TEST(TaskLogicChangesTest, SetTaskStatusStampsCompletionAndClearsTheEditMark) {
    const Task open = recurringTask();
    // Made by hand rather than by setTaskStatus, so it keeps the completion instant and edit mark
    // of the open task. The later checks can then tell a call that changes nothing from one that
    // stamps or clears.
    Task completed = open;
    completed.status = TaskStatus::completed;
    const Instant t{kJanuaryFirst2024 + kSecondsInDay, 9};

    Task completedAtT = open;
    completedAtT.status = TaskStatus::completed;
    completedAtT.completedAt = t;
    completedAtT.recurrenceEditedAt.reset();
    EXPECT_EQ(TaskLogic::setTaskStatus(open, TaskStatus::completed, t), completedAtT);

    // Completing without an instant must empty completedAt, not keep what the task held before.
    Task completedWithoutInstant = completedAtT;
    completedWithoutInstant.completedAt.reset();
    EXPECT_EQ(TaskLogic::setTaskStatus(open, TaskStatus::completed, std::nullopt),
              completedWithoutInstant);

    // The status does not change here, so t is ignored and the edit mark survives.
    EXPECT_EQ(TaskLogic::setTaskStatus(completed, TaskStatus::completed, t), completed);

    Task reopened = completed;
    reopened.status = TaskStatus::open;
    reopened.completedAt.reset();
    reopened.recurrenceEditedAt.reset();
    // Reopening is also given t, but the result must have no completion instant.
    EXPECT_EQ(TaskLogic::setTaskStatus(completed, TaskStatus::open, t), reopened);
}

TEST(TaskLogicChangesTest, SetTaskPinnedNeverRefreshesAnExistingPin) {
    const Task pinned = recurringTask();
    Task unpinned = pinned;
    unpinned.pinnedAt.reset();
    const Instant later{kJanuaryFirst2024 + 2 * kSecondsInDay, 0};
    Task pinnedLater = pinned;
    pinnedLater.pinnedAt = later;

    // The later instant is offered but the first pin stands; it is used only when a task goes from
    // unpinned to pinned.
    EXPECT_EQ(TaskLogic::setTaskPinned(pinned, true, later), pinned);
    EXPECT_EQ(TaskLogic::setTaskPinned(unpinned, false, later), unpinned);
    EXPECT_EQ(TaskLogic::setTaskPinned(pinned, false, later), unpinned);
    EXPECT_EQ(TaskLogic::setTaskPinned(unpinned, true, later), pinnedLater);
}

TEST(TaskLogicChangesTest, SetTaskAssigneesReplacesInOrderAndRefusesDuplicates) {
    Task task = recurringTask();
    // The earlier assignee must be gone afterwards, which shows that the new list replaces the old
    // one and is not added to it.
    task.assigneeUserIds = {UserId{"u3"}};
    Task expected = task;
    expected.assigneeUserIds = {UserId{"u1"}, UserId{"u2"}};

    EXPECT_EQ(TaskLogic::setTaskAssignees(task, {UserId{"u1"}, UserId{"u2"}}), expected);
    EXPECT_EQ(TaskLogic::setTaskAssignees(task, {UserId{"u1"}, UserId{"u1"}}),
              std::unexpected(changeError("TASK_ASSIGNEE_ID_DUPLICATED")));
    EXPECT_TRUE(TaskLogic::setTaskAssignees(task, {})->assigneeUserIds.empty());
}

// Each row changes one task; a success must equal the task with exactly the four schedule fields
// replaced.
struct ScheduleCase {
    const char* name;
    Task task;
    UpdateTaskScheduleInput input;
    // The rule, relative due and due say what a successful change must leave behind. They are not
    // looked at when error is set, so the failing rows leave them empty.
    std::optional<Rule> rule;
    std::optional<RecurrenceRelativeDue> relativeDue;
    Due due;
    const char* error = nullptr;
};

std::vector<ScheduleCase> scheduleCases() {
    const Task recurring = recurringTask();
    const Task plain = withoutRecurrence(recurring);
    Task notAppeared = recurring;
    notAppeared.appearedAt.reset();
    Task completed = recurring;
    completed.status = TaskStatus::completed;
    const RecurrenceRelativeDue tenNextDay{1, {10, 0}};
    const RecurrenceRelativeDue nineSameDay{0, {9, 0}};
    // The relative due counts calendar days from the date of the appearance and then sets the
    // time. An appearance on 1 January at 09:00 with one day at 10:00 gives 2 January at 10:00,
    // not 09:00 plus 24 hours.
    const ScheduledDue tenNextDayDue = utcDue(kJanuaryFirst2024 + kSecondsInDay + 10 * kHour);
    const std::vector<Reminder> one{reminder("r2")};
    // Clearing the relative due of an appeared open task leaves it with no due, and a reminder
    // would then be refused, so that row needs an empty list.
    const std::vector<Reminder> none;

    // The input's due is used when the task ends with no rule, is completed, or keeps both rule
    // and relative due. When an open recurring task has either one changed, the input's due is
    // ignored: before its first appearance the task keeps its own due, and afterwards the due is
    // worked out from the appearance, or is none if the relative due was cleared. Sending an equal
    // rule counts as a change. The rows with four reminders also fix the order of checks: relative
    // due first, then the number of reminders, then repeated ids.
    return {
        {"no rule, keep both: input due",
         plain,
         {kInputDue, kKeepRule, kKeepRelativeDue, one},
         std::nullopt,
         std::nullopt,
         kInputDue},
        {"clear rule, keep relative due",
         recurring,
         {kInputDue, kClearRule, kKeepRelativeDue, one},
         {},
         {},
         {},
         "TASK_RECURRENCE_DUE_REQUIRES_RULE"},
        {"clear both: input due",
         recurring,
         {kInputDue, kClearRule, kClearRelativeDue, one},
         std::nullopt,
         std::nullopt,
         kInputDue},
        {"relative due without any rule",
         plain,
         {kInputDue, kKeepRule, tenNextDay, one},
         {},
         {},
         {},
         "TASK_RECURRENCE_DUE_REQUIRES_RULE"},
        {"open, replace relative due: due from the appearance",
         recurring,
         {kInputDue, kKeepRule, tenNextDay, one},
         dailyRule(),
         tenNextDay,
         tenNextDayDue},
        {"open, clear relative due: no due",
         recurring,
         {kInputDue, kKeepRule, kClearRelativeDue, none},
         dailyRule(),
         std::nullopt,
         NoDue{}},
        {"open, clear relative due with a reminder",
         recurring,
         {kInputDue, kKeepRule, kClearRelativeDue, one},
         {},
         {},
         {},
         "TASK_REMINDER_REQUIRES_DUE"},
        {"open, not appeared, replace rule: own due",
         notAppeared,
         {kInputDue, dailyAt(7), kKeepRelativeDue, one},
         dailyAt(7),
         recurring.recurrenceDue,
         recurring.due},
        {"open, not appeared, clear relative due: own due",
         notAppeared,
         {kInputDue, kKeepRule, kClearRelativeDue, one},
         dailyRule(),
         std::nullopt,
         recurring.due},
        {"open, keep both: input due",
         recurring,
         {kInputDue, kKeepRule, kKeepRelativeDue, one},
         dailyRule(),
         recurring.recurrenceDue,
         kInputDue},
        {"open, replace rule by an equal one: due from the appearance",
         recurring,
         {kInputDue, dailyRule(), kKeepRelativeDue, one},
         dailyRule(),
         recurring.recurrenceDue,
         utcDue(kJanuaryFirst2024 + kSecondsInDay + 8 * kHour)},
        {"completed, replace rule: input due",
         completed,
         {kInputDue, dailyAt(7), kKeepRelativeDue, one},
         dailyAt(7),
         recurring.recurrenceDue,
         kInputDue},
        {"relative due before the new rule's time",
         recurring,
         {kInputDue,
          dailyAt(10),
          nineSameDay,
          {reminder("a"), reminder("a"), reminder("b"), reminder("c")}},
         {},
         {},
         {},
         "RECURRENCE_DUE_BEFORE_APPEARANCE"},
        {"malformed relative due",
         recurring,
         {kInputDue, kKeepRule, RecurrenceRelativeDue{-1, {9, 0}}, one},
         {},
         {},
         {},
         "RECURRENCE_RELATIVE_DUE_INVALID"},
        {"four reminders, two sharing an id",
         plain,
         {kInputDue,
          kKeepRule,
          kKeepRelativeDue,
          {reminder("a"), reminder("a"), reminder("b"), reminder("c")}},
         {},
         {},
         {},
         "TASK_REMINDER_LIMIT_EXCEEDED"},
        {"reminders sharing an id",
         plain,
         {kInputDue, kKeepRule, kKeepRelativeDue, {reminder("a"), reminder("a")}},
         {},
         {},
         {},
         "TASK_REMINDER_ID_DUPLICATED"},
        {"reminders without any due",
         plain,
         {NoDue{}, kKeepRule, kKeepRelativeDue, one},
         {},
         {},
         {},
         "TASK_REMINDER_REQUIRES_DUE"},
        {"reminders on a relative due with no due",
         completed,
         {NoDue{}, kKeepRule, kKeepRelativeDue, one},
         dailyRule(),
         recurring.recurrenceDue,
         NoDue{}},
    };
}

TEST(TaskLogicChangesTest, UpdateTaskScheduleChoosesTheDueAndChecksReminders) {
    // The rules and dues in the table are in UTC, so one zone is enough.
    const FakeTimeZoneDatabase database({"UTC"});

    for (ScheduleCase& c : scheduleCases()) {
        SCOPED_TRACE(c.name);
        // Copied before the input is moved into the call, because the expected task needs the
        // reminders afterwards.
        const std::vector<Reminder> reminders = c.input.reminders;

        const auto changed = TaskLogic::updateTaskSchedule(c.task, std::move(c.input), database);

        if (c.error != nullptr) {
            EXPECT_EQ(changed, std::unexpected(changeError(c.error)));
            continue;
        }
        // Starting from the row's own task means that a change to any field outside the four fails
        // the comparison.
        Task expected = c.task;
        expected.recurrence = c.rule;
        expected.recurrenceDue = c.relativeDue;
        expected.due = c.due;
        expected.reminders = reminders;
        EXPECT_EQ(changed, expected);
    }
}

TEST(TaskLogicChangesTest, UpdateTaskScheduleReportsAnAppearanceDueBeyondTheCalendar) {
    const FakeTimeZoneDatabase database({"UTC"});
    Task task = recurringTask();
    // One day after this appearance is a date that cannot be represented. The new relative due in
    // the input is what forces the due to be worked out from the appearance; with both parts kept,
    // the input's due would be used and the date would not be reached.
    task.appearedAt = Instant{253402214400 + 9 * kHour, 0};

    EXPECT_EQ(TaskLogic::updateTaskSchedule(
                  task, {kInputDue, kKeepRule, RecurrenceRelativeDue{1, {9, 0}}, {}}, database),
              std::unexpected(changeError("RECURRENCE_DATE_OVERFLOW")));
}

}  // namespace
}  // namespace quorla::domain
