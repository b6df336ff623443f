/*
 * Runs the read tools list_workspaces, list_lists, list_tasks, search_tasks and get_task through
 * the service and compares their JSON with expected results. Each test shapes the fake account's
 * data, calls a tool to completion, and looks at the result, the error code or the store's log of
 * reads. That log matters because several tests fix when access is checked: they count reads, or
 * make a change land between two of them. The log and its counts run on across all calls on one
 * account, so tests note the count before the call they examine.
 */
#include <gtest/gtest.h>

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "AppLogic/LocalMCP/Foundations/LocalMCPJSONCoding.h"
#include "AppLogic/LocalMCP/Tools/LocalMCPToolCall.h"
#include "AppLogic/LocalMCP/Tools/LocalMCPToolService.h"
#include "AppLogic/testing/LocalMCP/LocalMCPResultItems.h"
#include "AppLogic/testing/LocalMCP/LocalMCPTestAccount.h"
#include "Domain/testing/TaskFixtures.h"
#include "Domain/testing/WorkspaceFixtures.h"
#include "LocalMCP/LocalMCPTestJSON.h"
#include "Runtime/testing/EventLoopDriving.h"

namespace quorla::app_logic {
namespace {

using testing::FakeLocalMCPData;
using testing::itemIds;
using testing::json;
using testing::kRoomyLimits;
using testing::testList;
using testing::testTask;
using testing::testWorkspace;

// 2024-01-01T14:30:00Z: 23:30 in Tokyo, the test account's default zone. Tokyo's next day starts
// at 15:00Z.
constexpr std::int64_t kTokyoHalfPastEleven = 1704119400;
// 1,800 seconds after the moment above, and the first instant that no longer belongs to Tokyo's
// today.
constexpr std::int64_t kTokyoMidnight = 1704121200;

// The due is an absolute instant; the zone is stored beside it and does not shift it.
domain::Task dueTask(const std::string& id, std::int64_t dueSeconds) {
    domain::Task task = testTask(id);
    task.due = domain::ScheduledDue{.at = {.seconds = dueSeconds, .nanoseconds = 0},
                                    .timeZone = {"Asia/Tokyo"}};
    return task;
}

// Takes away the membership alone. The user's own list of workspace ids still names the workspace,
// so only a check of memberships can notice that the user has left. An unknown id changes nothing.
void removeMembership(FakeLocalMCPData& data, const std::string& workspaceID) {
    for (domain::Workspace& workspace : data.workspaces) {
        if (workspace.id.value == workspaceID) {
            std::erase_if(workspace.memberships, [](const domain::Membership& membership) {
                return membership.userId.value == testing::kTestUserID;
            });
        }
    }
}

// A copy of the member under `key`; none when it is missing.
std::optional<LocalMCPJSON> memberOf(const LocalMCPJSON& value, std::string_view key) {
    // Returning a copy lets callers pass a temporary result. A missing member gives an empty
    // optional, which differs from a member that is present with JSON null, so comparing with null
    // also proves presence.
    const LocalMCPJSON* member = value[key];
    return member != nullptr ? std::optional(*member) : std::nullopt;
}

// Replaces the closing brace, so the arguments must be an object with at least one member and end
// in that brace: {"workspace_id":"w1"} with token T becomes
// {"workspace_id":"w1","page_token":"T"}. A page without a token fails the test here.
std::string withToken(const std::string& arguments, const LocalMCPJSON& page) {
    const std::string* token = page["next_page_token"]->string();
    EXPECT_NE(token, nullptr);
    return arguments.substr(0, arguments.size() - 1) + R"(,"page_token":")" +
           (token != nullptr ? *token : "") + "\"}";
}

class LocalMCPReadToolsTest : public ::testing::Test {
protected:
    testing::LocalMCPTestAccount account;
    // Initialized from account, which must therefore stay declared before it.
    std::shared_ptr<LocalMCPToolService> service = account.service();

