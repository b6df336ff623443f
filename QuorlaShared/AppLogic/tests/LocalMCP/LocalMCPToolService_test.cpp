/*
 * Drives LocalMCPToolService against a fake account, both through execute, which turns failures
 * into a JSON answer, and through the lookups behind the tools, which throw. The execute tests fix
 * the order of the checks: the account comes first, then the tool name, its arguments and the
 * mutation limit, all before any data is read. The lookup tests change the fake store and then
 * look at the thrown code or at the list of reads the store recorded. The helper tests at the end
 * cover reading a due, checking assignees and summarising a task.
 */
#include "AppLogic/LocalMCP/LocalMCPToolService.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "AppLogic/testing/LocalMCP/LocalMCPTestAccount.h"
#include "LocalMCP/LocalMCPTestJSON.h"
#include "Runtime/testing/EventLoopDriving.h"

namespace quorla::app_logic {
namespace {

using runtime::runToCompletion;
using testing::json;
using testing::kRoomyLimits;
using testing::testTask;
using testing::thrownCode;

// Expected answer for a failure without a message of its own, where the code fills both members.
LocalMCPJSON errorObject(const std::string& code) {
    return LocalMCPJSONObject{{"error", code}, {"message", code}};
}

class LocalMCPToolServiceTest : public ::testing::Test {
protected:
    testing::LocalMCPTestAccount account;
    // Must stay declared after the account: members are initialised in declaration order, and the
    // service is built from the account.
    LocalMCPToolService service = account.service();

    LocalMCPToolResult call(const std::string& name, const std::string& arguments,
                            LocalMCPToolLimits limits = kRoomyLimits,
                            runtime::CancellationToken cancellation = {}) {
        // Runs the asynchronous call to its end, so a test can look at the result and the fakes
        // right away.
        return runToCompletion(service.execute(name, arguments, limits, std::move(cancellation)));
    }
};

TEST_F(LocalMCPToolServiceTest, AnAccountNoLongerOpenAnswersBeforeTheNameIsRead) {
    // Replaced after the fixture has built its service, so the test also relies on the service
    // reaching the account's present callback.
    account.isCurrent = [] { return false; };
    for (const char* name : {"no_such_tool", "delete_task", "list_workspaces"}) {
        SCOPED_TRACE(name);

        // The arguments are broken JSON and the first name is unknown. Getting the account error
        // for all three names shows that neither was looked at before the account.
        const LocalMCPToolResult result = call(name, "{");

        EXPECT_TRUE(result.isError);
        EXPECT_EQ(result.committedMutations, 0);
        EXPECT_EQ(json(result.json), errorObject("ACCOUNT_NOT_AVAILABLE"));
    }
    // The refusal must come before any workspace data is touched.
    EXPECT_TRUE(account.store->reads().empty());
}

TEST_F(LocalMCPToolServiceTest, FailuresBeforeAnyBodyAnswerTheirCodeTwice) {
    struct Case {
        const char* label;
        const char* name;
        const char* arguments;
        // Overrides just this limit. A value of 10 keeps it out of the way in the rows about names
        // and arguments.
        std::int64_t mutationsPerCall;
        const char* code;
    };
    // The last row has complete arguments and a known tool, so the limit alone can refuse it: one
    // deletion counts as one mutation, and 1 is more than 0.
    const Case cases[] = {
        {"unknown tool", "drop_everything", "{}", 10, "UNKNOWN_TOOL"},
        {"arguments not an object", "delete_task", "[]", 10, "INVALID_ARGUMENTS"},
        {"required member missing", "delete_task", R"({"workspace_id":"w1"})", 10,
         "INVALID_ARGUMENTS"},
        {"one mutation over a limit of 0", "delete_task", R"({"workspace_id":"w1","task_id":"t"})",
         0, "MCP_MUTATIONS_PER_CALL_EXCEEDED"},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.label);
        LocalMCPToolLimits limits = kRoomyLimits;
        limits.mutationsPerCall = row.mutationsPerCall;

        const LocalMCPToolResult result = call(row.name, row.arguments, limits);

        // Compares the whole result, including the exact JSON text, so a stray member or a
        // non-zero mutation count fails too.
        EXPECT_EQ(result, (LocalMCPToolResult{.json = errorObject(row.code).data(),
                                              .isError = true,
                                              .committedMutations = 0}));
    }
    EXPECT_TRUE(account.store->reads().empty());
}

TEST_F(LocalMCPToolServiceTest, ACancelledCallStops) {
    runtime::CancellationSource source;
    // Cancelled before the call starts. The arguments are complete, so the STOPPED answer cannot
    // be mistaken for an argument error.
    source.cancel();

    const LocalMCPToolResult result =
        call("delete_task", R"({"workspace_id":"w1","task_id":"t"})", kRoomyLimits, source.token());

    EXPECT_EQ(json(result.json), errorObject("STOPPED"));
    EXPECT_TRUE(account.repository->taskDeletions.empty());
}

TEST_F(LocalMCPToolServiceTest, WorkspaceStateChecksTheAccountAndTheMembership) {
    struct Case {
        const char* label;
        // Applied to a fresh store before the service reads it. Each row makes one change to data
        // that would otherwise be accepted.
        std::function<void(testing::FakeLocalMCPData&)> change;
        const char* workspace;
        std::optional<std::string> list;
        const char* code;
    };
    // Loading data, another user's data, an unknown workspace and an unknown list share one code,
    // so a caller cannot tell from the answer which of them it met. A read that fails is reported
    // separately.
    const Case cases[] = {
        {"ready and a member", [](auto&) {}, "w1", std::nullopt, ""},
        {"the named list selected", [](auto&) {}, "w1", "l2", ""},
        {"still loading", [](auto& data) { data.loading = true; }, "w1", std::nullopt,
         "WORKSPACE_ACCESS_DENIED"},
        {"another user's data", [](auto& data) { data.user->id = {"other"}; }, "w1", std::nullopt,
         "WORKSPACE_ACCESS_DENIED"},
        {"a workspace the user does not have", [](auto&) {}, "w9", std::nullopt,
         "WORKSPACE_ACCESS_DENIED"},
        {"listed but no membership",
         [](auto& data) {
             // The workspace itself stays in the list, which shows that being listed is not enough
             // without a membership.
             data.workspaces[0].memberships.erase(data.workspaces[0].memberships.begin());
         },
         "w1", std::nullopt, "WORKSPACE_ACCESS_DENIED"},
        {"a list the workspace lacks", [](auto&) {}, "w1", "l9", "WORKSPACE_ACCESS_DENIED"},
        {"a failed read", [](auto& data) { data.failing = true; }, "w1", std::nullopt,
         "LOCAL_MCP_OPERATION_FAILED"},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.label);
        // A new account for each row keeps one row's change from leaking into the next.
        testing::LocalMCPTestAccount fresh;
        fresh.store->update(row.change);
        LocalMCPToolService checked = fresh.service();
        std::optional<domain::ListId> list;
        if (row.list) {
            list = domain::ListId{*row.list};
        }

        EXPECT_EQ(thrownCode(checked.workspaceState({row.workspace}, list, false)), row.code);
    }
}

