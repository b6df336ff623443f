/*
 * Runs the tools that update, complete, reopen, move and delete a task, and checks both the answer
 * and the commands the repository recorded. An update is split into groups (content, schedule,
 * assignees, pin) that are committed one after another, once the whole patch has been checked.
 * Most calls go through the service as JSON text; a few go to the call body directly to see the
 * thrown code or the returned task. The expected lists and neighbours depend on the four tasks
 * seeded before each test.
 */
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "AppLogic/LocalMCP/Tools/LocalMCPToolCall.h"
#include "AppLogic/LocalMCP/Tools/LocalMCPToolService.h"
#include "AppLogic/testing/LocalMCP/LocalMCPTestAccount.h"
#include "Domain/testing/TaskFixtures.h"
#include "LocalMCP/LocalMCPTestJSON.h"
#include "Runtime/testing/EventLoopDriving.h"

namespace quorla::app_logic {
namespace {

using runtime::runToCompletion;
using testing::json;
using testing::kRoomyLimits;
using testing::testTask;
using testing::thrownCode;

const domain::Due kTokyoDue = domain::ScheduledDue{.at = {.seconds = 1704153600, .nanoseconds = 0},
                                                   .timeZone = {"Asia/Tokyo"}};
// Must describe the same due as kTokyoDue. The row "an equal due changes nothing" sends this text
// for a task that holds the constant, so if the two drift apart, the update commits and the row
// fails.
constexpr char kTokyoDueJSON[] =
    R"({"kind":"SCHEDULED","at":{"seconds":1704153600,"nanoseconds":0},"timeZone":"Asia/Tokyo"})";

// Daily at 09:00 UTC, due a day after each appearance at 08:00, due tomorrow in Tokyo.
domain::Task recurringTask() {
    domain::Task task = testTask("t1");
    task.due = kTokyoDue;
    task.recurrence = domain::testing::dailyRule();
    task.recurrenceDue = domain::RecurrenceRelativeDue{.daysAfterAppearance = 1,
                                                       .localTime = {.hour = 8, .minute = 0}};
    return task;
}

class LocalMCPTaskMutationToolsTest : public ::testing::Test {
protected:
    testing::LocalMCPTestAccount account;
    std::shared_ptr<LocalMCPToolService> service = account.service();
    LocalMCPToolCall bodies{service};

    // The third argument is the order key. In "l1", "t2" (a) comes before "t1" (m); in "l2", "t3"
    // and "t4" share the key "c", so that the id has to settle their order. The move test is built
    // on these positions.
    void SetUp() override {
        account.store->update([](auto& data) {
            data.tasks = {testTask("t1", "l1", "m"), testTask("t2", "l1", "a"),
                          testTask("t3", "l2", "c"), testTask("t4", "l2", "c")};
        });
    }