    LocalMCPToolResult call(const std::string& name, const std::string& arguments,
                            LocalMCPToolLimits limits = kRoomyLimits) {
        return runtime::runToCompletion(service->execute(name, arguments, limits));
    }

    // The result object of a call that must succeed.
    LocalMCPJSON read(const std::string& name, const std::string& arguments,
                      LocalMCPToolLimits limits = kRoomyLimits) {
        const LocalMCPToolResult result = call(name, arguments, limits);
        EXPECT_FALSE(result.isError) << result.json;
        // Reads must not report any committed change, and failure() holds failed calls to the same
        // rule.
        EXPECT_EQ(result.committedMutations, 0);
        return json(result.json);
    }

    // The code of a call that must fail.
    std::string failure(const std::string& name, const std::string& arguments,
                        LocalMCPToolLimits limits = kRoomyLimits) {
        const LocalMCPToolResult result = call(name, arguments, limits);
        EXPECT_TRUE(result.isError) << result.json;
        EXPECT_EQ(result.committedMutations, 0);
        const auto code = memberOf(json(result.json), "error");
        // An error member that is missing or not a text gives an empty code, which matches none of
        // the expected ones.
        return code && code->string() != nullptr ? *code->string() : "";
    }

    // Applies `change` once the store has served `reads` reads, just before the next read answers:
    // a write landing between two reads, as it may on the real store.
    void changeAfterReads(std::size_t reads, std::function<void(FakeLocalMCPData&)> change) {
        // The number counts from the creation of the store, not from this call, so callers add the
        // reads already made.
        account.store->changeAfterReads(reads, std::move(change));
    }
};

// Five ids go in out of order and three workspaces come out sorted by id. A kind that isn't
// recognized is still listed, as UNKNOWN.
TEST_F(LocalMCPReadToolsTest, ListsTheUsersWorkspacesByIdWithKindAndRole) {
    account.store->update([](FakeLocalMCPData& data) {
        domain::Workspace personal = testWorkspace("w2", {"u"});
        personal.kind = domain::WorkspaceKind::personal;
        personal.memberships[0].role = domain::MembershipRole::owner;
        domain::Workspace unknown = testWorkspace("wu", {"u"});
        unknown.kind = domain::WorkspaceKind::unknown;
        data.user->workspaceIds = {{"wu"}, {"w2"}, {"wl"}, {"wx"}, {"w1"}};
        // "wl" has no lists, so its state is still loading; "wx" lists the user as no member.
        data.workspaces = {data.workspaces[0], personal, unknown, testWorkspace("wl", {"u"}),
                           testWorkspace("wx", {"m"})};
        // Workspace "wx" gets a list of its own, so the missing membership is the only reason for
        // it to be left out.
        data.lists = {testList("l1", "a"), testList("p", "a", "w2"), testList("q", "a", "wu"),
                      testList("r", "a", "wx")};
    });

    EXPECT_EQ(read("list_workspaces", "{}"), json(R"({"workspaces": [
        {"id": "w1", "name": "Team", "kind": "SHARED", "role": "MEMBER"},
        {"id": "w2", "name": "Team", "kind": "PERSONAL", "role": "OWNER"},
        {"id": "wu", "name": "Team", "kind": "UNKNOWN", "role": "MEMBER"}],
        "next_page_token": null})"));
}

