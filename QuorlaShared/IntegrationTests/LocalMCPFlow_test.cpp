#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "AccountFlowTest.h"
#include "AppLogic/testing/LocalMCP/LocalMCPResultItems.h"
#include "AppLogic/testing/LocalMCP/LocalMCPTestAccount.h"
#include "Runtime/testing/EventLoopDriving.h"

namespace quorla::integration {
namespace {

using app_logic::LocalMCPJSON;
using app_logic::LocalMCPToolResult;
using app_logic::testing::itemIds;
using app_logic::testing::kRoomyLimits;
using app_logic::testing::testList;
using app_logic::testing::testTask;
using Strings = std::vector<std::string>;

// 2024-01-01T12:00:00Z; in the service's zone, UTC, the next day starts 12 hours later.
constexpr std::int64_t kNoon = 1704110400;
constexpr std::int64_t kMidnight = 1704153600;

domain::Task dueTask(const std::string& id, std::int64_t dueSeconds) {
    domain::Task task = testTask(id);
    task.due =
        domain::ScheduledDue{.at = {.seconds = dueSeconds, .nanoseconds = 0}, .timeZone = {"UTC"}};
    return task;
}

// The tools read what the sync stored, through the database's own queries; the same cases run
// over the in-memory store in AppLogic's tests.
class LocalMCPFlowTest : public AccountFlowTest {
protected:
    LocalMCPJSON read(const std::string& name, const std::string& arguments) {
        const auto service = account().localMCPToolService({.seconds = kNoon, .nanoseconds = 0});
        const LocalMCPToolResult result =
            runtime::runToCompletion(service->execute(name, arguments, kRoomyLimits));
        EXPECT_FALSE(result.isError) << result.json;
        return LocalMCPJSON::read(result.json).value_or(nullptr);
    }
};

TEST_F(LocalMCPFlowTest, TodayListsTheOpenTasksDueBeforeTheNextLocalMidnight) {
    domain::Task pinned = dueTask("pinned", kMidnight - 1200);
    pinned.pinnedAt = domain::Instant{.seconds = 5, .nanoseconds = 0};
    domain::Task completed = dueTask("completed", kMidnight - 86400);
    completed.status = domain::TaskStatus::completed;
    completed.completedAt = domain::Instant{.seconds = kNoon - 60, .nanoseconds = 0};
    ASSERT_TRUE(account().synchronize(
        {testList("l1", "a")},
        {dueTask("next day", kMidnight), dueTask("23:59", kMidnight - 60), completed,
         dueTask("last week", kMidnight - 7 * 86400), pinned, testTask("no due")}));

    EXPECT_EQ(itemIds(read("list_tasks", R"({"workspace_id":"w1","today":true})"), "tasks"),
              (Strings{"pinned", "last week", "23:59"}));
}

TEST_F(LocalMCPFlowTest, SearchFindsTitlesNotesAndSubtasksOfOpenTasksUnlessAskedForMore) {
    ASSERT_TRUE(account().synchronize({testList("l1", "a"), testList("l2", "b")},
                                      app_logic::testing::milkSearchTasks()));

    EXPECT_EQ(itemIds(read("search_tasks", R"({"workspace_id":"w1","query":"milk"})"), "tasks"),
              (Strings{"note", "subtask", "title"}));
    EXPECT_EQ(itemIds(read("search_tasks",
                           R"({"workspace_id":"w1","query":"milk","include_completed":true})"),
                      "tasks"),
              (Strings{"note", "subtask", "title", "done"}));
    EXPECT_EQ(itemIds(read("search_tasks", R"({"workspace_id":"w1","query":"tea"})"), "tasks"),
              Strings{});
}

}  // namespace
}  // namespace quorla::integration