    LocalMCPToolResult call(const std::string& name, const std::string& arguments) {
        return runToCompletion(service->execute(name, arguments, kRoomyLimits));
    }
    [[nodiscard]] const domain::Task& lastCommitted() const {
        return account.repository->taskMutations.back().nextTask;
    }
};

TEST_F(LocalMCPTaskMutationToolsTest, UpdateTaskCommitsEachPresentGroupInOrder) {
    // commands lists the expected commits in order, and an empty list means the patch must commit
    // nothing. patch is the inside of a JSON object, without braces or a leading comma.
    struct Case {
        const char* label;
        domain::Task task;
        std::string patch;
        std::vector<std::string> commands;
        std::function<void(const domain::Task&)> check;
    };
    // For rows where the recorded commands and the answer already say enough.
    const auto noCheck = [](const domain::Task&) {};
    // A key that is absent and a key that is null differ: null removes the value, absence keeps
    // it. Removing a rule that is not there, or sending an equal due, commits nothing. Clearing
    // the rule also clears the relative due, while clearing the relative due leaves the rule in
    // place.
    const Case cases[] = {
        {.label = "an equal due changes nothing",
         .task = recurringTask(),
         .patch = std::string(R"("due":)") + kTokyoDueJSON,
         .commands = {},
         .check = [](const domain::Task& task) { EXPECT_EQ(task, recurringTask()); }},
        {.label = "every group",
         .task = testTask("t1"),
         .patch = std::string(R"("title":"New","due":)") + kTokyoDueJSON +
                  R"(,"assignee_user_ids":["m"],"pinned":true)",
         .commands = {"UPDATE_TASK_CONTENT", "UPDATE_TASK_SCHEDULE", "SET_TASK_ASSIGNEES",
                      "SET_TASK_PINNED"},
         .check =
             [](const domain::Task& task) {
                 EXPECT_EQ(task.title.value, "New");
                 EXPECT_EQ(task.due, kTokyoDue);
                 EXPECT_EQ(task.assigneeUserIds, std::vector<domain::UserId>{{"m"}});
                 // The patch only says "pinned":true; the time of the pin comes from the account's
                 // clock.
                 EXPECT_EQ(task.pinnedAt, (domain::Instant{.seconds = testing::kTestNowSeconds,
                                                           .nanoseconds = 0}));
             }},
        {.label = "a null note removes it and keeps the title",
         .task =
             [] {
                 domain::Task task = testTask("t1");
                 task.note = domain::TaskNote{"old"};
                 return task;
             }(),
         .patch = R"("note":null)",
         .commands = {"UPDATE_TASK_CONTENT"},
         .check =
             [](const domain::Task& task) {
                 EXPECT_EQ(task.title.value, "Task");
                 EXPECT_EQ(task.note, std::nullopt);
             }},
        {.label = "a null rule removes its relative due too",
         .task = recurringTask(),
         .patch = R"("recurrence":null)",
         .commands = {"UPDATE_TASK_SCHEDULE"},
         .check =
             [](const domain::Task& task) {
                 EXPECT_EQ(task.recurrence, std::nullopt);
                 EXPECT_EQ(task.recurrenceDue, std::nullopt);
             }},
        {.label = "a null rule on a task without one",
         .task = testTask("t1"),
         .patch = R"("recurrence":null)",
         .commands = {},
         .check = noCheck},
        {.label = "a null relative due keeps the rule",
         .task = recurringTask(),
         .patch = R"("recurrence_due":null)",
         .commands = {"UPDATE_TASK_SCHEDULE"},
         .check =
             [](const domain::Task& task) {
                 EXPECT_EQ(task.recurrence, domain::testing::dailyRule());
                 EXPECT_EQ(task.recurrenceDue, std::nullopt);
             }},
        {.label = "an empty assignee list is committed",
         .task = testTask("t1"),
         .patch = R"("assignee_user_ids":[])",
         .commands = {"SET_TASK_ASSIGNEES"},
         .check = noCheck},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.label);
        // A new account for this row, not the fixture's, so that taskCommands() and the repository
        // hold this row's commits alone.
        testing::LocalMCPTestAccount fresh;
        fresh.store->update([&](auto& data) { data.tasks = {row.task}; });
        const auto patched = fresh.service();

        const LocalMCPToolResult result = runToCompletion(patched->execute(
            "update_task", R"({"workspace_id":"w1","task_id":"t1",)" + row.patch + "}",
            kRoomyLimits));

        ASSERT_FALSE(result.isError) << result.json;
        EXPECT_EQ(fresh.taskCommands(), row.commands);
        EXPECT_EQ(result.committedMutations, static_cast<std::int64_t>(row.commands.size()));
        // With no commit there is no last record to read, so the answer must describe the task as
        // seeded. Otherwise the last commit has to contain the earlier ones: in the "every group"
        // row the title from the first command is checked on the task of the fourth.
        const domain::Task answered =
            row.commands.empty() ? row.task : fresh.repository->taskMutations.back().nextTask;
        row.check(answered);
        EXPECT_EQ(json(result.json),
                  LocalMCPJSON(LocalMCPJSONObject{{"task", taskSummary(answered)}}));
    }
}

// The bad value is paired with a valid group, so a tool that committed while still checking would
// leave a record. With "title":"New" and a departed assignee, the content command comes before the
// assignees, yet it must not be committed.
TEST_F(LocalMCPTaskMutationToolsTest, UpdateTaskChecksEveryGroupBeforeTheFirstCommit) {
    struct Case {
        const char* label;
        std::string patch;
        const char* code;
    };
    // The last row has the pair the other way round: the pin is valid and the title, with 201
    // characters, is refused.
    const Case cases[] = {
        {"an assignee who left", R"("title":"New","assignee_user_ids":["left"])",
         "TASK_ASSIGNEE_NOT_CURRENT"},
        {"a duplicated assignee", R"("title":"New","assignee_user_ids":["m","m"])",
         "TASK_ASSIGNEE_ID_DUPLICATED"},
        {"a rule in an unknown zone",
         R"("title":"New","recurrence":{"kind":"SCHEDULED_DAILY","every":1,"localTime":{"hour":9,"minute":0},"timeZone":"Mars/Base","anchorDate":{"year":2024,"month":1,"day":1}})",
         "RECURRENCE_TIME_ZONE_INVALID"},
        {"a due in an unknown zone",
         R"("title":"New","due":{"kind":"SCHEDULED","at":{"seconds":1,"nanoseconds":0},"timeZone":"Nowhere"})",
         "INVALID_IANA_TIME_ZONE"},
        {"a title too long", R"("pinned":true,"title":")" + std::string(201, 'x') + "\"",
         "TASK_TITLE_TOO_LONG"},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.label);

