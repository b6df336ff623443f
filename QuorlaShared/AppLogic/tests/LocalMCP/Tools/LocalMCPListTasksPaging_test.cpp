/*
 * Runs the list_tasks tool against a fake account and checks that following next_page_token from
 * page to page gives the same tasks, in the same order, as one unpaged read. Expected results are
 * built from the store's raw tasks with TaskListReorderLogic, not from the tool's answers. One
 * test counts store reads, one changes a task between the first page and the rest, and one hands
 * in tokens whose signed position is malformed. Tests that change data do so through the account's
 * store before they call the service that reads it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "AppLogic/LocalMCP/Foundations/LocalMCPPagination.h"
#include "AppLogic/LocalMCP/Tools/LocalMCPToolCall.h"
#include "AppLogic/LocalMCP/Tools/LocalMCPToolService.h"
#include "AppLogic/TaskList/TaskListReorderLogic.h"
#include "AppLogic/testing/LocalMCP/LocalMCPResultItems.h"
#include "AppLogic/testing/LocalMCP/LocalMCPTestAccount.h"
#include "LocalMCP/LocalMCPTestJSON.h"
#include "Runtime/testing/EventLoopDriving.h"

namespace quorla::app_logic {
namespace {

using testing::FakeLocalMCPData;
using testing::itemIds;
using testing::json;
using testing::kRoomyLimits;
using testing::testTask;

// Tasks of list "l1" with keys that repeat (ties go by id), keys whose UTF-8 and UTF-16 orders
// differ, pins (some equal, some apart only in nanoseconds), completed tasks, subtasks and
// assignees, spread by a fixed pseudo-random sequence.
std::vector<domain::Task> mixedTasks(int count) {
    // The two non-ASCII keys sort differently by encoding: in UTF-8 U+E000 starts with byte EE and
    // U+1F600 with F0, so U+E000 comes first; in UTF-16 the emoji starts with the surrogate D83D,
    // below E000, so it comes first.
    const std::vector<std::string> keys{"a", "b", "b", "c", "m", "\uE000", "\U0001F600", "a0"};
    std::uint32_t state = 12345;
    // The unsigned 32-bit state wraps by definition, so the sequence repeats on each run. The
    // upper 16 bits are used because the low bits of such a generator cycle quickly.
    const auto draw = [&state](std::uint32_t bound) {
        state = state * 1103515245 + 12345;
        return (state >> 16) % bound;
    };
    std::vector<domain::Task> tasks;
    for (int i = 0; i < count; ++i) {
        // The drawn number in front makes id order differ from creation order, and the index at
        // the end keeps ids unique even when two draws agree. Keys carry a digit from 0 to 4, so
        // many tasks share one and fall back to their ids.
        domain::Task task = testTask("t" + std::to_string(draw(100000)) + "-" + std::to_string(i),
                                     "l1", keys[draw(keys.size())] + std::to_string(draw(5)));
        task.title = {"Task " + std::to_string(i)};
        if (draw(4) == 0) {
            task.status = domain::TaskStatus::completed;
            task.completedAt = domain::Instant{.seconds = 100 + i, .nanoseconds = 0};
        }
        // Drawn apart from the status above, so a completed task can carry a pin as well.
        if (draw(6) == 0) {
            // Only six instants are possible, seconds 0 to 2 with nanoseconds 0 or 1, so once more
            // than six tasks are pinned some pins must be equal.
            task.pinnedAt = domain::Instant{.seconds = static_cast<std::int64_t>(draw(3)),
                                            .nanoseconds = static_cast<std::int64_t>(draw(2))};
        }
        if (draw(3) == 0) {
            task.assigneeUserIds = {{testing::kTestUserID}};
        }
        if (draw(5) == 0) {
            task.subtasks = {{.completed = draw(2) == 0,
                              .id = {"s" + std::to_string(i)},
                              .orderKey = {"a"},
                              .text = {"Step"},
                              .textReadingJa = std::nullopt}};
        }
        tasks.push_back(std::move(task));
    }
    return tasks;
}

class LocalMCPListTasksPagingTest : public ::testing::Test {
protected:
    testing::LocalMCPTestAccount account;
    // Built from the member above it, so account has to stay declared first: members are
    // initialized in order of declaration and destroyed in reverse.
    std::shared_ptr<LocalMCPToolService> service = account.service();

    LocalMCPToolResult call(const std::string& arguments, const LocalMCPToolLimits& limits) {
        return runtime::runToCompletion(service->execute("list_tasks", arguments, limits));
    }

    // The result object of a call that must succeed.
    LocalMCPJSON read(const std::string& arguments, const LocalMCPToolLimits& limits) {
        const LocalMCPToolResult result = call(arguments, limits);
        EXPECT_FALSE(result.isError) << result.json;
        return json(result.json);
    }

    // Every page from the first, followed by their tokens; at most `maxPages`.
    std::vector<LocalMCPJSON> pages(const std::string& flags, const LocalMCPToolLimits& limits,
                                    std::size_t maxPages = 10000) {
        std::vector<LocalMCPJSON> read;
        std::string token;
        // A page whose token is null or missing ends the walk. The limit on pages keeps a token
        // that leads back to itself from looping for good.
        while (read.size() < maxPages) {
            // The local vector hides the method of the same name, hence the explicit this.
            read.push_back(this->read(arguments(flags, token), limits));
            const LocalMCPJSON* next = read.back()["next_page_token"];
            if (next == nullptr || next->string() == nullptr) {
                break;
            }
            // Copied out of the page, because the next push_back may reallocate the vector and
            // leave the pointer dangling.
            token = *next->string();
        }
        return read;
    }

    // Flags go straight after the list_id member, so they must be empty or begin with a comma.
    // With an include_completed flag and token T the text ends in
    // "list_id":"l1","include_completed":true,"page_token":"T"}. An empty token leaves the member
    // out, which asks for the first page.
    static std::string arguments(const std::string& flags, const std::string& token = "") {
        std::string text = R"({"workspace_id":"w1","list_id":"l1")" + flags;
        if (!token.empty()) {
            text += R"(,"page_token":")" + token + "\"";
        }
        return text + "}";
    }

    // The summaries of the list as one unpaged read answered them: filtered, then in display
    // order.
    std::vector<LocalMCPJSON> wholeList(bool includeCompleted, bool assignedToMe) {
        // Works on a copy of the stored tasks, so filtering them here leaves the account as it
        // was.
        std::vector<domain::Task> tasks = account.store->data().tasks;
        std::erase_if(tasks, [&](const domain::Task& task) {
            return task.listId.value != "l1" ||
                   (!includeCompleted && task.status == domain::TaskStatus::completed) ||
                   (assignedToMe &&
                    std::ranges::find(task.assigneeUserIds, domain::UserId{testing::kTestUserID}) ==
                        task.assigneeUserIds.end());
        });
        std::vector<LocalMCPJSON> summaries;
        for (const domain::Task& task : TaskListReorderLogic::ordered(std::move(tasks))) {
            summaries.push_back(taskSummary(task));
        }
        return summaries;
    }
};

// The extra task in l2 must never show up. Each case reads the same 300 tasks with another page
// size, filter or byte budget, and the joined pages must equal the whole list, which catches gaps,
// repeats and wrong order at once.
TEST_F(LocalMCPListTasksPagingTest, PagesTogetherAnswerTheWholeListInOrder) {
    account.store->update([](FakeLocalMCPData& data) {
        data.tasks = mixedTasks(300);
        data.tasks.push_back(testTask("elsewhere", "l2", "a"));
    });
    struct Case {
        const char* flags;
        bool includeCompleted;
        bool assignedToMe;
        std::int64_t pageSize;
        std::int64_t responseBytes;
    };
    const Case cases[] = {
        {R"(,"include_completed":true)", true, false, 3, kRoomyLimits.responseBytes},
        {R"(,"include_completed":true)", true, false, 7, kRoomyLimits.responseBytes},
        {R"(,"include_completed":true)", true, false, 100, kRoomyLimits.responseBytes},
        {R"(,"include_completed":true)", true, false, 1000, kRoomyLimits.responseBytes},
        // Pages cut short by the response budget go on after their last task.
        {R"(,"include_completed":true)", true, false, 100, 4096},
        {"", false, false, 7, kRoomyLimits.responseBytes},
        {R"(,"assigned_to_me":true,"include_completed":true)", true, true, 7,
         kRoomyLimits.responseBytes},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(std::string(row.flags) + " page " + std::to_string(row.pageSize) + " bytes " +
                     std::to_string(row.responseBytes));
        LocalMCPToolLimits limits = kRoomyLimits;
        limits.pageSize = row.pageSize;
        limits.responseBytes = row.responseBytes;
        const std::vector<LocalMCPJSON> expected =
            wholeList(row.includeCompleted, row.assignedToMe);

        std::vector<LocalMCPJSON> concatenated;
        const std::vector<LocalMCPJSON> read = pages(row.flags, limits);
        for (const LocalMCPJSON& page : read) {
            const LocalMCPJSONArray* tasks = page["tasks"]->array();
            ASSERT_NE(tasks, nullptr);
            // An upper bound only, since the last page or one cut by the byte budget may hold
            // fewer tasks than the page size.
            EXPECT_LE(tasks->size(), static_cast<std::size_t>(row.pageSize));
            concatenated.insert(concatenated.end(), tasks->begin(), tasks->end());
        }

        // Keeps the comparison below from passing on a nearly empty list, for instance if a filter
        // dropped almost everything.
        EXPECT_GT(expected.size(), 50U);
        EXPECT_EQ(concatenated, expected);
        // The end of the list is an explicit null in the result.
        EXPECT_TRUE(read.back()["next_page_token"]->isNull());
    }
}

// The list is never read whole: a page asks the store for one page's worth and one task more.
TEST_F(LocalMCPListTasksPagingTest, APageReadsOnlyItsShareOfTheList) {
    account.store->update([](FakeLocalMCPData& data) { data.tasks = mixedTasks(300); });
    LocalMCPToolLimits limits = kRoomyLimits;
    limits.pageSize = 7;
    const std::string flags = R"(,"include_completed":true)";
    const LocalMCPJSON first = read(arguments(flags), limits);
    // The store logs reads from its creation on, so the count after the first page marks where the
    // second page's reads begin.
    const std::size_t readsBefore = account.store->reads().size();

    const LocalMCPJSON second = read(arguments(flags, *first["next_page_token"]->string()), limits);

    EXPECT_EQ(second["tasks"]->array()->size(), 7U);
    const std::vector<std::string> reads = account.store->reads();
    // With a page size of 7 the store is asked for 8 tasks; the one beyond the page tells whether
    // another page follows. The context is observed again after the page is read.
    EXPECT_EQ(std::vector<std::string>(reads.begin() + static_cast<std::ptrdiff_t>(readsBefore),
                                       reads.end()),
              (std::vector<std::string>{"observeTaskListContext", "observeTaskListContext",
                                        "observeListTaskPage 8", "observeTaskListContext"}));
}

// Even with nothing to list there is one page, with an empty array and a null token, so a client
// needs no special case.
TEST_F(LocalMCPListTasksPagingTest, AnEmptyListIsOneLastPage) {
    const std::vector<LocalMCPJSON> read = pages("", kRoomyLimits);

    ASSERT_EQ(read.size(), 1U);
    EXPECT_EQ(read[0], json(R"({"tasks": [], "next_page_token": null})"));
}

// A task moved or deleted between two pages may itself show twice or not at all, but every other
// task shows exactly once, as it would at an offset only when nothing changed.
TEST_F(LocalMCPListTasksPagingTest, AChangeBetweenPagesNeitherRepeatsNorDropsAnotherTask) {
    const std::vector<domain::Task> tasks = mixedTasks(40);
    struct Case {
        const char* label;
        // The changed task: the index of the task among those of the first page's, or of the
        // last page's when negative.
        int index;
        std::function<void(std::vector<domain::Task>&, std::vector<domain::Task>::iterator)> change;
    };
    using Tasks = std::vector<domain::Task>;
    // Each change takes all tasks and an iterator to the chosen one; only the deletions need the
    // container. Pin second 99 lies above the 0 to 2 that mixedTasks draws, so that task goes
    // ahead of the other pinned ones.
    const std::vector<Case> cases{
        {"a served task deleted", 0, [](Tasks& all, Tasks::iterator task) { all.erase(task); }},
        {"a task still to come deleted", -1,
         [](Tasks& all, Tasks::iterator task) { all.erase(task); }},
        {"a served task moved to the end", 2,
         [](Tasks&, Tasks::iterator task) { task->orderKey = {"~~~"}; }},
        {"a task still to come moved to the front", -1,
         [](Tasks&, Tasks::iterator task) { task->orderKey = {"!"}; }},
        {"a served task completed", 3,
         [](Tasks&, Tasks::iterator task) {
             task->status = domain::TaskStatus::completed;
             task->pinnedAt = std::nullopt;
         }},
        {"a task still to come pinned first", -1,
         [](Tasks&, Tasks::iterator task) {
             task->status = domain::TaskStatus::open;
             task->pinnedAt = domain::Instant{.seconds = 99, .nanoseconds = 0};
         }},
        {"a served task unpinned", 0,
         [](Tasks&, Tasks::iterator task) { task->pinnedAt = std::nullopt; }},
    };
    LocalMCPToolLimits limits = kRoomyLimits;
    limits.pageSize = 6;
    const std::string flags = R"(,"include_completed":true)";
    for (const Case& row : cases) {
        SCOPED_TRACE(row.label);
        // Puts the original tasks back, so a change made for one row doesn't carry over to the
        // next.
        account.store->update([&](FakeLocalMCPData& data) { data.tasks = tasks; });
        // A full walk before the change, to learn which tasks are on the first and last pages and
        // to obtain the token that is used after the change.
        const std::vector<LocalMCPJSON> unchanged = pages(flags, limits);
        const LocalMCPJSON first = unchanged.front();
        const std::vector<std::string> firstIds = itemIds(first, "tasks");
        const std::vector<std::string> lastIds = itemIds(unchanged.back(), "tasks");
        // With more than three pages the first and last are well apart, so a task on the last one
        // is truly still to come.
        ASSERT_TRUE(first["tasks"]->array()->size() == 6 && unchanged.size() > 3);
        // Any negative index picks the first task of the last page; the number itself is not used
        // as an offset.
        const std::string changed =
            row.index >= 0 ? firstIds[static_cast<std::size_t>(row.index)] : lastIds.front();
        account.store->update([&](FakeLocalMCPData& data) {
            row.change(data.tasks,
                       std::ranges::find(data.tasks, domain::TaskId{changed}, &domain::Task::id));
        });

        // The first page counts as already shown. Reading goes on with its old token against the
        // changed data, as a client would that didn't notice the change.
        std::vector<std::string> shown = firstIds;
        std::string token = *first["next_page_token"]->string();
        while (!token.empty()) {
            const LocalMCPJSON page = read(arguments(flags, token), limits);
            const std::vector<std::string> ids = itemIds(page, "tasks");
            shown.insert(shown.end(), ids.begin(), ids.end());
            const LocalMCPJSON* next = page["next_page_token"];
            token = next->string() != nullptr ? *next->string() : "";
        }

        // Looking up an id that was never shown yields 0, so a dropped task fails the check just
        // as a repeated one with 2 does.
        std::map<std::string, int> times;
        for (const std::string& id : shown) {
            ++times[id];
        }
        for (const domain::Task& task : tasks) {
            if (task.id.value != changed) {
                EXPECT_EQ(times[task.id.value], 1) << task.id.value;
            }
        }
    }
}

TEST_F(LocalMCPListTasksPagingTest, ATokenWhosePositionDoesNotReadIsRefused) {
    account.store->update([](FakeLocalMCPData& data) { data.tasks = mixedTasks(10); });
    // The scope must be made from the same user, tool and arguments as the calls below. It is
    // computed without page_token, and the last check shows that a token made this way is
    // accepted.
    const std::string scope = LocalMCPPagination::scope(testing::kTestUserID, "list_tasks",
                                                        *json(arguments("")).object());
    struct Case {
        const char* label;
        std::string token;
    };
    const auto positioned = [&](const char* position) {
        return LocalMCPPagination::positionToken(scope, json(position), "page-key");
    };
    // A position is an object with exactly the members place and open, each of which may be null.
    // Nearly every row signs a position that breaks one such rule with the right scope and key, so
    // the refusal comes from the content; 1000000000 is one above the largest nanosecond part. The
    // first row holds an offset, and the last has a valid position under another key.
    const std::vector<Case> cases{
        {"an offset instead of a position", LocalMCPPagination::token(scope, 2, "page-key")},
        {"a position that is no object", positioned(R"("t1")")},
        {"a place that is no pair of texts", positioned(R"({"place": [1, "t1"], "open": null})")},
        {"a place with a pin", positioned(R"({"place": ["a", "t1", 1, 0], "open": null})")},
        {"a pin beyond its nanoseconds",
         positioned(R"({"place": null, "open": ["a", "t1", 1, 1000000000]})")},
        {"a pin of a fraction", positioned(R"({"place": null, "open": ["a", "t1", 1.5, 0]})")},
        {"a member too many", positioned(R"({"place": null, "open": null, "after": 1})")},
        {"a key missing", positioned(R"({"place": null})")},
        {"a position signed with another key",
         LocalMCPPagination::positionToken(scope, json(R"({"place": null, "open": null})"),
                                           "other-key")},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.label);

        const LocalMCPToolResult result = call(arguments("", row.token), kRoomyLimits);

        EXPECT_TRUE(result.isError);
        EXPECT_EQ(json(result.json)["error"]->string() != nullptr
                      ? *json(result.json)["error"]->string()
                      : "",
                  "INVALID_PAGE_TOKEN");
    }
    // With both members null nothing has been passed yet, so this token gives the same answer as
    // no token. It also proves that the helper's scope and key are right, without which the
    // refusals above would show little.
    EXPECT_EQ(read(arguments("", positioned(R"({"place": null, "open": null})")), kRoomyLimits),
              read(arguments(""), kRoomyLimits));
}

}  // namespace
}  // namespace quorla::app_logic