TEST_F(LocalMCPReadToolsTest, ListWorkspacesDropsAWorkspaceLeftWhileItRan) {
    // Reads: the workspaces, the state of w1, the state of w2, the workspaces again. A workspace
    // left before its state is read fails its check; one left after it only the second read finds.
    struct Case {
        std::size_t readsBefore;
        const char* left;
        std::vector<std::string> listed;
    };
    // The first row removes w2 after one read, before its state is read. The other two remove a
    // workspace after three reads, when both states have already passed, so only the closing read
    // of the workspaces can catch it.
    const Case cases[] = {
        {1, "w2", {"w1"}},
        {3, "w2", {"w1"}},
        {3, "w1", {"w2"}},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(std::string(row.left) + " left after " + std::to_string(row.readsBefore));
        account.store->update([](FakeLocalMCPData& data) {
            // Starts again from fresh data, since the previous row took a membership away. The log
            // of reads is not reset by this, hence the count taken below.
            data = testing::testAccountData();
            data.user->workspaceIds = {{"w1"}, {"w2"}};
            data.workspaces.push_back(testWorkspace("w2", {"u"}));
            data.lists.push_back(testList("p", "a", "w2"));
        });
        const std::size_t readsBefore = account.store->reads().size();
        changeAfterReads(readsBefore + row.readsBefore,
                         [left = std::string(row.left)](FakeLocalMCPData& data) {
                             removeMembership(data, left);
                         });

        EXPECT_EQ(itemIds(read("list_workspaces", "{}"), "workspaces"), row.listed);
        const std::vector<std::string> reads = account.store->reads();
        // The same four reads happen in each row: a workspace that fails its check doesn't stop
        // the others from being read.
        EXPECT_EQ(
            std::vector(reads.begin() + static_cast<std::ptrdiff_t>(readsBefore), reads.end()),
            (std::vector<std::string>{"readWorkspaces", "observeTaskListContext",
                                      "observeTaskListContext", "readWorkspaces"}));
    }
}

// Having no workspaces is a normal answer, not an error.
TEST_F(LocalMCPReadToolsTest, ListWorkspacesOfAUserWithoutWorkspacesIsAnEmptyPage) {
    account.store->update([](FakeLocalMCPData& data) {
        data.user->workspaceIds.clear();
        data.workspaces.clear();
    });

    EXPECT_EQ(read("list_workspaces", "{}"),
              json(R"({"workspaces": [], "next_page_token": null})"));
}

TEST_F(LocalMCPReadToolsTest, ListsListsInOrderWithOpenTaskCountsAndPages) {
    account.store->update([](FakeLocalMCPData& data) {
        // Stored in reverse on purpose. Keys "a", "a" and "b" give l1, l2, l3, with the tie
        // between the first two settled by id.
        data.lists = {testList("l3", "b"), testList("l2", "a"), testList("l1", "a")};
        for (int i = 0; i < 5; ++i) {
            domain::Task task = testTask("t" + std::to_string(i), "l2");
            // Tasks 0 to 2 are open and 3 and 4 completed, so l2 must count 3 and not 5.
            task.status = i < 3 ? domain::TaskStatus::open : domain::TaskStatus::completed;
            data.tasks.push_back(task);
        }
    });
    const std::string arguments = R"({"workspace_id":"w1"})";
    LocalMCPToolLimits twoPerPage = kRoomyLimits;
    twoPerPage.pageSize = 2;

    const LocalMCPJSON first = read("list_lists", arguments, twoPerPage);
    // The token goes back with the same arguments and page size that produced it; three lists at
    // two per page leave one for this call.
    const LocalMCPJSON second = read("list_lists", withToken(arguments, first), twoPerPage);

    EXPECT_EQ(memberOf(first, "lists"),
              json(R"([{"id": "l1", "name": "List l1", "open_task_count": 0},
                                       {"id": "l2", "name": "List l2", "open_task_count": 3}])"));
    EXPECT_EQ(second, json(R"({"lists": [{"id": "l3", "name": "List l3", "open_task_count": 0}],
                               "next_page_token": null})"));
}

TEST_F(LocalMCPReadToolsTest, ListListsChecksTheWorkspaceAfterReadingEveryList) {
    account.store->update([](FakeLocalMCPData& data) { data.lists.pop_back(); });

    EXPECT_EQ(itemIds(read("list_lists", R"({"workspace_id":"w1"})"), "lists"),
              std::vector<std::string>{"l1"});
    // Access is checked on both sides of reading the list, so that a membership lost meanwhile is
    // not answered with data.
    EXPECT_EQ(account.store->reads(),
              (std::vector<std::string>{"observeTaskListContext", "observeInitialTaskList",
                                        "observeTaskListContext"}));

    // Reads: the common check, the list's state, then the final check, which no longer passes.
    changeAfterReads(5, [](FakeLocalMCPData& data) { removeMembership(data, "w1"); });
    // The call above used three reads and this one makes reads four to six. The change lands after
    // the fifth, so the lists were already read and the call still has to fail.
    EXPECT_EQ(failure("list_lists", R"({"workspace_id":"w1"})"), "WORKSPACE_ACCESS_DENIED");
}