        const LocalMCPToolResult result =
            call("update_task", R"({"workspace_id":"w1","task_id":"t1",)" + row.patch + "}");

        EXPECT_EQ(*json(result.json)["error"], LocalMCPJSON(row.code));
        EXPECT_EQ(result.committedMutations, 0);
        // The rows share one account, so this also proves that none of the earlier rows committed.
        EXPECT_TRUE(account.repository->taskMutations.empty());
    }
}

TEST_F(LocalMCPTaskMutationToolsTest, ThePatchIgnoresAPinThatIsNoBooleanAndReadsRulesStrictly) {
    const domain::Task task = testTask("t1");

    // A pin of the wrong type counts as absent, so the task comes back unchanged. A rule with
    // missing fields is not skipped like that: it fails the whole patch, with the general code
    // instead of one for recurrence.
    EXPECT_EQ(runToCompletion(bodies.applyTaskPatch(task, {{"pinned", "yes"}})), task);
    EXPECT_EQ(thrownCode(bodies.applyTaskPatch(
                  task, {{"recurrence", LocalMCPJSONObject{{"kind", "SCHEDULED_DAILY"}}}})),
              "LOCAL_MCP_OPERATION_FAILED");
    EXPECT_TRUE(account.repository->taskMutations.empty());
}

TEST_F(LocalMCPTaskMutationToolsTest, CompleteAndReopenAlwaysCommit) {
    // Reopening runs twice in a row so that a call on a task that is already open is covered as
    // well. It must commit like the others, unlike an update without changes.
    for (const char* name : {"complete_task", "reopen_task", "reopen_task"}) {
        SCOPED_TRACE(name);
        const std::size_t before = account.repository->taskMutations.size();

        const LocalMCPToolResult result = call(name, R"({"workspace_id":"w1","task_id":"t2"})");

        EXPECT_EQ(result.committedMutations, 1);
        ASSERT_EQ(account.repository->taskMutations.size(), before + 1);
        EXPECT_EQ(*(*json(result.json)["task"])["completed"],
                  LocalMCPJSON(std::string(name) == "complete_task"));
    }
}

