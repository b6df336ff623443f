#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "Domain/Task/TaskLogic.h"
#include "Domain/testing/DomainTestSupport.h"
#include "Domain/testing/FakeTimeZoneDatabase.h"
#include "Domain/testing/TaskFixtures.h"

namespace quorla::domain {
namespace {

using testing::dailyRule;
using testing::error;
using testing::kJanuaryFirst2024;
using testing::reminder;
using testing::scheduledDue;

using Rule = RecurrenceRuleValue<IanaTimeZone>;
using RuleChange = std::optional<std::optional<Rule>>;
using RelativeDueChange = std::optional<std::optional<RecurrenceRelativeDue>>;

const RuleChange kKeepRule;
const RuleChange kClearRule{std::optional<Rule>{}};
const RelativeDueChange kKeepRelativeDue;
const RelativeDueChange kClearRelativeDue{std::optional<RecurrenceRelativeDue>{}};

constexpr std::int64_t kHour = 3600;
constexpr std::int64_t kDay = 86400;

// An open recurring task: daily at 09:00 UTC, due a day after each appearance at 08:00, its
// current appearance on 2024-01-01 at 09:00.
Task recurringTask() {
    CreateTaskInput input = testing::fullTaskInput();
    input.status = TaskStatus::open;
    input.appearedAt = Instant{kJanuaryFirst2024 + 9 * kHour, 0};
    return TaskLogic::createTask(input).value();
}

Task withoutRecurrence(Task task) {
    task.recurrence.reset();
    task.recurrenceDue.reset();
    return task;
}

Rule dailyAt(int hour) {
    return {ScheduledDailyRecurrenceValue<IanaTimeZone>{.anchorDate = {1, 1, 2024},
                                                        .every = 1,
                                                        .localTime = {static_cast<double>(hour), 0},
                                                        .timeZone = IanaTimeZone{"UTC"}}};
}

const Due kInputDue{ScheduledDue{Instant{kJanuaryFirst2024 + 5 * kDay, 0}, IanaTimeZone{"UTC"}}};

ScheduledDue utcDue(std::int64_t seconds) {
    return ScheduledDue{Instant{seconds, 0}, IanaTimeZone{"UTC"}};
}

TEST(TaskLogicChangesTest, SetTaskStatusStampsCompletionAndClearsTheEditMark) {
    const Task open = recurringTask();
    Task completed = open;
    completed.status = TaskStatus::completed;
    const Instant t{kJanuaryFirst2024 + kDay, 9};

    Task completedAtT = open;
    completedAtT.status = TaskStatus::completed;
    completedAtT.completedAt = t;
    completedAtT.recurrenceEditedAt.reset();
    EXPECT_EQ(TaskLogic::setTaskStatus(open, TaskStatus::completed, t), completedAtT);

    Task completedWithoutInstant = completedAtT;
    completedWithoutInstant.completedAt.reset();
    EXPECT_EQ(TaskLogic::setTaskStatus(open, TaskStatus::completed, std::nullopt),
              completedWithoutInstant);

    EXPECT_EQ(TaskLogic::setTaskStatus(completed, TaskStatus::completed, t), completed);

    Task reopened = completed;
    reopened.status = TaskStatus::open;
    reopened.completedAt.reset();
    reopened.recurrenceEditedAt.reset();
    EXPECT_EQ(TaskLogic::setTaskStatus(completed, TaskStatus::open, t), reopened);
}

TEST(TaskLogicChangesTest, SetTaskPinnedNeverRefreshesAnExistingPin) {
    const Task pinned = recurringTask();
    Task unpinned = pinned;
    unpinned.pinnedAt.reset();
    const Instant later{kJanuaryFirst2024 + 2 * kDay, 0};
    Task pinnedLater = pinned;
    pinnedLater.pinnedAt = later;

    EXPECT_EQ(TaskLogic::setTaskPinned(pinned, true, later), pinned);
    EXPECT_EQ(TaskLogic::setTaskPinned(unpinned, false, later), unpinned);
    EXPECT_EQ(TaskLogic::setTaskPinned(pinned, false, later), unpinned);
    EXPECT_EQ(TaskLogic::setTaskPinned(unpinned, true, later), pinnedLater);
}

TEST(TaskLogicChangesTest, SetTaskAssigneesReplacesInOrderAndRefusesDuplicates) {
    Task task = recurringTask();
    task.assigneeUserIds = {UserId{"u3"}};
    Task expected = task;
    expected.assigneeUserIds = {UserId{"u1"}, UserId{"u2"}};

    EXPECT_EQ(TaskLogic::setTaskAssignees(task, {UserId{"u1"}, UserId{"u2"}}), expected);
    EXPECT_EQ(TaskLogic::setTaskAssignees(task, {UserId{"u1"}, UserId{"u1"}}),
              std::unexpected(error("TASK_ASSIGNEE_ID_DUPLICATED")));
    EXPECT_TRUE(TaskLogic::setTaskAssignees(task, {})->assigneeUserIds.empty());
}

// Each row changes one task; a success must equal the task with exactly the four schedule fields
// replaced.
struct ScheduleCase {
    const char* name;
    Task task;
    UpdateTaskScheduleInput input;
    std::optional<Rule> rule{};
    std::optional<RecurrenceRelativeDue> relativeDue{};
    Due due{};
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
    const ScheduledDue tenNextDayDue = utcDue(kJanuaryFirst2024 + kDay + 10 * kHour);
    const std::vector<Reminder> one{reminder("r2")};
    const std::vector<Reminder> none;