TEST_F(LocalMCPReadToolsTest, RefusesPageTokensOfAnotherCallBeforeReading) {
    account.store->update([](FakeLocalMCPData& data) {
        data.user->workspaceIds.push_back({"w2"});
        data.workspaces.push_back(testWorkspace("w2", {"u"}));
        // Each workspace gets two lists, so that a page size of one leaves something to come and
        // the result carries a token.
        data.lists = {testList("l1", "a"), testList("l2", "b"), testList("p", "a", "w2"),
                      testList("q", "b", "w2")};
    });
    LocalMCPToolLimits onePerPage = kRoomyLimits;
    onePerPage.pageSize = 1;
    const LocalMCPJSON lists = read("list_lists", R"({"workspace_id":"w1"})", onePerPage);
    const LocalMCPJSON workspaces = read("list_workspaces", "{}", onePerPage);
    struct Case {
        const char* label;
        std::string arguments;
    };
    // The first two tokens are genuine but were issued for other arguments or another tool. The
    // third row has two faults, a bad token and a workspace the user lacks, and the code expected
    // below shows that the token is judged first.
    const std::vector<Case> cases{
        {"a token of another workspace", withToken(R"({"workspace_id":"w2"})", lists)},
        {"a token of another tool", withToken(R"({"workspace_id":"w1"})", workspaces)},
        {"a malformed token, for a workspace the user lacks",
         R"({"workspace_id":"w9","page_token":"bogus"})"},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.label);
        const std::size_t readsBefore = account.store->reads().size();

        EXPECT_EQ(failure("list_lists", row.arguments, onePerPage), "INVALID_PAGE_TOKEN");
        // An unchanged count means that the token was refused without touching the store.
        EXPECT_EQ(account.store->reads().size(), readsBefore);
    }
}

// Tasks are stored out of order, with one from another list among them, so both filtering and
// sorting show in the ids.
TEST_F(LocalMCPReadToolsTest, ListTasksOfAListFiltersAndOrdersAsAsked) {
    account.store->update([](FakeLocalMCPData& data) {
        domain::Task a = testTask("a", "l1", "a");
        a.assigneeUserIds = {{"m"}, {"u"}};
        domain::Task b = testTask("b", "l1", "b");
        b.status = domain::TaskStatus::completed;
        b.assigneeUserIds = {{"u"}};
        domain::Task c = testTask("c", "l1", "c");
        c.assigneeUserIds = {{"m"}};
        domain::Task d = testTask("d", "l1", "d");
        d.pinnedAt = domain::Instant{.seconds = 20, .nanoseconds = 0};
        domain::Task e = testTask("e", "l1", "e");
        e.pinnedAt = domain::Instant{.seconds = 10, .nanoseconds = 0};
        e.assigneeUserIds = {{"u"}};
        data.tasks = {e, c, testTask("other list", "l2"), a, d, b};
    });
    struct Case {
        const char* flags;
        std::vector<std::string> ids;
    };
    // By key alone the tasks run a, b, c, d, e. Completed b keeps its second slot, and the open
    // ones fill the other slots with the latest pin first: d (20), e (10), then a and c. That
    // gives d, b, e, a, c. Filtering comes before this: of a, b and e, b is again second, giving
    // e, b, a. The last row shows that a zone is not checked unless today is asked for.
    const Case cases[] = {
        {"", {"d", "e", "a", "c"}},
        {R"(,"include_completed":false)", {"d", "e", "a", "c"}},
        {R"(,"include_completed":true)", {"d", "b", "e", "a", "c"}},
        {R"(,"assigned_to_me":true)", {"e", "a"}},
        {R"(,"assigned_to_me":true,"include_completed":true)", {"e", "b", "a"}},
        {R"(,"today":false,"time_zone":"Mars/Base")", {"d", "e", "a", "c"}},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.flags);

        const LocalMCPJSON result = read(
            "list_tasks", std::string(R"({"workspace_id":"w1","list_id":"l1")") + row.flags + "}");

        EXPECT_EQ(itemIds(result, "tasks"), row.ids);
    }
    // Index 4 of the stored tasks is d, which the later pin puts first in the answer.
    EXPECT_EQ((*read("list_tasks", R"({"workspace_id":"w1","list_id":"l1"})")["tasks"]->array())[0],
              taskSummary(account.store->data().tasks[4]));
    // An unknown list gives the same code as a workspace without access.
    EXPECT_EQ(failure("list_tasks", R"({"workspace_id":"w1","list_id":"l9"})"),
              "WORKSPACE_ACCESS_DENIED");
}