// The moved task itself is left out when the last one is looked for. "t1" is already last in "l1",
// so its predecessor is "t2" and not itself; in "l2" the keys are equal and the greater id, "t4",
// is the last.
TEST_F(LocalMCPTaskMutationToolsTest, MoveTaskPutsTheTaskBehindTheLastOtherTask) {
    struct Case {
        const char* label;
        const char* task;
        const char* list;
        std::optional<std::string> previous;
    };
    const Case cases[] = {
        {.label = "into an empty list", .task = "t1", .list = "l3", .previous = std::nullopt},
        {.label = "within its own list when already last",
         .task = "t1",
         .list = "l1",
         .previous = "t2"},
        {.label = "behind the greater id of equal keys",
         .task = "t1",
         .list = "l2",
         .previous = "t4"},
    };
    // "l3" gets no tasks, which makes it the empty list of the first row.
    account.store->update([](auto& data) { data.lists.push_back(testing::testList("l3", "c")); });
    for (const Case& row : cases) {
        SCOPED_TRACE(row.label);

        const LocalMCPToolResult result =
            call("move_task", std::string(R"({"workspace_id":"w1","task_id":")") + row.task +
                                  R"(","list_id":")" + row.list + R"("})");

        ASSERT_FALSE(result.isError) << result.json;
        // std::get throws if the recorded command is of another type, so this also checks that a
        // move was committed.
        const auto& command = std::get<sync::MoveTaskCommand>(
            account.repository->taskMutations.back().outboxEntry.mutation.command.value);
        EXPECT_EQ(command.listId.value, row.list);
        // Unwraps the optional id into an optional string so that "no predecessor" can be compared
        // as well.
        EXPECT_EQ(
            command.previousTaskId ? std::optional(command.previousTaskId->value) : std::nullopt,
            row.previous);
        // The task goes to the end of the list, so there is no task after it to name.
        EXPECT_EQ(command.nextTaskId, std::nullopt);
        EXPECT_EQ(*(*json(result.json)["task"])["list_id"], LocalMCPJSON(row.list));
    }
}

// A list id the workspace does not hold is answered as denied access, not as a missing list, and
// nothing is committed.
TEST_F(LocalMCPTaskMutationToolsTest, MoveTaskOnlyToAListOfTheWorkspace) {
    const LocalMCPToolResult result =
        call("move_task", R"({"workspace_id":"w1","task_id":"t1","list_id":"elsewhere"})");

    EXPECT_EQ(*json(result.json)["error"], LocalMCPJSON("WORKSPACE_ACCESS_DENIED"));
    EXPECT_TRUE(account.repository->taskMutations.empty());
}

TEST_F(LocalMCPTaskMutationToolsTest, DeleteTaskAnswersTheIdAsSent) {
    const LocalMCPToolResult result =
        call("delete_task", R"({"workspace_id":"w1","task_id":"t2"})");

    EXPECT_EQ(json(result.json), json(R"({"deleted_task_id":"t2"})"));
    // Deletions are recorded apart from the task mutations, but still count as a committed
    // mutation in the result.
    ASSERT_EQ(account.repository->taskDeletions.size(), 1u);
    EXPECT_EQ(account.repository->taskDeletions[0].taskId.value, "t2");
    EXPECT_EQ(result.committedMutations, 1);
}

// The same wrong name gives two codes, which fixes the order of the checks: with an unknown task
// the lookup fails first, and just with the existing "t1" does the call get as far as refusing the
// name.
TEST_F(LocalMCPTaskMutationToolsTest, ANameThatIsNoMutationToolIsRefusedAfterTheTaskLookup) {
    EXPECT_EQ(thrownCode(bodies.runMutationTool("get_task",
                                                {{"workspace_id", "w1"}, {"task_id", "missing"}})),
              "TASK_NOT_FOUND");
    EXPECT_EQ(
        thrownCode(bodies.runMutationTool("get_task", {{"workspace_id", "w1"}, {"task_id", "t1"}})),
        "UNKNOWN_TOOL");
}

}  // namespace
}  // namespace quorla::app_logic
