/*
 * Runs the list_tasks and search_tasks tools against tasks that a synchronization has stored in
 * the account, and compares the ids they answer with the expected ones. A test first synchronizes
 * its lists and tasks, then executes tools on a service that is given kNoon as its time, so what
 * counts as today is fixed. The first two tests spell out the expected ids. The paging test
 * derives them from generated tasks, filtered and ordered in memory, and follows page tokens until
 * an answer carries none.
 */
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "AccountFlowTest.h"
#include "AppLogic/TaskList/TaskListReorderLogic.h"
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
// The first second that is no longer today, kNoon + 43200: a task due exactly here is left out,
// one due at kMidnight - 60 is listed.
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
    // Builds a new service for each call and runs the event loop until the tool has answered. A
    // failed call is recorded with EXPECT, since ASSERT cannot be used in a function that returns
    // a value; text that does not parse becomes a JSON null.
    LocalMCPJSON read(const std::string& name, const std::string& arguments) {
        const auto service = account().localMCPToolService({.seconds = kNoon, .nanoseconds = 0});
        const LocalMCPToolResult result =
            runtime::runToCompletion(service->execute(name, arguments, kRoomyLimits));
        EXPECT_FALSE(result.isError) << result.json;
        return LocalMCPJSON::read(result.json).value_or(nullptr);
    }
};

