/*
 * Runs tool calls against a fake account and checks the JSON answer, the error flag, the count of
 * saved changes and the commands that reached the repository. A test first arranges the fake
 * store, the repository or the isCurrent hook, then starts a call through execute and drives it to
 * its end with runToCompletion. The hook is consulted while a call runs, so several tests use it
 * to change the account's state midway. Other tests go past execute and exercise the steps beneath
 * it directly: the workspace and task lookups, the due and assignee checks and the task summary.
 */
#include "AppLogic/LocalMCP/Tools/LocalMCPToolService.h"
#include "AppLogic/LocalMCP/Tools/LocalMCPToolCall.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "AppLogic/LocalMCP/Foundations/LocalMCPToolError.h"
#include "AppLogic/testing/LocalMCP/LocalMCPTestAccount.h"
#include "Domain/Core/DomainError.h"
#include "LocalMCP/LocalMCPTestJSON.h"
#include "Runtime/testing/EventLoopDriving.h"

namespace quorla::app_logic {
namespace {

using runtime::runToCompletion;
using testing::json;
using testing::kRoomyLimits;
using testing::testTask;
using testing::thrownCode;

// A failure with nothing saved carries its code in both members. Once a change is saved the
// message also ends in a count, so those tests spell out their object instead of using this
// helper.
LocalMCPJSON errorObject(const std::string& code) {
    return LocalMCPJSONObject{{"error", code}, {"message", code}};
}

class LocalMCPToolServiceTest : public ::testing::Test {
protected:
    // Members are initialised in declaration order, and each of these three is built from the one
    // before it, so their order must stay as it is.
    testing::LocalMCPTestAccount account;
    std::shared_ptr<LocalMCPToolService> service = account.service();
    // Shares the fixture's service, so a test can call a single step without going through a tool
    // name, JSON arguments or limits.
    LocalMCPToolCall bodies{service};