    return {
        {.name = "no rule, keep both: input due",
         .task = plain,
         .input = {kInputDue, kKeepRule, kKeepRelativeDue, one},
         .rule = std::nullopt,
         .relativeDue = std::nullopt,
         .due = kInputDue},
        {.name = "clear rule, keep relative due",
         .task = recurring,
         .input = {kInputDue, kClearRule, kKeepRelativeDue, one},
         .error = "TASK_RECURRENCE_DUE_REQUIRES_RULE"},
        {.name = "clear both: input due",
         .task = recurring,
         .input = {kInputDue, kClearRule, kClearRelativeDue, one},
         .rule = std::nullopt,
         .relativeDue = std::nullopt,
         .due = kInputDue},
        {.name = "relative due without any rule",
         .task = plain,
         .input = {kInputDue, kKeepRule, tenNextDay, one},
         .error = "TASK_RECURRENCE_DUE_REQUIRES_RULE"},
        {.name = "open, replace relative due: due from the appearance",
         .task = recurring,
         .input = {kInputDue, kKeepRule, tenNextDay, one},
         .rule = dailyRule(),
         .relativeDue = tenNextDay,
         .due = tenNextDayDue},
        {.name = "open, clear relative due: no due",
         .task = recurring,
         .input = {kInputDue, kKeepRule, kClearRelativeDue, none},
         .rule = dailyRule(),
         .relativeDue = std::nullopt,
         .due = NoDue{}},
        {.name = "open, clear relative due with a reminder",
         .task = recurring,
         .input = {kInputDue, kKeepRule, kClearRelativeDue, one},
         .error = "TASK_REMINDER_REQUIRES_DUE"},
        {.name = "open, not appeared, replace rule: own due",
         .task = notAppeared,
         .input = {kInputDue, dailyAt(7), kKeepRelativeDue, one},
         .rule = dailyAt(7),
         .relativeDue = recurring.recurrenceDue,
         .due = recurring.due},
        {.name = "open, not appeared, clear relative due: own due",
         .task = notAppeared,
         .input = {kInputDue, kKeepRule, kClearRelativeDue, one},
         .rule = dailyRule(),
         .relativeDue = std::nullopt,
         .due = recurring.due},
        {.name = "open, keep both: input due",
         .task = recurring,
         .input = {kInputDue, kKeepRule, kKeepRelativeDue, one},
         .rule = dailyRule(),
         .relativeDue = recurring.recurrenceDue,
         .due = kInputDue},
        {.name = "open, replace rule by an equal one: due from the appearance",
         .task = recurring,
         .input = {kInputDue, dailyRule(), kKeepRelativeDue, one},
         .rule = dailyRule(),
         .relativeDue = recurring.recurrenceDue,
         .due = utcDue(kJanuaryFirst2024 + kDay + 8 * kHour)},
        {.name = "completed, replace rule: input due",
         .task = completed,
         .input = {kInputDue, dailyAt(7), kKeepRelativeDue, one},
         .rule = dailyAt(7),
         .relativeDue = recurring.recurrenceDue,
         .due = kInputDue},
        {.name = "relative due before the new rule's time",
         .task = recurring,
         .input = {kInputDue,
                   dailyAt(10),
                   nineSameDay,
                   {reminder("a"), reminder("a"), reminder("b"), reminder("c")}},
         .error = "RECURRENCE_DUE_BEFORE_APPEARANCE"},
        {.name = "malformed relative due",
         .task = recurring,
         .input = {kInputDue, kKeepRule, RecurrenceRelativeDue{-1, {9, 0}}, one},
         .error = "RECURRENCE_RELATIVE_DUE_INVALID"},
        {.name = "four reminders, two sharing an id",
         .task = plain,
         .input = {kInputDue,
                   kKeepRule,
                   kKeepRelativeDue,
                   {reminder("a"), reminder("a"), reminder("b"), reminder("c")}},
         .error = "TASK_REMINDER_LIMIT_EXCEEDED"},
        {.name = "reminders sharing an id",
         .task = plain,
         .input = {kInputDue, kKeepRule, kKeepRelativeDue, {reminder("a"), reminder("a")}},
         .error = "TASK_REMINDER_ID_DUPLICATED"},
        {.name = "reminders without any due",
         .task = plain,
         .input = {NoDue{}, kKeepRule, kKeepRelativeDue, one},
         .error = "TASK_REMINDER_REQUIRES_DUE"},
        {.name = "reminders on a relative due with no due",
         .task = completed,
         .input = {NoDue{}, kKeepRule, kKeepRelativeDue, one},
         .rule = dailyRule(),
         .relativeDue = recurring.recurrenceDue,
         .due = NoDue{}},
    };
}

TEST(TaskLogicChangesTest, UpdateTaskScheduleChoosesTheDueAndChecksReminders) {
    const FakeTimeZoneDatabase database({"UTC"});

    for (ScheduleCase& c : scheduleCases()) {
        SCOPED_TRACE(c.name);
        const std::vector<Reminder> reminders = c.input.reminders;

        const auto changed = TaskLogic::updateTaskSchedule(c.task, std::move(c.input), database);

        if (c.error != nullptr) {
            EXPECT_EQ(changed, std::unexpected(error(c.error)));
            continue;
        }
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
    task.appearedAt = Instant{253402214400 + 9 * kHour, 0};

    EXPECT_EQ(TaskLogic::updateTaskSchedule(
                  task, {kInputDue, kKeepRule, RecurrenceRelativeDue{1, {9, 0}}, {}}, database),
              std::unexpected(error("RECURRENCE_DATE_OVERFLOW")));
}

}  // namespace
}  // namespace quorla::domain
