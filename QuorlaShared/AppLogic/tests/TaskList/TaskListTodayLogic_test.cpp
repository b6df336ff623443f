/*
 * Checks the rules of the Today list: when the local day ends, which tasks belong to it, their
 * order, their split into sections and count, the label of a due, the state kept during a reload
 * and the wait for the next minute. Compact TodayRow values become tasks through todayTask, and
 * todayIds runs them through the selection. Times are passed in as arguments, so results do not
 * depend on the clock of the machine.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "AppLogic/AccountData/AccountTaskQuerySubscription.h"
#include "AppLogic/TaskList/TaskListTodayLogic.h"
#include "AppLogic/testing/TaskList/IcuDateText.h"
#include "AppLogic/testing/TaskList/RecordingTranslate.h"
#include "Domain/testing/TaskFixtures.h"

namespace quorla::app_logic {
namespace {

// 2025-03-07T12:00:00Z; the day ends at 2025-03-08T00:00:00Z in UTC.
constexpr double kTodayNoonMilliseconds = 1741348800000;
// Counted in seconds, as an Instant is, while the noon above is in milliseconds: 1741348800 + 12 *
// 3600.
constexpr std::int64_t kTodayEndSeconds = 1741392000;

// The defaults describe an open, unpinned task without due or recurrence, so each row of a test
// names only what sets it apart.
struct TodayRow {
    std::string id;
    std::optional<domain::Instant> due = std::nullopt;
    std::optional<domain::Instant> pinnedAt = std::nullopt;
    bool completed = false;
    bool recurring = false;
    std::optional<domain::Instant> appearedAt = std::nullopt;
};

// Starts from the minimal task and overwrites what the row controls. The due always carries UTC;
// the zone that decides the end of the day is a separate argument of the functions under test.
domain::Task todayTask(const TodayRow& row) {
    domain::Task task = domain::testing::minimalTask();
    task.id = domain::TaskId{row.id};
    if (row.due) {
        task.due = domain::ScheduledDue{*row.due, domain::IanaTimeZone{"UTC"}};
    }
    task.pinnedAt = row.pinnedAt;
    task.status = row.completed ? domain::TaskStatus::completed : domain::TaskStatus::open;
    if (row.recurring) {
        task.recurrence = domain::testing::dailyRule();
    }
    task.appearedAt = row.appearedAt;
    return task;
}

// Runs both order, which gives positions, and tasks, which gives the tasks themselves, and expects
// them to agree, so each selection test covers both.
std::vector<std::string> todayIds(const std::vector<TodayRow>& rows, const std::string& zone) {
    std::vector<domain::Task> tasks;
    for (const TodayRow& row : rows) {
        tasks.push_back(todayTask(row));
    }
    // The positions `order` gives name the same tasks in the same order.
    std::vector<std::string> ordered;
    // This loop has to finish before the call below, which moves the vector away; the positions
    // index into it.
    for (const std::size_t index : TaskListTodayLogic::order(tasks, kTodayNoonMilliseconds, zone)) {
        ordered.push_back(tasks.at(index).id.value);
    }
    std::vector<std::string> ids;
    for (const domain::Task& task :
         TaskListTodayLogic::tasks(std::move(tasks), kTodayNoonMilliseconds, zone)) {
        ids.push_back(task.id.value);
    }
    EXPECT_EQ(ordered, ids);
    return ids;
}

// The result is in seconds although the input is in milliseconds, and it is empty for an unknown
// zone or a time that is not finite.
TEST(TaskListTodayLogicTest, DayEndsAtTheNextLocalMidnight) {
    struct Case {
        const char* name;
        double nowMilliseconds;
        std::string zone;
        std::optional<double> expected;
    };
    // At exactly midnight the new day has begun, so its end is 86400 seconds later. Berlin's
    // 25-hour day ends at 23:00 UTC, where adding 24 hours to its start would stop an hour short.
    // In Sao Paulo the clock jumps from 00:00 to 01:00, and the day ends at that jump.
    const std::vector<Case> cases{
        {"UTC", kTodayNoonMilliseconds, "UTC", kTodayEndSeconds},
        {"fixed offset before its midnight", 1741372140000, "+05:30", 1741372200},
        {"fixed offset at its midnight", 1741372200000, "+05:30", 1741372200 + 86400},
        {"day of 25 hours", 1761480000000, "Europe/Berlin", 1761519600},
        {"skipped midnight", 1541246400000, "America/Sao_Paulo", 1541300400},
        {"unknown zone", kTodayNoonMilliseconds, "Mars/Olympus", std::nullopt},
        {"time not finite", std::numeric_limits<double>::quiet_NaN(), "UTC", std::nullopt},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);

        EXPECT_EQ(TaskListTodayLogic::endOfDay(row.nowMilliseconds, row.zone), row.expected);
    }
}

// A task needs a due before the end of the day, or a recurrence with an appearance before it. The
// limit is exclusive: one millisecond before the end is in, the end itself is out. Pinning alone
// does not qualify a task, and neither does an appearance without recurrence.
TEST(TaskListTodayLogicTest, SelectsOpenTasksDueBeforeTheEndOfToday) {
    const domain::Instant atEnd{kTodayEndSeconds, 0};
    const domain::Instant justBeforeEnd{kTodayEndSeconds - 1, 999000000};
    const domain::Instant lastWeek{kTodayEndSeconds - 8 * 86400, 0};
    const std::vector<TodayRow> rows{
        {.id = "at end", .due = atEnd},
        {.id = "before end", .due = justBeforeEnd},
        {.id = "completed", .due = lastWeek, .completed = true},
        {.id = "pinned without due", .pinnedAt = domain::Instant{5, 0}},
        {.id = "appeared", .recurring = true, .appearedAt = domain::Instant{1000, 0}},
        {.id = "appears tomorrow", .recurring = true, .appearedAt = atEnd},
        {.id = "appeared, not recurring", .appearedAt = domain::Instant{1000, 0}},
        {.id = "overdue", .due = lastWeek},
    };

    EXPECT_EQ(todayIds(rows, "UTC"),
              (std::vector<std::string>{"overdue", "before end", "appeared"}));
    // Without a valid zone there is no end of day, so nothing is selected.
    EXPECT_TRUE(todayIds(rows, "Mars/Olympus").empty());
}

// Keys apply in turn: pinned before unpinned, later pin first, earlier due first, tasks without a
// due last, then input order. "pinned late" leads by a single nanosecond although its due is later
// than that of the next task.
TEST(TaskListTodayLogicTest, OrdersPinnedFirstThenByDueThenInInputOrder) {
    const domain::Instant morning{kTodayEndSeconds - 15 * 3600, 0};
    const domain::Instant evening{kTodayEndSeconds - 3 * 3600, 0};
    const domain::Instant appeared{1000, 0};
    const std::vector<TodayRow> rows{
        {.id = "recurring", .recurring = true, .appearedAt = appeared},
        {.id = "evening", .due = evening},
        {.id = "pinned early", .due = evening, .pinnedAt = domain::Instant{10, 0}},
        {.id = "morning", .due = morning},
        {.id = "pinned late", .due = evening, .pinnedAt = domain::Instant{10, 1}},
        {.id = "pinned early, earlier due", .due = morning, .pinnedAt = domain::Instant{10, 0}},
        {.id = "evening again", .due = evening},
        {.id = "recurring again", .recurring = true, .appearedAt = appeared},
    };

    EXPECT_EQ(todayIds(rows, "UTC"),
              (std::vector<std::string>{"pinned late", "pinned early, earlier due", "pinned early",
                                        "morning", "evening", "evening again", "recurring",
                                        "recurring again"}));
}

// A pinned task goes to the pinned section even when it is overdue, so no task appears twice. Pins
// are sorted by latest pin time; equal pins and the other sections keep the input order.
TEST(TaskListTodayLogicTest, SplitsIntoPinnedOverdueAndToday) {
    // The same instant as the noon constant. A due equal to it is still today's, while one a
    // millisecond earlier is overdue.
    const domain::Instant now{kTodayEndSeconds - 12 * 3600, 0};
    const std::vector<domain::Task> today{
        todayTask({.id = "recurring", .recurring = true, .appearedAt = domain::Instant{1000, 0}}),
        todayTask({.id = "due now", .due = now}),
        todayTask({.id = "pinned early", .pinnedAt = domain::Instant{10, 0}}),
        todayTask({.id = "overdue", .due = domain::Instant{now.seconds - 1, 999000000}}),
        todayTask({.id = "pinned late", .due = now, .pinnedAt = domain::Instant{20, 0}}),
        todayTask({.id = "pinned overdue",
                   .due = domain::Instant{5, 0},
                   .pinnedAt = domain::Instant{10, 0}}),
    };
    const auto ids = [](const std::vector<domain::Task>& tasks) {
        std::vector<std::string> result;
        for (const domain::Task& task : tasks) {
            result.push_back(task.id.value);
        }
        return result;
    };

    const TodayTaskSections sections = TaskListTodayLogic::split(today, kTodayNoonMilliseconds);

    EXPECT_EQ(ids(sections.pinned),
              (std::vector<std::string>{"pinned late", "pinned early", "pinned overdue"}));
    EXPECT_EQ(ids(sections.overdue), std::vector<std::string>{"overdue"});
    EXPECT_EQ(ids(sections.today), (std::vector<std::string>{"recurring", "due now"}));
    // split places all six tasks it is given and does not filter, whereas count applies the Today
    // rule again and drops "pinned early", leaving 5.
    EXPECT_EQ(sections.count(), today.size());
    EXPECT_EQ(TaskListTodayLogic::count(today, kTodayNoonMilliseconds, "UTC"), 5u)
        << "a pinned task without due or recurrence is no Today task";
    EXPECT_EQ(TaskListTodayLogic::count(today, kTodayNoonMilliseconds, "Mars/Olympus"), 0u);
}

TEST(TaskListTodayLogicTest, LabelsADueInTheDeviceZone) {
    // 2025-07-01T10:40Z, 12:40 in Berlin (two hours ahead of UTC).
    constexpr double kNow = 1751366400000;
    // The summer offset also serves the dates 200 days away, which fall in winter: only their day
    // is formatted, and 10:40 UTC is the same day in Berlin with either offset.
    constexpr double kBerlinOffset = 2 * 3600000;
    constexpr double kDay = 86400000;
    const TaskListDueEnvironment environment{
        .deviceTimeZone = "Europe/Berlin", .locale = "en-XA", .nowMilliseconds = kNow};
    // The instant keeps whole seconds, which loses nothing because the times used here are
    // multiples of 1000 milliseconds.
    const auto due = [](double milliseconds, const char* zone = "Europe/Berlin") {
        return domain::Due{
            domain::ScheduledDue{domain::Instant{static_cast<std::int64_t>(milliseconds / 1000), 0},
                                 domain::IanaTimeZone{zone}}};
    };
    // The expected text uses plain English although the environment asks for en-XA, so dates must
    // read as English under that pseudo-locale.
    const auto text = [&](const char* skeleton, double at) {
        return testing::icuTemplateText("en", skeleton, at + kBerlinOffset);
    };
    struct Case {
        const char* name;
        domain::Due due;
        bool completed;
        std::optional<TaskListDueLabel> expected;
    };
    const auto label = [](const char* key, std::map<std::string, std::string> placeholders,
                          TaskListDueTone tone) {
        return TaskListDueLabel{.text = testing::translated(key, placeholders), .tone = tone};
    };
    // Another day's date with its weekday, in the locale's own form of them.
    const auto dated = [&](const char* skeleton, double at) {
        return TaskListDueLabel{.text = text(skeleton, at), .tone = TaskListDueTone::muted};
    };
    const double earlierToday = kNow - 3 * 3600000;
    const double lastYear = kNow - 200 * kDay;
    // An open task is overdue once its due has passed, even on the same day, and then shows a date
    // instead of a time. A completed one is never overdue and is muted. The year is added only
    // when it differs from the current one: 200 days on is January 2026. The Tokyo case shows that
    // the stored zone does not affect the label.
    const std::vector<Case> cases{
        {"no due", domain::Due{}, false, std::nullopt},
        {"due exactly now", due(kNow), false,
         label("taskList.dueTodayLabel", {{"time", text("jmm", kNow)}}, TaskListDueTone::signal)},
        {"due now, stored in another zone", due(kNow, "Asia/Tokyo"), false,
         label("taskList.dueTodayLabel", {{"time", text("jmm", kNow)}}, TaskListDueTone::signal)},
        {"completed, due earlier today", due(earlierToday), true,
         label("taskList.dueTodayLabel", {{"time", text("jmm", earlierToday)}},
               TaskListDueTone::muted)},
        {"open, due earlier today", due(earlierToday), false,
         label("taskList.dueOverdueLabel", {{"date", text("Md", earlierToday)}},
               TaskListDueTone::signal)},
        {"completed, due yesterday", due(kNow - kDay), true, dated("MEd", kNow - kDay)},
        {"due tomorrow", due(kNow + kDay), false, dated("MEd", kNow + kDay)},
        {"due next year", due(kNow + 200 * kDay), false, dated("yMEd", kNow + 200 * kDay)},
        {"overdue from last year", due(lastYear), false,
         label("taskList.dueOverdueLabel", {{"date", text("yMd", lastYear)}},
               TaskListDueTone::signal)},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        testing::RecordingTranslate translate;

        const auto result = TaskListTodayLogic::formatDue(row.due, row.completed, environment,
                                                          translate.function());

        EXPECT_EQ(result, row.expected);
        // Expected texts made by translated start with their key, which tells them apart from
        // plain dates. A plain date must not reach the translator at all, and the other labels
        // must do so exactly once.
        const bool translated = row.expected && row.expected->text.starts_with("taskList.");
        EXPECT_EQ(translate.calls().size(), translated ? 1u : 0u);
    }
}

// The first argument is the previous state and the second the new one. Only ready followed by
// loading keeps the old state; an error replaces the tasks, and loading after an error shows as
// loading.
TEST(TaskListTodayLogicTest, KeepsTheLastTasksWhileAQueryReloads) {
    const AccountTaskQueryState ready{
        AccountTaskQueryState::Ready{{domain::testing::minimalTask()}}};
    const AccountTaskQueryState loading{AccountTaskQueryState::Loading{}};
    const AccountTaskQueryState error{AccountTaskQueryState::Error{}};

    EXPECT_EQ(TaskListTodayLogic::queryState(ready, loading), ready);
    EXPECT_EQ(TaskListTodayLogic::queryState(loading, ready), ready);
    EXPECT_EQ(TaskListTodayLogic::queryState(ready, error), error);
    EXPECT_EQ(TaskListTodayLogic::queryState(loading, loading), loading);
    EXPECT_EQ(TaskListTodayLogic::queryState(error, loading), loading);
}

// On an exact boundary the wait is a full minute and not 0, so a timer set from it would not fire
// again at once. Fractions are kept: 59999.5 into the minute leaves 0.5.
TEST(TaskListTodayLogicTest, WaitsForTheNextMinuteBoundary) {
    EXPECT_EQ(TaskListTodayLogic::millisecondsUntilNextMinute(kTodayNoonMilliseconds), 60000);
    EXPECT_EQ(TaskListTodayLogic::millisecondsUntilNextMinute(kTodayNoonMilliseconds + 1), 59999);
    EXPECT_EQ(TaskListTodayLogic::millisecondsUntilNextMinute(kTodayNoonMilliseconds + 59999.5),
              0.5);
}

}  // namespace
}  // namespace quorla::app_logic