    // Blocks until the call has finished and returns its result. The roomy default limits keep a
    // test from failing on a limit it is not about; a test of one limit copies them and changes
    // that field.
    LocalMCPToolResult call(const std::string& name, const std::string& arguments,
                            LocalMCPToolLimits limits = kRoomyLimits,
                            runtime::CancellationToken cancellation = {}) {
        return runToCompletion(service->execute(name, arguments, limits, std::move(cancellation)));
    }
};

TEST_F(LocalMCPToolServiceTest, AnAccountNoLongerOpenAnswersBeforeTheNameIsRead) {
    account.isCurrent = [] { return false; };
    // One unknown name and two known ones, all with broken JSON. If the name or the arguments were
    // looked at first, the answers would be UNKNOWN_TOOL or INVALID_ARGUMENTS instead of the
    // account's code.
    for (const char* name : {"no_such_tool", "delete_task", "list_workspaces"}) {
        SCOPED_TRACE(name);

        const LocalMCPToolResult result = call(name, "{");

        EXPECT_TRUE(result.isError);
        EXPECT_EQ(result.committedMutations, 0);
        EXPECT_EQ(result.json, errorObject("ACCOUNT_NOT_AVAILABLE").data());
    }
    // The refusal has to come before any store read, so data of a closed account is not touched.
    EXPECT_TRUE(account.store->reads().empty());
}

// These failures are found from the name, the arguments and the limits alone. The code appears as
// both error and message because no change can have been saved yet.
TEST_F(LocalMCPToolServiceTest, FailuresBeforeAnyBodyAnswerTheirCodeTwice) {
    struct Case {
        const char* label;
        const char* name;
        const char* arguments;
        std::int64_t mutationsPerCall;
        const char* code;
    };
    // The rows follow the checks from name to arguments to mutation count. In the last one the
    // arguments are valid and delete_task counts as 1 change, so 1 > 0 refuses it.
    const Case cases[] = {
        {.label = "unknown tool",
         .name = "drop_everything",
         .arguments = "{}",
         .mutationsPerCall = 10,
         .code = "UNKNOWN_TOOL"},
        {.label = "arguments not an object",
         .name = "delete_task",
         .arguments = "[]",
         .mutationsPerCall = 10,
         .code = "INVALID_ARGUMENTS"},
        {.label = "required member missing",
         .name = "delete_task",
         .arguments = R"({"workspace_id":"w1"})",
         .mutationsPerCall = 10,
         .code = "INVALID_ARGUMENTS"},
        {.label = "one mutation over a limit of 0",
         .name = "delete_task",
         .arguments = R"({"workspace_id":"w1","task_id":"t"})",
         .mutationsPerCall = 0,
         .code = "MCP_MUTATIONS_PER_CALL_EXCEEDED"},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.label);
        LocalMCPToolLimits limits = kRoomyLimits;
        limits.mutationsPerCall = row.mutationsPerCall;

        const LocalMCPToolResult result = call(row.name, row.arguments, limits);

        // Comparing the whole result also pins the error flag and the zero count, not just the
        // text.
        EXPECT_EQ(result, (LocalMCPToolResult{.json = errorObject(row.code).data(),
                                              .isError = true,
                                              .committedMutations = 0}));
    }
    // The account is shared by all the rows, so one check after the loop covers them together.
    EXPECT_TRUE(account.store->reads().empty());
}

TEST_F(LocalMCPToolServiceTest, ACancelledCallStops) {
    runtime::CancellationSource source;
    // Cancelled before the call starts, so the arguments and limits are fine and the token is the
    // only reason to stop.
    source.cancel();

    const LocalMCPToolResult result =
        call("delete_task", R"({"workspace_id":"w1","task_id":"t"})", kRoomyLimits, source.token());

    EXPECT_EQ(result.json, errorObject("STOPPED").data());
    // Deletions are recorded apart from taskMutations, so this is the list that would show a
    // delete_task that slipped through.
    EXPECT_TRUE(account.repository->taskDeletions.empty());
}

TEST_F(LocalMCPToolServiceTest, ACountEqualToThePerCallLimitPassesAndOneOverCreatesNothing) {
    // 2 units for the first task (creation, pin), 3 for the second (creation, due, assignees).
    const std::string arguments = R"({"workspace_id":"w1","list_id":"l1","tasks":[
        {"title":"One","pinned":true},
        {"title":"Two","due":{"kind":"NONE"},"assignee_user_ids":["m"]}]})";
    LocalMCPToolLimits limits = kRoomyLimits;
    // The arguments count 2 + 3 = 5 units, one more than this limit. The whole call is refused up
    // front; it does not create the first task and then stop.
    limits.mutationsPerCall = 4;

    const LocalMCPToolResult refused = call("create_tasks", arguments, limits);

    EXPECT_EQ(refused.json, errorObject("MCP_MUTATIONS_PER_CALL_EXCEEDED").data());
    EXPECT_TRUE(account.repository->taskMutations.empty());

    limits.mutationsPerCall = 5;
    const LocalMCPToolResult created = call("create_tasks", arguments, limits);

    EXPECT_FALSE(created.isError) << created.json;
    // Five units were counted but four changes saved: a due of kind NONE on a new task uses up a
    // unit of the limit, yet no command follows from it. The limit is checked against the request,
    // while committedMutations reports what was really written.
    EXPECT_EQ(created.committedMutations, 4);
    EXPECT_EQ(account.taskCommands(),
              (std::vector<std::string>{"CREATE_TASK", "SET_TASK_PINNED", "CREATE_TASK",
                                        "SET_TASK_ASSIGNEES"}));
}

TEST_F(LocalMCPToolServiceTest, AFailureAfterSavedChangesSaysHowManyWereSaved) {
    account.store->update([](auto& data) { data.tasks = {testTask("t1")}; });
    // The account counts as open until the first change is recorded and as closed from then on.
    // The call asks for two changes, title and pin, so it saves the title and fails before the
    // pin.
    account.isCurrent = [this] { return account.repository->taskMutations.empty(); };

    const LocalMCPToolResult result =
        call("update_task", R"({"workspace_id":"w1","task_id":"t1","title":"New","pinned":true})");

    // The code in error stays bare so that callers can still match on it; the number of saved
    // changes appears in the message and in committedMutations.
    EXPECT_EQ(result,
              (LocalMCPToolResult{
                  .json = LocalMCPJSON(LocalMCPJSONObject{{"error", "ACCOUNT_NOT_AVAILABLE"},
                                                          {"message",
                                                           "ACCOUNT_NOT_AVAILABLE (1 change "
                                                           "was already saved)"}})
                              .data(),
                  .isError = true,
                  .committedMutations = 1}));
    // Asserted rather than expected, because the next line indexes the first mutation and must not
    // run on an empty list.
    ASSERT_EQ(account.taskCommands(), std::vector<std::string>{"UPDATE_TASK_CONTENT"});
    EXPECT_EQ(account.repository->taskMutations[0].nextTask.title.value, "New");
}