TEST_F(LocalMCPReadToolsTest, TodayListsWhatIsDueBeforeTheNextLocalMidnight) {
    account.clock = {.seconds = kTokyoHalfPastEleven, .nanoseconds = 0};
    account.store->update([](FakeLocalMCPData& data) {
        // Due at 23:40 Tokyo time, later than "last week", yet listed before it because of the
        // pin.
        domain::Task pinned = dueTask("pinned", kTokyoMidnight - 1200);
        pinned.pinnedAt = domain::Instant{.seconds = 5, .nanoseconds = 0};
        // Gets a recurrence and the instant it appeared but no due, and is still listed; the plain
        // task "no due" is not.
        domain::Task recurring = testTask("recurring");
        recurring.recurrence = domain::testing::dailyRule();
        recurring.appearedAt = domain::Instant{.seconds = 1704000000, .nanoseconds = 0};
        domain::Task completed = dueTask("completed", kTokyoMidnight - 86400);
        completed.status = domain::TaskStatus::completed;
        domain::Task removedList = dueTask("removed list", kTokyoMidnight - 86400);
        removedList.listId = {"l9"};
        // "next day" is due exactly at midnight and stays out, so the bound is exclusive, while
        // "23:59" is inside by 60 seconds. The completed task is dropped although the call
        // includes completed ones, and so is the task whose list l9 doesn't exist.
        data.tasks = {dueTask("next day", kTokyoMidnight),
                      recurring,
                      dueTask("23:59", kTokyoMidnight - 60),
                      completed,
                      removedList,
                      dueTask("last week", kTokyoMidnight - 7 * 86400),
                      pinned,
                      testTask("no due")};
    });

    EXPECT_EQ(itemIds(read("list_tasks", R"({"workspace_id":"w1","today":true,
                                              "include_completed":true})"),
                      "tasks"),
              (std::vector<std::string>{"pinned", "last week", "23:59", "recurring"}));
    // Read 0 is the access check and read 1 the query for tasks, which must carry the computed
    // midnight as its bound.
    EXPECT_EQ(account.store->reads().at(1),
              "observeOpenTasksDueBefore " + std::to_string(kTokyoMidnight));
}

