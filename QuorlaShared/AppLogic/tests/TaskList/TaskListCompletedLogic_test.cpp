#include "AppLogic/TaskList/TaskListCompletedLogic.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "AppLogic/TaskList/TaskListReorderLogic.h"
#include "Domain/testing/TaskFixtures.h"

namespace quorla::app_logic {
namespace task_list_completed_test {

using domain::CompletedTaskVisibility;
using domain::Instant;
using TaskListCompletedLogic::cutoff;

TEST(TaskListCompletedLogicTest, CutoffSplitsNowAndCountsBackWholeDays) {
    struct Case {
        const char* name;
        CompletedTaskVisibility visibility;
        double now;
        std::optional<Instant> expected;
    };
    const std::vector<Case> cases{
        {"immediately", CompletedTaskVisibility::immediately, 1000123, Instant{1000, 123000000}},
        {"one day", CompletedTaskVisibility::day1, 1000123, Instant{-85400, 123000000}},
        {"three days", CompletedTaskVisibility::day3, 1000123, Instant{1000 - 259200, 123000000}},
        {"seven days", CompletedTaskVisibility::day7, 1000123, Instant{1000 - 604800, 123000000}},
        {"fourteen days", CompletedTaskVisibility::day14, 1000123,
         Instant{1000 - 1209600, 123000000}},
        {"thirty days", CompletedTaskVisibility::day30, 1000123,
         Instant{1000 - 2592000, 123000000}},
        {"before 1970", CompletedTaskVisibility::immediately, -1, Instant{-1, 999000000}},
        {"sub-millisecond", CompletedTaskVisibility::immediately, 1500.25, Instant{1, 500250000}},
        {"never", CompletedTaskVisibility::never, 1000123, std::nullopt},
        {"NaN", CompletedTaskVisibility::immediately, std::nan(""), std::nullopt},
        {"infinite", CompletedTaskVisibility::day1, std::numeric_limits<double>::infinity(),
         std::nullopt},
        {"seconds beyond 64 bits", CompletedTaskVisibility::immediately, 1e22, std::nullopt},
        {"seconds below 64 bits", CompletedTaskVisibility::immediately, -1e22, std::nullopt},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);

        EXPECT_EQ(cutoff(row.visibility, row.now), row.expected);
    }
}

domain::Task completedAt(const std::string& id, std::optional<Instant> at) {
    domain::Task task = domain::testing::minimalTask();
    task.id = domain::TaskId{id};
    task.status = domain::TaskStatus::completed;
    task.completedAt = at;
    return task;
}

domain::Task openTask(const std::string& id, const std::string& orderKey,
                      std::optional<Instant> pinnedAt = std::nullopt) {
    domain::Task task = domain::testing::minimalTask();
    task.id = domain::TaskId{id};
    task.orderKey = domain::OrderKey{orderKey};
    task.pinnedAt = pinnedAt;
    return task;
}

std::vector<std::string> idsOf(const std::vector<domain::Task>& tasks) {
    std::vector<std::string> ids;
    for (const auto& task : tasks) {
        ids.push_back(task.id.value);
    }
    return ids;
}

TEST(TaskListCompletedLogicTest, OpenTasksInListOrderThenCompletedLatestFirst) {
    const std::vector<domain::Task> tasks{
        completedAt("c-old", Instant{100, 0}),
        openTask("o-b", "O~b"),
        completedAt("c-no-time-1", std::nullopt),
        completedAt("c-same-b", Instant{200, 5}),
        openTask("o-pinned", "O~z", Instant{50, 0}),
        completedAt("c-same-a", Instant{200, 5}),
        completedAt("c-later-nanos", Instant{200, 6}),
        completedAt("c-no-time-0", std::nullopt),
        openTask("o-a", "O~a"),
        completedAt("c-same-a2", Instant{200, 5}),
    };

    EXPECT_EQ(
        idsOf(TaskListCompletedLogic::ordered(tasks)),
        (std::vector<std::string>{"o-pinned", "o-a", "o-b", "c-no-time-1", "c-no-time-0",
                                  "c-later-nanos", "c-same-a", "c-same-a2", "c-same-b", "c-old"}));
}

TEST(TaskListCompletedLogicTest, OnlyOpenTasksFollowTheListOrder) {
    const std::vector<domain::Task> tasks{openTask("b", "O~b"), openTask("a", "O~a"),
                                          openTask("p", "O~p", Instant{1, 0})};

    EXPECT_EQ(TaskListCompletedLogic::ordered(tasks), TaskListReorderLogic::ordered(tasks));
    EXPECT_TRUE(TaskListCompletedLogic::ordered({}).empty());
}

}  // namespace task_list_completed_test
}  // namespace quorla::app_logic