TEST_F(LocalMCPToolServiceTest, AMemberWhoLosesTheWorkspaceDuringTheCallIsDeniedAfterTheSave) {
    account.store->update([](auto& data) { data.tasks = {testTask("t1")}; });
    // Once the change is saved, the user leaves the workspace before the call ends.
    account.isCurrent = [this] {
        if (!account.repository->taskMutations.empty()) {
            account.store->update([](auto& data) {
                auto& memberships = data.workspaces[0].memberships;
                memberships.erase(memberships.begin());
            });
        }
        // The account itself stays open, so the denial can come only from the lost membership. The
        // hook serves here just as a point in the call that is reached after the save.
        return true;
    };

    const LocalMCPToolResult result =
        call("complete_task", R"({"workspace_id":"w1","task_id":"t1"})");

    // The error flag does not mean that nothing happened: the status change stays saved, and the
    // count of 1 tells the caller so.
    EXPECT_EQ(result,
              (LocalMCPToolResult{
                  .json = LocalMCPJSON(LocalMCPJSONObject{{"error", "WORKSPACE_ACCESS_DENIED"},
                                                          {"message",
                                                           "WORKSPACE_ACCESS_DENIED (1 change "
                                                           "was already saved)"}})
                              .data(),
                  .isError = true,
                  .committedMutations = 1}));
    EXPECT_EQ(account.taskCommands(), std::vector<std::string>{"SET_TASK_STATUS"});
}

TEST_F(LocalMCPToolServiceTest, ACallKeepsItsServiceAfterTheOwnerLetsGo) {
    account.store->update([](auto& data) { data.tasks = {testTask("t1")}; });
    // Started but not yet driven, so the call is still pending while the owners below let go of
    // the service.
    auto running =
        service->execute("complete_task", R"({"workspace_id":"w1","task_id":"t1"})", kRoomyLimits);
    // This object was built from the same service and could keep it alive, which would hide a call
    // that fails to hold its own reference. It is given another service before the fixture's
    // pointer is reset.
    bodies = LocalMCPToolCall(account.service());
    service.reset();

    const LocalMCPToolResult result = runToCompletion(std::move(running));

    EXPECT_FALSE(result.isError) << result.json;
    EXPECT_EQ(result.committedMutations, 1);
}

TEST_F(LocalMCPToolServiceTest, OverlappingCallsCountTheirOwnChanges) {
    account.store->update([](auto& data) { data.tasks = {testTask("t1"), testTask("t2")}; });
    // Both calls exist before either is driven, and the second is finished first. A counter kept
    // in the shared service would mix them, and one call could report 3 instead of its own 1 or 2.
    auto first =
        service->execute("complete_task", R"({"workspace_id":"w1","task_id":"t1"})", kRoomyLimits);
    auto second = service->execute(
        "update_task", R"({"workspace_id":"w1","task_id":"t2","title":"New","pinned":true})",
        kRoomyLimits);

    EXPECT_EQ(runToCompletion(std::move(second)).committedMutations, 2);
    EXPECT_EQ(runToCompletion(std::move(first)).committedMutations, 1);
}

TEST_F(LocalMCPToolServiceTest, AResultOverTheBudgetFailsButReportsTheCommittedChange) {
    account.store->update([](auto& data) { data.tasks = {testTask("t1")}; });
    LocalMCPToolLimits limits = kRoomyLimits;
    // Too small for the answer of complete_task. The size is known only when the result has been
    // built, which is after the change was committed.
    limits.responseBytes = 1024;

    const LocalMCPToolResult result =
        call("complete_task", R"({"workspace_id":"w1","task_id":"t1"})", limits);

    EXPECT_EQ(*json(result.json)["error"], LocalMCPJSON("MCP_RESPONSE_BYTES_EXCEEDED"));
    // The failure replaces the answer but does not undo the change, so a caller who reads only the
    // error must still learn that one change was saved.
    EXPECT_EQ(*json(result.json)["message"],
              LocalMCPJSON("MCP_RESPONSE_BYTES_EXCEEDED (1 change was already saved)"));
    EXPECT_EQ(result.committedMutations, 1);
}