TEST_F(LocalMCPReadToolsTest, TodayBoundFollowsTheGivenZone) {
    account.clock = {.seconds = kTokyoHalfPastEleven, .nanoseconds = 0};
    struct Case {
        const char* zone;
        // Set only for rows that succeed; the failing row has a code instead, and the branch below
        // reads the bound only when the code is empty.
        std::optional<std::int64_t> bound;
        const char* code;
    };
    // At 14:30Z the next UTC midnight is 9.5 hours away: 1704119400 + 34200 = 1704153600. At
    // +05:30 it is 4 hours away: 1704119400 + 14400 = 1704133800. The lower-case zone name must
    // give the same bound as the default zone.
    const Case cases[] = {
        {R"("UTC")", 1704153600, ""},
        // 20:00 at +05:30; the next day starts at 18:30Z.
        {R"("+05:30")", 1704133800, ""},
        {R"("asia/tokyo")", kTokyoMidnight, ""},
        {R"("Mars/Base")", std::nullopt, "INVALID_IANA_TIME_ZONE"},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.zone);
        // A new account for each row starts with an empty log, so the bound is always at index 1.
        // Of the shared account only the clock is used.
        testing::LocalMCPTestAccount fresh;
        fresh.clock = account.clock;
        const auto zoned = fresh.service();
        const std::string arguments =
            std::string(R"({"workspace_id":"w1","today":true,"time_zone":)") + row.zone + "}";

        const LocalMCPToolResult result =
            runtime::runToCompletion(zoned->execute("list_tasks", arguments, kRoomyLimits));

        if (*row.code == '\0') {
            EXPECT_FALSE(result.isError) << result.json;
            ASSERT_EQ(fresh.store->reads().size(), 3u);
            EXPECT_EQ(fresh.store->reads()[1],
                      "observeOpenTasksDueBefore " + std::to_string(*row.bound));
        } else {
            EXPECT_EQ(memberOf(json(result.json), "error"), LocalMCPJSON(row.code));
        }
    }
}

// Matches come from notes, subtasks and titles alike. The completed match appears only when
// completed tasks are asked for, and a query without matches gives an empty last page.
TEST_F(LocalMCPReadToolsTest, SearchFindsTasksOfTheWorkspaceInListOrder) {
    account.store->update([](FakeLocalMCPData& data) { data.tasks = testing::milkSearchTasks(); });

    EXPECT_EQ(itemIds(read("search_tasks", R"({"workspace_id":"w1","query":"milk"})"), "tasks"),
              (std::vector<std::string>{"note", "subtask", "title"}));
    EXPECT_EQ(itemIds(read("search_tasks",
                           R"({"workspace_id":"w1","query":"milk","include_completed":true})"),
                      "tasks"),
              (std::vector<std::string>{"note", "subtask", "title", "done"}));
    EXPECT_EQ(read("search_tasks", R"({"workspace_id":"w1","query":"tea"})"),
              json(R"({"tasks": [], "next_page_token": null})"));
}

TEST_F(LocalMCPReadToolsTest, GetTaskPagesItsChildrenBehindTheSameExtras) {
    account.store->update([](FakeLocalMCPData& data) {
        domain::Task task = testTask("t1");
        task.note = domain::TaskNote{"short"};
        // The order keys run against the stored order, so s2 with key "a" must come before s1 with
        // key "b".
        task.subtasks = {{.completed = true,
                          .id = {"s1"},
                          .orderKey = {"b"},
                          .text = {"second"},
                          .textReadingJa = std::nullopt},
                         {.completed = false,
                          .id = {"s2"},
                          .orderKey = {"a"},
                          .text = {"first"},
                          .textReadingJa = std::nullopt}};
        task.reminders = {domain::testing::reminder("r1", 600)};
        task.attachments = {domain::testing::validAttachment('a')};
        data.tasks = {task};
        data.comments = {{.comments = {{.authorUserId = domain::UserId{"m"},
                                        .createdAt = {.seconds = 7, .nanoseconds = 8},
                                        .id = {"c1"},
                                        .taskId = {"t1"},
                                        .text = {"hello"},
                                        .updatedAt = {.seconds = 9, .nanoseconds = 0},
                                        .workspaceId = {"w1"}}},
                          .taskId = {"t1"},
                          .workspaceId = {"w1"}}};
    });
    const std::string arguments = R"({"workspace_id":"w1","task_id":"t1"})";
    // Two subtasks, a comment, a reminder and an attachment make five details in one sequence, so
    // the first page holds three and the second two. The page break falls between kinds, not
    // within one.
    LocalMCPToolLimits threePerPage = kRoomyLimits;
    threePerPage.pageSize = 3;

    const LocalMCPJSON first = read("get_task", arguments, threePerPage);
    const LocalMCPJSON second = read("get_task", withToken(arguments, first), threePerPage);

    EXPECT_EQ(memberOf(first, "details"), json(R"([
        {"kind": "subtask", "id": "s2", "text": "first", "completed": false},
        {"kind": "subtask", "id": "s1", "text": "second", "completed": true},
        {"kind": "comment", "id": "c1", "text_excerpt": "hello", "text_truncated": false,
         "author_user_id": "m", "created_at": {"seconds": 7, "nanoseconds": 8},
         "updated_at": {"seconds": 9, "nanoseconds": 0}}])"));
    EXPECT_EQ(memberOf(second, "details"), json(R"([
        {"kind": "reminder", "id": "r1", "offset_seconds_before_due": 600},
        {"kind": "attachment", "id": "xxxxxxxxxxxxxxxxxxxxaA", "file_name": "report.pdf",
         "mime_type": "application/pdf", "byte_size": 2048,
         "created_at": {"seconds": 1700000000, "nanoseconds": 5}}])"));
    EXPECT_EQ(memberOf(second, "next_page_token"), LocalMCPJSON(nullptr));
    // The members around the details don't depend on the page, so a client can take them from
    // whichever page it has.
    for (const char* key :
         {"task", "note_excerpt", "note_truncated", "recurrence", "recurrence_due"}) {
        SCOPED_TRACE(key);
        EXPECT_EQ(memberOf(first, key), memberOf(second, key));
    }
    EXPECT_EQ(memberOf(first, "task"), taskSummary(account.store->data().tasks[0]));
    EXPECT_EQ(memberOf(first, "recurrence"), LocalMCPJSON(nullptr));
    EXPECT_EQ(memberOf(first, "recurrence_due"), LocalMCPJSON(nullptr));
}

