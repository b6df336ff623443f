#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "AppLogic/TaskList/TaskListTodayLogic.h"
#include "Domain/testing/TaskFixtures.h"

namespace quorla::app_logic {
namespace {

// 2025-03-07T12:00:00Z; the day ends at 2025-03-08T00:00:00Z in UTC.
constexpr double kTodayNoonMilliseconds = 1741348800000;
constexpr std::int64_t kTodayEndSeconds = 1741392000;

struct TodayRow {
    std::string id;
    std::optional<domain::Instant> due = std::nullopt;
    std::optional<domain::Instant> pinnedAt = std::nullopt;
    bool completed = false;
    bool recurring = false;
    std::optional<domain::Instant> appearedAt = std::nullopt;
};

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

std::vector<std::string> todayIds(const std::vector<TodayRow>& rows, const std::string& zone) {
    std::vector<domain::Task> tasks;
    for (const TodayRow& row : rows) {
        tasks.push_back(todayTask(row));
    }
    std::vector<std::string> ids;
    for (const domain::Task& task :
         TaskListTodayLogic::tasks(std::move(tasks), kTodayNoonMilliseconds, zone)) {
        ids.push_back(task.id.value);
    }
    return ids;
}

TEST(TaskListTodayLogicTest, DayEndsAtTheNextLocalMidnight) {
    struct Case {
        const char* name;
        double nowMilliseconds;
        std::string zone;
        std::optional<double> expected;
    };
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
    EXPECT_TRUE(todayIds(rows, "Mars/Olympus").empty());
}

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

}  // namespace
}  // namespace quorla::app_logic