// Each row makes update_task fail in a different layer after its arguments have been accepted, and
// expects one form of answer for all of them. Tool, repository and domain errors keep their own
// codes, while a failed store read becomes the general LOCAL_MCP_OPERATION_FAILED.
TEST_F(LocalMCPToolServiceTest, FailuresOfTheBodiesMapToTheirCodes) {
    struct Case {
        const char* label;
        std::function<void(testing::LocalMCPTestAccount&)> arrange;
        const char* arguments;
        std::string code;
    };
    // The empty title gets past the argument check and is refused by the domain, hence
    // TASK_TITLE_REQUIRED and not INVALID_ARGUMENTS. The repository row takes its expected code
    // from the error itself, so the two cannot drift apart.
    const Case cases[] = {
        {.label = "a tool error",
         .arrange = [](auto&) {},
         .arguments = R"({"workspace_id":"w1","task_id":"missing","pinned":true})",
         .code = "TASK_NOT_FOUND"},
        {.label = "an action's error",
         .arrange =
             [](auto& fresh) {
                 fresh.repository->failWith(
                     local_db::LocalRepositoryWriteError::transactionFailed());
             },
         .arguments = R"({"workspace_id":"w1","task_id":"t1","title":"New"})",
         .code = std::string(local_db::LocalRepositoryWriteError::transactionFailed().code())},
        {.label = "a domain error",
         .arrange = [](auto&) {},
         .arguments = R"({"workspace_id":"w1","task_id":"t1","title":""})",
         .code = "TASK_TITLE_REQUIRED"},
        {.label = "a failed read",
         .arrange =
             [](auto& fresh) { fresh.store->update([](auto& data) { data.failing = true; }); },
         .arguments = R"({"workspace_id":"w1","task_id":"t1","pinned":true})",
         .code = "LOCAL_MCP_OPERATION_FAILED"},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.label);
        // A new account for each row, since a repository or store that was told to fail would
        // spoil the rows after it.
        testing::LocalMCPTestAccount fresh;
        fresh.store->update([](auto& data) { data.tasks = {testTask("t1")}; });
        row.arrange(fresh);
        const auto checked = fresh.service();

        const LocalMCPToolResult result =
            runToCompletion(checked->execute("update_task", row.arguments, kRoomyLimits));

        EXPECT_EQ(result.json, errorObject(row.code).data());
        EXPECT_EQ(result.committedMutations, 0);
    }
}

TEST_F(LocalMCPToolServiceTest, ACancellationDuringTheCallStopsBeforeTheCommit) {
    account.store->update([](auto& data) { data.tasks = {testTask("t1")}; });
    runtime::CancellationSource source;
    // The source is captured by value, and cancelling this copy also reaches the token passed to
    // the call below. The cancellation arrives at an account check, when the call is already
    // running, unlike a token cancelled beforehand.
    account.isCurrent = [source] {
        source.cancel();
        return true;
    };

    const LocalMCPToolResult result = call(
        "complete_task", R"({"workspace_id":"w1","task_id":"t1"})", kRoomyLimits, source.token());

    EXPECT_EQ(result.json, errorObject("STOPPED").data());
    // The call must look at the token again between the account check and the commit; otherwise
    // the status change would be saved although the caller had stopped it.
    EXPECT_TRUE(account.repository->taskMutations.empty());
}