TEST_F(LocalMCPReadToolsTest, GetTaskCutsNotesAndCommentsByCharacter) {
    // A family emoji is one character of seven scalars.
    const std::string family = "\U0001F468\u200D\U0001F469\u200D\U0001F467\u200D\U0001F466";
    // 4,095 letters and one emoji are 4,096 characters but 4,120 bytes, since the emoji takes 25.
    // Cutting at 4,096 bytes would leave a single byte of it, so a full emoji at the end proves
    // that characters are counted.
    const std::string note4096 = std::string(4095, 'x') + family;
    struct Case {
        const char* label;
        std::optional<std::string> note;
        LocalMCPJSON excerpt;
        bool truncated;
    };
    // The first note has 4,096 + 904 = 5,000 characters and loses just the last 904. At exactly
    // the limit nothing is cut and the flag stays false. A task without a note gives null, not an
    // empty text.
    const std::vector<Case> cases{
        {"5,000 characters", note4096 + std::string(904, 'y'), note4096, true},
        {"exactly 4,096 characters", note4096, note4096, false},
        {"one emoji", family, family, false},
        {"no note", std::nullopt, nullptr, false},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.label);
        account.store->update([&](FakeLocalMCPData& data) {
            domain::Task task = testTask("t1");
            if (row.note) {
                task.note = domain::TaskNote{*row.note};
            }
            data.tasks = {task};
        });

        const LocalMCPJSON result = read("get_task", R"({"workspace_id":"w1","task_id":"t1"})");

        EXPECT_EQ(memberOf(result, "note_excerpt"), row.excerpt);
        EXPECT_EQ(memberOf(result, "note_truncated"), LocalMCPJSON(row.truncated));
    }

    // A letter and a combining accent are one character of three bytes, so 300 of them show
    // whether the cut counts characters, scalars or bytes.
    std::string longText;
    for (int i = 0; i < 300; ++i) {
        longText += "e\u0301";
    }
    // Only the comments are replaced; task t1 from the last row above stays and has no other
    // children, so the comment is the first detail.
    account.store->update([&](FakeLocalMCPData& data) {
        data.comments = {{.comments = {{.authorUserId = std::nullopt,
                                        .createdAt = {},
                                        .id = {"c1"},
                                        .taskId = {"t1"},
                                        .text = {longText},
                                        .updatedAt = {},
                                        .workspaceId = {"w1"}}},
                          .taskId = {"t1"},
                          .workspaceId = {"w1"}}};
    });
    const LocalMCPJSON comment =
        (*read("get_task", R"({"workspace_id":"w1","task_id":"t1"})")["details"]->array())[0];
    // 256 characters of three bytes each are 768 bytes, which ends right after an accent.
    EXPECT_EQ(memberOf(comment, "text_excerpt"), LocalMCPJSON(longText.substr(0, 256 * 3)));
    EXPECT_EQ(memberOf(comment, "text_truncated"), LocalMCPJSON(true));
    EXPECT_EQ(memberOf(comment, "author_user_id"), LocalMCPJSON(nullptr));
}

