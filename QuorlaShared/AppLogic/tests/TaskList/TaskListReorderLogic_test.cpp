#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "AppLogic/TaskList/TaskListReorderLogic.h"
#include "Domain/testing/TaskFixtures.h"

namespace quorla::app_logic {
namespace {

struct ReorderRow {
    std::string id;
    std::string orderKey;
    bool completed = false;
    std::optional<domain::Instant> pinnedAt = std::nullopt;
};

std::vector<domain::Task> reorderTasks(const std::vector<ReorderRow>& rows) {
    std::vector<domain::Task> tasks;
    for (const ReorderRow& row : rows) {
        domain::Task task = domain::testing::minimalTask();
        task.id = domain::TaskId{row.id};
        task.orderKey = domain::OrderKey{row.orderKey};
        task.status = row.completed ? domain::TaskStatus::completed : domain::TaskStatus::open;
        task.pinnedAt = row.pinnedAt;
        tasks.push_back(std::move(task));
    }
    return tasks;
}

std::vector<std::string> reorderIds(const std::vector<domain::Task>& tasks) {
    std::vector<std::string> ids;
    for (const domain::Task& task : tasks) {
        ids.push_back(task.id.value);
    }
    return ids;
}

TEST(TaskListReorderLogicTest, ShowsPinnedOpenTasksFirstAndKeepsCompletedTasksInPlace) {
    const domain::Instant early{100, 5};
    const domain::Instant late{100, 6};
    struct Case {
        const char* name;
        std::vector<ReorderRow> rows;
        std::vector<std::string> expected;
    };
    const std::vector<Case> cases{
        {"list order by key, then id", {{"b", "k"}, {"c", "a"}, {"a", "k"}}, {"c", "a", "b"}},
        {"later pin first",
         {{"a", "a", false, early}, {"b", "b"}, {"c", "c", false, late}},
         {"c", "a", "b"}},
        {"equal pins by key, then id",
         {{"c", "b", false, early}, {"b", "a", false, early}, {"a", "b", false, early}},
         {"b", "a", "c"}},
        {"completed task keeps its place",
         {{"A", "a"}, {"B", "b", true}, {"C", "c", false, early}},
         {"C", "B", "A"}},
        {"pinned completed task is not lifted",
         {{"A", "a"}, {"B", "b", true, late}, {"C", "c", false, early}},
         {"C", "B", "A"}},
        {"no tasks", {}, {}},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);

        EXPECT_EQ(reorderIds(TaskListReorderLogic::ordered(reorderTasks(row.rows))), row.expected);
    }
}

TEST(TaskListReorderLogicTest, PinRuleAnswersOnlyForDifferentPins) {
    const auto tasks = reorderTasks({{"none", "a"},
                                     {"early", "b", false, domain::Instant{100, 0}},
                                     {"late", "c", false, domain::Instant{101, 0}},
                                     {"sameEarly", "d", false, domain::Instant{100, 0}}});

    EXPECT_EQ(TaskListReorderLogic::pinnedPrecedes(tasks[1], tasks[0]), true);
    EXPECT_EQ(TaskListReorderLogic::pinnedPrecedes(tasks[0], tasks[1]), false);
    EXPECT_EQ(TaskListReorderLogic::pinnedPrecedes(tasks[2], tasks[1]), true);
    EXPECT_EQ(TaskListReorderLogic::pinnedPrecedes(tasks[1], tasks[2]), false);
    EXPECT_EQ(TaskListReorderLogic::pinnedPrecedes(tasks[1], tasks[3]), std::nullopt);
    EXPECT_EQ(TaskListReorderLogic::pinnedPrecedes(tasks[0], tasks[0]), std::nullopt);
}

}  // namespace
}  // namespace quorla::app_logic