TEST_F(LocalMCPToolServiceTest, WorkspaceStateChecksTheAccountAndTheMembership) {
    struct Case {
        const char* label;
        std::function<void(testing::FakeLocalMCPData&)> change;
        const char* workspace;
        std::optional<std::string> list;
        const char* code;
    };
    // Leaves the fake data as it is, for rows where the requested ids alone decide the outcome.
    const auto unchanged = [](testing::FakeLocalMCPData&) {};
    // An empty code means that nothing was thrown. Loading data, another user's data, a missing
    // workspace, membership or list all give the same WORKSPACE_ACCESS_DENIED, so the answer does
    // not tell which one it was. A failed read is kept apart from a denial.
    const Case cases[] = {
        {.label = "ready and a member",
         .change = unchanged,
         .workspace = "w1",
         .list = std::nullopt,
         .code = ""},
        {.label = "the named list selected",
         .change = unchanged,
         .workspace = "w1",
         .list = "l2",
         .code = ""},
        {.label = "still loading",
         .change = [](auto& data) { data.loading = true; },
         .workspace = "w1",
         .list = std::nullopt,
         .code = "WORKSPACE_ACCESS_DENIED"},
        {.label = "another user's data",
         .change = [](auto& data) { data.user->id = {"other"}; },
         .workspace = "w1",
         .list = std::nullopt,
         .code = "WORKSPACE_ACCESS_DENIED"},
        {.label = "a workspace the user does not have",
         .change = unchanged,
         .workspace = "w9",
         .list = std::nullopt,
         .code = "WORKSPACE_ACCESS_DENIED"},
        {.label = "listed but no membership",
         .change =
             [](auto& data) {
                 auto& memberships = data.workspaces[0].memberships;
                 memberships.erase(memberships.begin());
             },
         .workspace = "w1",
         .list = std::nullopt,
         .code = "WORKSPACE_ACCESS_DENIED"},
        {.label = "a list the workspace lacks",
         .change = unchanged,
         .workspace = "w1",
         .list = "l9",
         .code = "WORKSPACE_ACCESS_DENIED"},
        {.label = "a failed read",
         .change = [](auto& data) { data.failing = true; },
         .workspace = "w1",
         .list = std::nullopt,
         .code = "LOCAL_MCP_OPERATION_FAILED"},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.label);
        testing::LocalMCPTestAccount fresh;
        fresh.store->update(row.change);
        LocalMCPToolCall checked(fresh.service());
        std::optional<domain::ListId> list;
        if (row.list) {
            list = domain::ListId{*row.list};
        }

        // The last argument leaves the tasks out, as these rows are about access alone.
        EXPECT_EQ(thrownCode(checked.workspaceState({row.workspace}, list, false)), row.code);
    }
}

TEST_F(LocalMCPToolServiceTest, WorkspaceStateChecksTheAccountAgainAfterTheRead) {
    int checks = 0;
    // True on the first check and false on later ones, as if the account closed while the store
    // was being read.
    account.isCurrent = [&checks] { return ++checks == 1; };

    EXPECT_EQ(thrownCode(bodies.workspaceState({"w1"}, std::nullopt, false)),
              "ACCOUNT_NOT_AVAILABLE");
    // One check before the read and one after it. Without the second, data read for an account
    // that has since closed would be returned.
    EXPECT_EQ(checks, 2);
    EXPECT_EQ(account.store->reads(), std::vector<std::string>{"observeTaskListContext"});
}

TEST_F(LocalMCPToolServiceTest, WorkspaceStateWithTasksCarriesTheSelectedListsTasksInOrder) {
    account.store->update([](auto& data) {
        // Stored out of order on purpose: the order keys "a" and "b" put t1 before t2, and t0
        // belongs to another list and has to be left out.
        data.tasks = {testTask("t2", "l2", "b"), testTask("t1", "l2", "a"), testTask("t0", "l1")};
    });

    const auto state = runToCompletion(bodies.workspaceState({"w1"}, domain::ListId{"l2"}, true));

    ASSERT_EQ(state.tasks.size(), 2u);
    EXPECT_EQ(state.tasks[0].id.value, "t1");
    EXPECT_EQ(state.tasks[1].id.value, "t2");
    // Asking for tasks uses a different read from the one without them, and that single read
    // supplies both the state and the tasks.
    EXPECT_EQ(account.store->reads(), std::vector<std::string>{"observeInitialTaskList"});
}

TEST_F(LocalMCPToolServiceTest, ExistingTaskFindsOnlyTasksOfTheWorkspace) {
    domain::Task elsewhere = testTask("t-other");
    elsewhere.workspaceId = {"w2"};
    account.store->update([&](auto& data) { data.tasks = {testTask("t1"), elsewhere}; });

    EXPECT_EQ(runToCompletion(bodies.existingTask({"w1"}, {"t1"})), testTask("t1"));
    // A task of another workspace gets the same code as one that does not exist, so the answer
    // does not reveal that the id is in use elsewhere.
    EXPECT_EQ(thrownCode(bodies.existingTask({"w1"}, {"t-other"})), "TASK_NOT_FOUND");
    EXPECT_EQ(thrownCode(bodies.existingTask({"w1"}, {"missing"})), "TASK_NOT_FOUND");
}