TEST_F(LocalMCPToolServiceTest, WorkspaceStateChecksTheAccountAgainAfterTheRead) {
    int checks = 0;
    // Answers true the first time and false from then on, as if the account closed while the read
    // was under way. Without the second check, data of a closed account would be handed out.
    account.isCurrent = [&checks] { return ++checks == 1; };

    EXPECT_EQ(thrownCode(service.workspaceState({"w1"}, std::nullopt, false)),
              "ACCOUNT_NOT_AVAILABLE");
    EXPECT_EQ(checks, 2);
    // The single recorded read proves that the first check passed and the second came after the
    // data had arrived.
    EXPECT_EQ(account.store->reads(), std::vector<std::string>{"observeTaskListContext"});
}

TEST_F(LocalMCPToolServiceTest, WorkspaceStateWithTasksCarriesTheSelectedListsTasksInOrder) {
    account.store->update([](auto& data) {
        // Stored out of order on purpose: t2 has key "b" and t1 has key "a", so the result must be
        // t1, t2. Task t0 belongs to l1 and must be left out.
        data.tasks = {testTask("t2", "l2", "b"), testTask("t1", "l2", "a"), testTask("t0", "l1")};
    });

    const auto state = runToCompletion(service.workspaceState({"w1"}, domain::ListId{"l2"}, true));

    ASSERT_EQ(state.tasks.size(), 2u);
    EXPECT_EQ(state.tasks[0].id.value, "t1");
    EXPECT_EQ(state.tasks[1].id.value, "t2");
    // Asking for tasks uses a different read from the one without them, and one read supplies both
    // context and tasks.
    EXPECT_EQ(account.store->reads(), std::vector<std::string>{"observeInitialTaskList"});
}

