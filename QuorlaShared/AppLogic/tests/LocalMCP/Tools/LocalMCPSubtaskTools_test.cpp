/*
 * Runs the tools that change a task's subtasks, comments and reminders against a test account, and
 * compares the answers with what its repository recorded. A test first seeds the account's store,
 * then sends a tool call either through the service as JSON text, where a refusal comes back as an
 * error object, or straight to a call body, where the refusal is thrown and read by its code. The
 * repository keeps its records for the whole test, so checks on later calls compare sizes, look at
 * the last record, or expect that none exists. Success cases compare content as well as counts,
 * and refusals must leave no new record.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <utility>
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

// Key and text are derived from the id, so an expected value can be written without looking at the
// seed: an untouched "s1" still reads "text s1".
domain::Subtask subtaskOf(const std::string& id, bool completed = false) {
    return {.completed = completed,
            .id = {id},
            .orderKey = {"k" + id},
            .text = {"text " + id},
            .textReadingJa = std::nullopt};
}

// The author decides what the account may do with the comment: "u" is the user the calls act as,
// while a comment by "m" belongs to someone else. Task and workspace are fixed to the "t1" and
// "w1" that call() sends.
domain::Comment commentOf(const std::string& id, const std::string& author) {
    return {.authorUserId = domain::UserId{author},
            .createdAt = {.seconds = 1, .nanoseconds = 0},
            .id = {id},
            .taskId = {"t1"},
            .text = {"comment " + id},
            .updatedAt = {.seconds = 1, .nanoseconds = 0},
            .workspaceId = {"w1"}};
}

// Due tomorrow with the reminders "r1", "r2" and "r3" as given.
domain::Task taskWithReminders(std::vector<domain::Reminder> reminders) {
    domain::Task task = testTask("t1");
    // Without a due, add_reminder is refused with TASK_REMINDER_REQUIRES_DUE before the reminders
    // themselves matter.
    task.due = domain::testing::scheduledDue();
    task.reminders = std::move(reminders);
    return task;
}

class LocalMCPSubtaskToolsTest : public ::testing::Test {
protected:
    // Must stay the first member: members are initialized in the order of declaration, and the
    // service is made from the account, the body from the service.
    testing::LocalMCPTestAccount account;
    std::shared_ptr<LocalMCPToolService> service = account.service();
    // For calls that bypass execute(), so that a refusal reaches thrownCode() as an exception
    // instead of as JSON.
    LocalMCPToolCall bodies{service};

    // Replaces the whole task list of the store, so the given task is the one task there.
    // Mutations recorded earlier in the same test stay recorded.
    void useTask(domain::Task task) {
        account.store->update([&](auto& data) { data.tasks = {task}; });
    }
    // The call's arguments after "workspace_id" and "task_id".
    LocalMCPToolResult call(const std::string& name, const std::string& arguments = "") {
        // The object is still open after "task_id", so non-empty arguments must begin with a
        // comma. For example, ,"subtask_id":"s1" gives
        // {"workspace_id":"w1","task_id":"t1","subtask_id":"s1"}.
        return runToCompletion(service->execute(
            name, R"({"workspace_id":"w1","task_id":"t1")" + arguments + "}", kRoomyLimits));
    }
    // Needs at least one recorded mutation, since back() on an empty container is undefined. The
    // result refers into the record itself, so look at it before making another call.
    [[nodiscard]] const domain::Task& lastCommitted() const {
        return account.repository->taskMutations.back().nextTask;
    }
};

TEST_F(LocalMCPSubtaskToolsTest, AddSubtaskAppendsUpToTheLimit) {
    domain::Task task = testTask("t1");
    // Ids "100" to "198" all have three digits, so the keys "k100" to "k198" sort as text in the
    // order they are added. That leaves room for exactly one more subtask before the limit of 100.
    for (int index = 0; index < 99; ++index) {
        task.subtasks.push_back(subtaskOf(std::to_string(100 + index)));
    }
    useTask(task);

    const LocalMCPToolResult added = call("add_subtask", R"(,"text":"last")");

    ASSERT_FALSE(added.isError) << added.json;
    ASSERT_EQ(lastCommitted().subtasks.size(), 100u);
    EXPECT_EQ(lastCommitted().subtasks.back().text.value, "last");
    EXPECT_EQ(json(added.json),
              LocalMCPJSON(LocalMCPJSONObject{{"task", taskSummary(lastCommitted())}}));

    // The local task is a copy that still has 99 subtasks, because the tool's commit does not
    // reach it. This one makes it 100, so the next add is over the limit.
    task.subtasks.push_back(subtaskOf("199"));
    useTask(task);
    // The call carries no "text" either, yet the limit is what it reports: a full task is refused
    // whatever the new subtask would say.
    EXPECT_EQ(thrownCode(bodies.runMutationTool("add_subtask",
                                                {{"workspace_id", "w1"}, {"task_id", "t1"}})),
              "SUBTASK_LIMIT_EXCEEDED");
    // Still the one commit of the successful add; the refused call recorded nothing.
    EXPECT_EQ(account.repository->taskMutations.size(), 1u);
}

TEST_F(LocalMCPSubtaskToolsTest, UpdateSubtaskKeepsWhatTheCallLeavesOut) {
    // The patch holds just the optional arguments; completed and text are the values the subtask
    // must have afterwards, whether patched or kept.
    struct Case {
        const char* label;
        const char* id;
        LocalMCPJSONObject patch;
        bool completed;
        std::string text;
    };
    const Case cases[] = {
        {.label = "only the id", .id = "s1", .patch = {}, .completed = false, .text = "text s1"},
        {.label = "completed only",
         .id = "s1",
         .patch = {{"completed", true}},
         .completed = true,
         .text = "text s1"},
        {.label = "text only",
         .id = "s2",
         .patch = {{"text", "new"}},
         .completed = true,
         .text = "new"},
    };
    domain::Task task = testTask("t1");
    // "s2" starts out completed so that the "text only" row can tell a kept value from a default:
    // had the missing "completed" been read as false, the row would fail.
    task.subtasks = {subtaskOf("s1"), subtaskOf("s2", true)};
    useTask(task);
    for (const Case& row : cases) {
        SCOPED_TRACE(row.label);

        LocalMCPJSONObject arguments = row.patch;
        arguments.insert({{"workspace_id", "w1"}, {"task_id", "t1"}, {"subtask_id", row.id}});

        // The body itself: the catalogue refuses a call without "completed" and "text".
        LocalMCPToolCall body(account.service());
        runToCompletion(body.runMutationTool("update_subtask", arguments));

        // The body is new for this row, so its count starts at zero. The "only the id" row also
        // expects 1: an update that changes nothing is still committed.
        EXPECT_EQ(body.committedMutations(), 1);
        const auto& subtasks = lastCommitted().subtasks;
        const auto item =
            std::ranges::find(subtasks, domain::SubtaskId{row.id}, &domain::Subtask::id);
        // Has to stop the test here, as the lines below dereference the iterator.
        ASSERT_NE(item, subtasks.end());
        EXPECT_EQ(item->completed, row.completed);
        EXPECT_EQ(item->text.value, row.text);
    }
}

TEST_F(LocalMCPSubtaskToolsTest, UnknownSubtasksAreRefusedBeforeAnyCommit) {
    domain::Task task = testTask("t1");
    task.subtasks = {subtaskOf("s1")};
    useTask(task);

    const std::pair<const char*, const char*> calls[] = {
        {"update_subtask", R"(,"subtask_id":"nope","completed":true)"},
        {"delete_subtask", R"(,"subtask_id":"nope")"},
    };
    for (const auto& [name, arguments] : calls) {
        SCOPED_TRACE(name);

        const LocalMCPToolResult result = call(name, arguments);

        EXPECT_EQ(*json(result.json)["error"], LocalMCPJSON("SUBTASK_NOT_FOUND"));
    }
    EXPECT_TRUE(account.repository->taskMutations.empty());

    // The same tool with a known id does commit, which shows that the refusals above came from the
    // id and not from the seed or the arguments.
    EXPECT_EQ(call("delete_subtask", R"(,"subtask_id":"s1")").committedMutations, 1);
    EXPECT_TRUE(lastCommitted().subtasks.empty());
}

TEST_F(LocalMCPSubtaskToolsTest, CommentToolsAnswerTheRemainingCommentIds) {
    // The expected answer is parsed before it is compared, so spacing does not matter, but the
    // order of the comment ids does.
    struct Case {
        const char* label;
        const char* name;
        std::string arguments;
        std::string expected;
    };
    const Case cases[] = {
        {.label = "add appends",
         .name = "add_comment",
         .arguments = R"(,"text":"hello")",
         .expected = R"({"task_id":"t1","comment_ids":["c1","c2","comment1"]})"},
        {.label = "edit one's own",
         .name = "update_comment",
         .arguments = R"(,"comment_id":"c1","text":"edited")",
         .expected = R"({"task_id":"t1","comment_ids":["c1","c2"]})"},
        {.label = "delete one's own",
         .name = "delete_comment",
         .arguments = R"(,"comment_id":"c1")",
         .expected = R"({"task_id":"t1","comment_ids":["c2"]})"},
        {.label = "delete another's",
         .name = "delete_comment",
         .arguments = R"(,"comment_id":"c2")",
         .expected = R"({"error":"COMMENT_AUTHOR_REQUIRED","message":"COMMENT_AUTHOR_REQUIRED"})"},
        {.label = "edit an unknown one",
         .name = "update_comment",
         .arguments = R"(,"comment_id":"c9","text":"x")",
         .expected = R"({"error":"COMMENT_NOT_FOUND","message":"COMMENT_NOT_FOUND"})"},
    };
    useTask(testTask("t1"));
    // The seed is set once for all rows. Commits are recorded without changing these comments:
    // after the add answers "comment1", the edit in the next row again answers just "c1" and "c2".
    // Rows therefore do not build on one another.
    account.store->update([](auto& data) {
        data.comments = {{.comments = {commentOf("c1", "u"), commentOf("c2", "m")},
                          .taskId = {"t1"},
                          .workspaceId = {"w1"}}};
    });
    for (const Case& row : cases) {
        SCOPED_TRACE(row.label);
        // Records pile up from row to row, so the check below takes the difference: one new
        // mutation for a success, none for a refusal.
        const std::size_t before = account.repository->commentMutations.size();

        const LocalMCPToolResult result = call(row.name, row.arguments);

        EXPECT_EQ(json(result.json), json(row.expected));
        EXPECT_EQ(account.repository->commentMutations.size() - before, result.isError ? 0u : 1u);
    }
}

// A task left without comments must still answer "comment_ids" as an empty array, not drop the key
// or report an error.
TEST_F(LocalMCPSubtaskToolsTest, DeletingTheOnlyCommentAnswersAnEmptyList) {
    useTask(testTask("t1"));
    account.store->update([](auto& data) {
        data.comments = {
            {.comments = {commentOf("c1", "u")}, .taskId = {"t1"}, .workspaceId = {"w1"}}};
    });

    EXPECT_EQ(json(call("delete_comment", R"(,"comment_id":"c1")").json),
              json(R"({"task_id":"t1","comment_ids":[]})"));
}

TEST_F(LocalMCPSubtaskToolsTest, ReminderToolsChangeOnlyTheReminders) {
    using domain::testing::reminder;
    // The task is both the seed and the basis of the expected result; reminders is the full list
    // afterwards, in order.
    struct Case {
        const char* label;
        domain::Task task;
        const char* name;
        std::string arguments;
        std::vector<domain::Reminder> reminders;
    };
    const auto threeReminders = [] {
        return taskWithReminders({reminder("r1"), reminder("r2"), reminder("r3")});
    };
    // New reminders get their ids from the account, which all rows share. The first add draws
    // "id1", update and delete draw none, and the last add draws "id2". Moving rows or inserting
    // another add changes the ids expected here.
    const Case cases[] = {
        {.label = "add at the end",
         .task = taskWithReminders({reminder("r1")}),
         .name = "add_reminder",
         .arguments = R"(,"offset_seconds_before_due":60)",
         .reminders = {reminder("r1"), reminder("id1", 60)}},
        {.label = "update in place",
         .task = threeReminders(),
         .name = "update_reminder",
         .arguments = R"(,"reminder_id":"r2","offset_seconds_before_due":30)",
         .reminders = {reminder("r1"), reminder("r2", 30), reminder("r3")}},
        {.label = "delete the middle one",
         .task = threeReminders(),
         .name = "delete_reminder",
         .arguments = R"(,"reminder_id":"r2")",
         .reminders = {reminder("r1"), reminder("r3")}},
        {.label = "a recurring task keeps its rule",
         .task =
             [] {
                 domain::Task task = taskWithReminders({});
                 task.recurrence = domain::testing::dailyRule();
                 task.recurrenceDue = domain::RecurrenceRelativeDue{
                     .daysAfterAppearance = 1, .localTime = {.hour = 8, .minute = 0}};
                 return task;
             }(),
         .name = "add_reminder",
         .arguments = R"(,"offset_seconds_before_due":60)",
         .reminders = {reminder("id2", 60)}},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.label);
        useTask(row.task);

        const LocalMCPToolResult result = call(row.name, row.arguments);

        ASSERT_FALSE(result.isError) << result.json;
        // Reminders are committed with the schedule command, which also covers due and recurrence.
        // That is why the checks below look at those fields too: a change of reminders must carry
        // them over unchanged.
        EXPECT_EQ(account.taskCommands().back(), "UPDATE_TASK_SCHEDULE");
        domain::Task expected = row.task;
        expected.reminders = row.reminders;
        EXPECT_EQ(lastCommitted().reminders, expected.reminders);
        EXPECT_EQ(lastCommitted().due, expected.due);
        EXPECT_EQ(lastCommitted().recurrence, expected.recurrence);
        EXPECT_EQ(lastCommitted().recurrenceDue, expected.recurrenceDue);
    }
}

TEST_F(LocalMCPSubtaskToolsTest, ReminderToolsRefuseBeforeCommitting) {
    using domain::testing::reminder;
    // extra holds the arguments without workspace and task id, because changeReminders() is handed
    // the task directly.
    struct Case {
        const char* label;
        domain::Task task;
        const char* name;
        LocalMCPJSONObject extra;
        const char* code;
        // Shows how far the call got before it was refused. An add on a full task stops before
        // drawing an id (0), while a missing due or a bad offset is noticed after the draw (1).
        // Update and delete draw none.
        int idsDrawn;
    };
    // A missing offset counts as 0, and 0 is not a valid offset, so add and update both answer
    // INVALID_REMINDER_OFFSET_SECONDS. A missing reminder id, in contrast, is refused as
    // INVALID_ARGUMENTS.
    const Case cases[] = {
        {.label = "a task without a due",
         .task = testTask("t1"),
         .name = "add_reminder",
         .extra = {{"offset_seconds_before_due", 60}},
         .code = "TASK_REMINDER_REQUIRES_DUE",
         .idsDrawn = 1},
        {.label = "a fourth reminder",
         .task = taskWithReminders({reminder("r1"), reminder("r2"), reminder("r3")}),
         .name = "add_reminder",
         .extra = {{"offset_seconds_before_due", 60}},
         .code = "TASK_REMINDER_LIMIT_EXCEEDED",
         .idsDrawn = 0},
        {.label = "no offset is an offset of 0",
         .task = taskWithReminders({}),
         .name = "add_reminder",
         .extra = {},
         .code = "INVALID_REMINDER_OFFSET_SECONDS",
         .idsDrawn = 1},
        {.label = "no reminder id",
         .task = taskWithReminders({reminder("r1")}),
         .name = "delete_reminder",
         .extra = {},
         .code = "INVALID_ARGUMENTS",
         .idsDrawn = 0},
        {.label = "an unknown reminder",
         .task = taskWithReminders({reminder("r1")}),
         .name = "update_reminder",
         .extra = {{"reminder_id", "r9"}, {"offset_seconds_before_due", 60}},
         .code = "TASK_REMINDER_NOT_FOUND",
         .idsDrawn = 0},
        {.label = "an update without an offset",
         .task = taskWithReminders({reminder("r1")}),
         .name = "update_reminder",
         .extra = {{"reminder_id", "r1"}},
         .code = "INVALID_REMINDER_OFFSET_SECONDS",
         .idsDrawn = 0},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.label);
        useTask(row.task);
        // The counter runs on across the rows, so it is read before the call and subtracted
        // afterwards.
        const int draws = account.entityIDs->draws();

        EXPECT_EQ(thrownCode(bodies.changeReminders(row.name, row.task, row.extra)), row.code);
        EXPECT_TRUE(account.repository->taskMutations.empty());
        EXPECT_EQ(account.entityIDs->draws() - draws, row.idsDrawn);
    }
}

}  // namespace
}  // namespace quorla::app_logic