TEST(LocalMCPToolHelpersTest, DueArgumentReadsAndChecksTheDue) {
    const domain::Due tokyo = domain::ScheduledDue{.at = {.seconds = 1704067200, .nanoseconds = 0},
                                                   .timeZone = {"Asia/Tokyo"}};
    struct Case {
        const char* label;
        std::optional<std::string> member;
        domain::Due due;
        const char* code;
    };
    // An absent member and kind NONE both give no due. The last row is one above the highest valid
    // value, 999999999 nanoseconds.
    const Case cases[] = {
        {.label = "absent", .member = std::nullopt, .due = domain::NoDue{}, .code = ""},
        {.label = "none", .member = R"({"kind":"NONE"})", .due = domain::NoDue{}, .code = ""},
        {.label = "scheduled",
         .member = R"({"kind":"SCHEDULED","at":{"seconds":1704067200,"nanoseconds":0},)"
                   R"("timeZone":"Asia/Tokyo"})",
         .due = tokyo,
         .code = ""},
        {.label = "unknown zone",
         .member =
             R"({"kind":"SCHEDULED","at":{"seconds":1,"nanoseconds":0},"timeZone":"Mars/Base"})",
         .due = domain::NoDue{},
         .code = "INVALID_IANA_TIME_ZONE"},
        {.label = "nanoseconds out of range",
         .member = R"({"kind":"SCHEDULED","at":{"seconds":1,"nanoseconds":1000000000},)"
                   R"("timeZone":"UTC"})",
         .due = domain::NoDue{},
         .code = "INVALID_INSTANT_NANOSECONDS"},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.label);
        std::optional<LocalMCPJSON> member;
        if (row.member) {
            member = json(*row.member);
        }
        std::string code;
        domain::Due due;
        try {
            // A null pointer stands for an absent member.
            due = dueArgument(member ? &*member : nullptr);
        } catch (const domain::DomainError& error) {
            code = error.code;
        }

        EXPECT_EQ(code, row.code);
        // Checked after a failure too: due then still has its default value, which equals the
        // NoDue given in those rows.
        EXPECT_EQ(due, row.due);
    }
}

TEST(LocalMCPToolHelpersTest, AssigneesMustBeMembersOfTheWorkspace) {
    testing::LocalMCPTestAccount account;
    // The temporary tool call lives until the end of this full expression, and runToCompletion
    // finishes inside it, so the object outlasts the work it started.
    const auto state = runToCompletion(
        LocalMCPToolCall(account.service()).workspaceState({"w1"}, std::nullopt, false));

    EXPECT_NO_THROW(requireCurrentAssignees({}, state));
    EXPECT_NO_THROW(requireCurrentAssignees({{"m"}, {"u"}}, state));
    try {
        // One current member does not excuse the other: a single unknown id refuses the whole
        // list. An empty list, as above, passes.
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
    task.pinnedAt = domain::Instant{.seconds = 5, .nanoseconds = 0};
    for (const char* id : {"s1", "s2", "s3"}) {
        // Only s2 is completed, which gives the 1 of 3 in the summary.
        task.subtasks.push_back({.completed = std::string(id) == "s2",
                                 .id = {id},
                                 .orderKey = {id},
                                 .text = {id},
                                 .textReadingJa = std::nullopt});
    }

    // The whole object is compared, so an added or missing member fails the test. The pin instant
    // is reduced to a boolean and the subtasks to two counts.
    EXPECT_EQ(taskSummary(task), json(R"({
        "id": "t1", "workspace_id": "w1", "list_id": "l2", "title": "Plan",
        "due": {"kind": "NONE"}, "pinned": true, "completed": false,
        "assignee_user_ids": ["m", "u"], "subtask_completed_count": 1, "subtask_count": 3,
        "has_note": false})"));
}

}  // namespace
}  // namespace quorla::app_logic