TEST_F(LocalMCPToolServiceTest, ExistingTaskFindsOnlyTasksOfTheWorkspace) {
    // Exists in the store but under w2. It must give the same error as an id that does not exist
    // at all.
    domain::Task elsewhere = testTask("t-other");
    elsewhere.workspaceId = {"w2"};
    account.store->update([&](auto& data) { data.tasks = {testTask("t1"), elsewhere}; });

    EXPECT_EQ(runToCompletion(service.existingTask({"w1"}, {"t1"})), testTask("t1"));
    EXPECT_EQ(thrownCode(service.existingTask({"w1"}, {"t-other"})), "TASK_NOT_FOUND");
    EXPECT_EQ(thrownCode(service.existingTask({"w1"}, {"missing"})), "TASK_NOT_FOUND");
}

TEST(LocalMCPToolHelpersTest, DueArgumentReadsAndChecksTheDue) {
    const domain::Due tokyo = domain::ScheduledDue{.at = {.seconds = 1704067200, .nanoseconds = 0},
                                                   .timeZone = {"Asia/Tokyo"}};
    struct Case {
        const char* label;
        // Absent means the caller left the member out, which reads as no due, just like an
        // explicit NONE.
        std::optional<std::string> member;
        domain::Due due;
        const char* code;
    };
    const Case cases[] = {
        {"absent", std::nullopt, domain::NoDue{}, ""},
        {"none", R"({"kind":"NONE"})", domain::NoDue{}, ""},
        {"scheduled",
         R"({"kind":"SCHEDULED","at":{"seconds":1704067200,"nanoseconds":0},"timeZone":"Asia/Tokyo"})",
         tokyo, ""},
        {"unknown zone",
         R"({"kind":"SCHEDULED","at":{"seconds":1,"nanoseconds":0},"timeZone":"Mars/Base"})",
         domain::NoDue{}, "INVALID_IANA_TIME_ZONE"},
        {"nanoseconds out of range",
         R"({"kind":"SCHEDULED","at":{"seconds":1,"nanoseconds":1000000000},"timeZone":"UTC"})",
         domain::NoDue{}, "INVALID_INSTANT_NANOSECONDS"},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.label);
        std::optional<LocalMCPJSON> member;
        if (row.member) {
            member = json(*row.member);
        }
        // Stays unset unless dueArgument throws. In that case due also keeps its default value,
        // which is why the failing rows expect NoDue.
        std::string code;
        domain::Due due;
        try {
            // A null pointer stands for the absent member. Otherwise the pointer refers to the
            // local optional, which outlives the call.
            due = dueArgument(member ? &*member : nullptr);
        } catch (const domain::DomainError& error) {
            code = error.code;
        }

        EXPECT_EQ(code, row.code);
        EXPECT_EQ(due, row.due);
    }
}

TEST(LocalMCPToolHelpersTest, AssigneesMustBeMembersOfTheWorkspace) {
    testing::LocalMCPTestAccount account;
    const auto state =
        runToCompletion(account.service().workspaceState({"w1"}, std::nullopt, false));

    // No assignees at all is acceptable; the check concerns only the ids that are given.
    EXPECT_NO_THROW(requireCurrentAssignees({}, state));
    EXPECT_NO_THROW(requireCurrentAssignees({{"m"}, {"u"}}, state));
    try {
        // One current member beside one unknown id: a single bad entry must refuse the whole list.
        requireCurrentAssignees({{"m"}, {"left"}}, state);
        ADD_FAILURE() << "a former member passed";
    } catch (const LocalMCPToolError& error) {
        EXPECT_EQ(error.code(), "TASK_ASSIGNEE_NOT_CURRENT");
    }
}

TEST(LocalMCPToolHelpersTest, TaskSummaryHasTheElevenMembers) {
    domain::Task task = testTask("t1", "l2");
    task.title = {"Plan"};
    task.assigneeUserIds = {{"m"}, {"u"}};
    // The summary reduces this instant to the boolean "pinned" and does not show the time.
    task.pinnedAt = domain::Instant{.seconds = 5, .nanoseconds = 0};
    for (const char* id : {"s1", "s2", "s3"}) {
        // Only s2 is completed, so the summary must count 1 of 3.
        task.subtasks.push_back({.completed = std::string(id) == "s2",
                                 .id = {id},
                                 .orderKey = {id},
                                 .text = {id},
                                 .textReadingJa = std::nullopt});
    }

    EXPECT_EQ(taskSummary(task), json(R"({
        "id": "t1", "workspace_id": "w1", "list_id": "l2", "title": "Plan",
        "due": {"kind": "NONE"}, "pinned": true, "completed": false,
        "assignee_user_ids": ["m", "u"], "subtask_completed_count": 1, "subtask_count": 3,
        "has_note": false})"));
}

}  // namespace
}  // namespace quorla::app_logic