TEST_F(LocalMCPFlowTest, TodayListsTheOpenTasksDueBeforeTheNextLocalMidnight) {
    // Due at 23:40, later than both other listed tasks but "23:59", so its place before "last
    // week" can only come from the pin.
    domain::Task pinned = dueTask("pinned", kMidnight - 1200);
    pinned.pinnedAt = domain::Instant{.seconds = 5, .nanoseconds = 0};
    // Due at 00:00 today, 86400 seconds before the next midnight, so only its status keeps it out.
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

// The completed match appears only on request, and then behind the open ones. A query without a
// match answers an empty list, not an error, which read would record.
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

// Tasks of `listId` whose order keys repeat (ties go by id) or differ between their UTF-8 and
// UTF-16 orders, with pins (equal ones, ones apart only in nanoseconds), completed tasks and
// tasks assigned to the user, spread by a fixed pseudo-random sequence.
std::vector<domain::Task> mixedListTasks(const std::string& listId, int count) {
    // "b" stands twice to make ties frequent. U+E000 starts with byte EE in UTF-8 and so sorts
    // before U+1F600 (F0), while in UTF-16 the emoji's surrogate D83D sorts before E000.
    const std::vector<std::string> keys{"a", "b", "b", "m", "\uE000", "\U0001F600", "\uFFFD", "a0"};
    std::uint32_t state = 2024;
    // Unsigned overflow wraps modulo 2^32 here. The upper 16 bits are taken because the low bits
    // of such a sequence repeat quickly. From 2024 the first state is 131874305, whose upper half
    // is 2012, so a bound of 1000 would give 12. An added or removed draw changes the values after
    // it.
    const auto draw = [&state](std::uint32_t bound) {
        state = state * 1103515245 + 12345;
        return (state >> 16) % bound;
    };
    std::vector<domain::Task> tasks;
    for (int i = 0; i < count; ++i) {
        // The drawn number makes id order differ from creation order; the index at the end keeps
        // ids unique when that number repeats.
        domain::Task task =
            testTask(listId + "-" + std::to_string(draw(1000)) + "-" + std::to_string(i), listId,
                     keys[draw(keys.size())] + std::to_string(draw(3)));
        if (draw(4) == 0) {
            task.status = domain::TaskStatus::completed;
            task.completedAt = domain::Instant{.seconds = kNoon - 600 + i, .nanoseconds = 0};
        }
        // Completed tasks are never pinned and take no draw here. Three seconds times two
        // nanosecond values give six possible pins, few enough to repeat.
        if (task.status == domain::TaskStatus::open && draw(5) == 0) {
            task.pinnedAt = domain::Instant{.seconds = 100 + static_cast<std::int64_t>(draw(3)),
                                            .nanoseconds = static_cast<std::int64_t>(draw(2))};
        }
        if (draw(3) == 0) {
            task.assigneeUserIds = {{kUserID}};
        }
        tasks.push_back(std::move(task));
    }
    return tasks;
}

// The pages of "list_tasks" over stored lists, read by following their tokens, answer each list as
// the app shows it: the filtered tasks in display order, each once.
TEST_F(LocalMCPFlowTest, ListPagesTogetherAnswerTheStoredListInDisplayOrder) {
    std::vector<domain::Task> tasks = mixedListTasks("l1", 150);
    // Three tasks share the key "k", so their ids decide, and two of these ids swap places between
    // UTF-8 and UTF-16 order.
    std::vector<domain::Task> ties = {testTask("\U0001F600", "l2", "k"),
                                      testTask("\uE000", "l2", "k"), testTask("z", "l2", "k"),
                                      testTask("a", "l2", "\uE000")};
    tasks.insert(tasks.end(), ties.begin(), ties.end());
    // These tasks are all completed at one instant, so completion time cannot tell them apart, and
    // l3 is empty unless completed tasks are asked for.
    for (domain::Task task : mixedListTasks("l3", 20)) {
        task.status = domain::TaskStatus::completed;
        task.pinnedAt = std::nullopt;
        task.completedAt = domain::Instant{.seconds = kNoon - 60, .nanoseconds = 0};
        tasks.push_back(std::move(task));
    }
    ASSERT_TRUE(account().synchronize(
        {testList("l1", "a"), testList("l2", "b"), testList("l3", "c"), testList("l4", "d")},
        tasks));
    const auto service = account().localMCPToolService({.seconds = kNoon, .nanoseconds = 0});

    // The flags text goes into the request and the two booleans steer the expected filter, so both
    // must say the same in each row.
    struct Case {
        const char* list;
        const char* flags;
        bool includeCompleted;
        bool assignedToMe;
        std::int64_t pageSize;
    };
    // Page size 1 puts a page border between all neighbours; size 100 splits the 150 tasks of l1
    // into two pages. l4 holds no tasks and must still answer.
    const Case cases[] = {
        {"l1", R"(,"include_completed":true)", true, false, 1},
        {"l1", R"(,"include_completed":true)", true, false, 7},
        {"l1", R"(,"include_completed":true)", true, false, 100},
        {"l1", "", false, false, 9},
        {"l1", R"(,"include_completed":true,"assigned_to_me":true)", true, true, 4},
        {"l1", R"(,"assigned_to_me":true)", false, true, 5},
        {"l2", R"(,"include_completed":true)", true, false, 1},
        {"l3", R"(,"include_completed":true)", true, false, 6},
        {"l3", "", false, false, 6},
        {"l4", R"(,"include_completed":true)", true, false, 3},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(std::string(row.list) + row.flags + " page " + std::to_string(row.pageSize));
        std::vector<domain::Task> shown;
        // Having an assignee is enough to mean the user, because mixedListTasks assigns tasks to
        // kUserID only.
        std::ranges::copy_if(tasks, std::back_inserter(shown), [&](const domain::Task& task) {
            return task.listId.value == row.list &&
                   (row.includeCompleted || task.status == domain::TaskStatus::open) &&
                   (!row.assignedToMe || !task.assigneeUserIds.empty());
        });
        Strings expected;
        for (const domain::Task& task : app_logic::TaskListReorderLogic::ordered(shown)) {
            expected.push_back(task.id.value);
        }
        app_logic::LocalMCPToolLimits limits = kRoomyLimits;
        limits.pageSize = row.pageSize;

        Strings paged;
        std::string token;
        // Allows one page more than there are tasks, so a token that never ends cannot loop
        // forever, and an empty list still gets one call.
        for (std::size_t page = 0; page <= expected.size(); ++page) {
            std::string arguments =
                std::string(R"({"workspace_id":"w1","list_id":")") + row.list + "\"" + row.flags;
            if (!token.empty()) {
                arguments += R"(,"page_token":")" + token + "\"";
            }
            const LocalMCPToolResult result =
                runtime::runToCompletion(service->execute("list_tasks", arguments + "}", limits));
            ASSERT_FALSE(result.isError) << result.json;
            const LocalMCPJSON answer = LocalMCPJSON::read(result.json).value_or(nullptr);
            const Strings ids = itemIds(answer, "tasks");
            EXPECT_LE(ids.size(), static_cast<std::size_t>(row.pageSize));
            paged.insert(paged.end(), ids.begin(), ids.end());
            // The key must be present on each page; a value that is not a string marks the last
            // one.
            const LocalMCPJSON* next = answer["next_page_token"];
            ASSERT_NE(next, nullptr);
            if (next->string() == nullptr) {
                break;
            }
            token = *next->string();
        }
        // Comparing the joined pages catches a task lost, repeated or misplaced at a page border.
        EXPECT_EQ(paged, expected);
    }
}

}  // namespace
}  // namespace quorla::integration