TEST_F(LocalMCPReadToolsTest, GetTaskWritesTheRecurrenceInItsOwnForm) {
    domain::Task task = testTask("t1");
    task.recurrence = domain::testing::dailyRule();
    // Due one day after the task appears, at 08:00 local time.
    task.recurrenceDue = domain::RecurrenceRelativeDue{1, {8, 0}};
    account.store->update([&](FakeLocalMCPData& data) {
        domain::Task elsewhere = testTask("t2");
        elsewhere.workspaceId = {"w2"};
        data.tasks = {task, elsewhere};
    });

    const LocalMCPJSON result = read("get_task", R"({"workspace_id":"w1","task_id":"t1"})");

    // Compared with the shared encoding of the rule, so the tool must pass that form on unchanged.
    // The due below has the same style, with names such as daysAfterAppearance unlike the tool's
    // own snake_case members.
    EXPECT_EQ(memberOf(result, "recurrence"), encoding(*task.recurrence).value());
    EXPECT_EQ(memberOf(result, "recurrence_due"),
              json(R"({"daysAfterAppearance": 1, "localTime": {"hour": 8, "minute": 0}})"));
    // The task exists, but in w2. Asked for through w1 it is reported as not found, which doesn't
    // reveal that it exists elsewhere.
    EXPECT_EQ(failure("get_task", R"({"workspace_id":"w1","task_id":"t2"})"), "TASK_NOT_FOUND");
}

TEST_F(LocalMCPReadToolsTest, AReadThatDoesNotFitTheResponseBudgetFails) {
    account.store->update([](FakeLocalMCPData& data) {
        domain::Task task = testTask("t1");
        // At 4,096 characters the note is not shortened, and it alone uses up the whole budget of
        // 4,096 bytes set below. The JSON around it goes over, and the call fails instead of
        // returning part of the task.
        task.note = domain::TaskNote{std::string(4096, 'x')};
        data.tasks = {task};
    });
    LocalMCPToolLimits small = kRoomyLimits;
    small.responseBytes = 4096;

    EXPECT_EQ(failure("get_task", R"({"workspace_id":"w1","task_id":"t1"})", small),
              "MCP_RESPONSE_BYTES_EXCEEDED");
}

TEST_F(LocalMCPReadToolsTest, FailedReadsAndUnknownNamesEndTheCall) {
    // Calls the tool runner directly instead of going through execute, so the code is taken from
    // what is thrown and not from a result.
    EXPECT_EQ(testing::thrownCode(LocalMCPToolCall(service).runReadTool(
                  "list_everything", {{"workspace_id", "w1"}}, kRoomyLimits)),
              "UNKNOWN_TOOL");
    // The one read shows that access to the workspace is checked before the tool's name is looked
    // up.
    EXPECT_EQ(account.store->reads(), std::vector<std::string>{"observeTaskListContext"});

    // From here on the store fails its reads. Both tools must turn that into a result with a
    // general error code, whichever read they begin with.
    account.store->update([](FakeLocalMCPData& data) { data.failing = true; });
    EXPECT_EQ(failure("list_workspaces", "{}"), "LOCAL_MCP_OPERATION_FAILED");
    EXPECT_EQ(failure("list_lists", R"({"workspace_id":"w1"})"), "LOCAL_MCP_OPERATION_FAILED");
}

}  // namespace
}  // namespace quorla::app_logic
