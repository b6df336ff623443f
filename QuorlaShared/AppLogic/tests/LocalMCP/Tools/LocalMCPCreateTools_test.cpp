/*
 * Runs the tools that create tasks and that create, rename and delete lists, from JSON arguments
 * through execute to the mutations recorded by a fake repository. Input comes from the fake store,
 * which tests fill before the call, and effects are read from the repository, so the two are
 * checked separately. Two kinds of failure are kept apart: a request refused during checking
 * commits nothing, while a save that fails midway leaves the earlier changes in place and reports
 * their number. New tasks and lists must also get order keys that sort after the existing ones.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AppLogic/LocalMCP/Tools/LocalMCPToolService.h"
#include "AppLogic/testing/LocalMCP/LocalMCPTestAccount.h"
#include "Domain/Text/UnicodeText.h"
#include "LocalMCP/LocalMCPTestJSON.h"
#include "Runtime/testing/EventLoopDriving.h"

namespace quorla::app_logic {
namespace {

using runtime::runToCompletion;
using testing::json;
using testing::kRoomyLimits;
using testing::testList;
using testing::testTask;

class LocalMCPCreateToolsTest : public ::testing::Test {
protected:
    testing::LocalMCPTestAccount account;
    std::shared_ptr<LocalMCPToolService> service = account.service();

    LocalMCPToolResult call(const std::string& name, const std::string& arguments) {
        return runToCompletion(service->execute(name, arguments, kRoomyLimits));
    }
    // Gives the code of a failed answer. A successful answer has no "error" member and yields an
    // empty text, so comparing it with an expected code fails cleanly instead of dereferencing
    // null.
    [[nodiscard]] std::string errorOf(const LocalMCPToolResult& result) const {
        const LocalMCPJSON answer = json(result.json);
        const LocalMCPJSON* error = answer["error"];
        return error != nullptr ? *error->string() : "";
    }
};

TEST_F(LocalMCPCreateToolsTest, CreatedTasksFollowTheListsLastTaskInTheGivenOrder) {
    // A completed task with the greatest key in the list. Key "m" must still count when the new
    // position is chosen; looking at open tasks only would use "a" and could place new tasks
    // before this one.
    domain::Task completed = testTask("t-last", "l1", "m");
    completed.status = domain::TaskStatus::completed;
    account.store->update([&](auto& data) { data.tasks = {testTask("t1", "l1", "a"), completed}; });
    struct Case {
        const char* list;
        std::string lowerBound;
    };
    // The first list already has tasks, with "m" as the last key. The second has none in the
    // store, so its new tasks start a fresh order.
    for (const Case& row : {Case{"l1", "m"}, Case{"l2", ""}}) {
        SCOPED_TRACE(row.list);
        // The account is shared by both rounds, so old mutations must go for indexes 0 and 1 to
        // mean this round's tasks.
        account.repository->taskMutations.clear();

        const LocalMCPToolResult result =
            call("create_tasks", std::string(R"({"workspace_id":"w1","list_id":")") + row.list +
                                     R"(","tasks":[{"title":"One","subtasks":["a","b"],"note":"n"},
                                                   {"title":"Two","note":null}]})");

        ASSERT_FALSE(result.isError) << result.json;
        // Asserted before the indexing below, which would run past the end if a mutation were
        // missing.
        ASSERT_EQ(account.taskCommands(), (std::vector<std::string>{"CREATE_TASK", "CREATE_TASK"}));
        const domain::Task& first = account.repository->taskMutations[0].nextTask;
        const domain::Task& second = account.repository->taskMutations[1].nextTask;
        // Keys are compared by UTF-16 code units. Together the two checks give bound < first <
        // second, so the tasks keep the order of the request.
        EXPECT_TRUE(domain::utf16CodeUnitsPrecede(row.lowerBound, first.orderKey.value));
        EXPECT_TRUE(domain::utf16CodeUnitsPrecede(first.orderKey.value, second.orderKey.value));
        EXPECT_EQ(first.listId.value, row.list);
        EXPECT_EQ(first.createdByUserId.value, "u");
        EXPECT_EQ(first.note, domain::TaskNote{"n"});
        // An explicit null note means the same as no note.
        EXPECT_EQ(second.note, std::nullopt);
        ASSERT_EQ(first.subtasks.size(), 2u);
        EXPECT_EQ(first.subtasks[0].text.value, "a");
        EXPECT_EQ(first.subtasks[1].text.value, "b");
        EXPECT_FALSE(first.subtasks[0].completed || first.subtasks[1].completed);
        EXPECT_TRUE(domain::utf16CodeUnitsPrecede(first.subtasks[0].orderKey.value,
                                                  first.subtasks[1].orderKey.value));
        // The answer must describe the tasks as they were committed, so the expected summaries are
        // built from the repository's copies.
        EXPECT_EQ(json(result.json),
                  LocalMCPJSON(LocalMCPJSONObject{
                      {"tasks", LocalMCPJSONArray{taskSummary(first), taskSummary(second)}}}));
    }
}

// In each row the first item is valid and the second is not. Checking items one at a time while
// saving would leave "One" behind, so the whole batch has to be checked before the first commit.
TEST_F(LocalMCPCreateToolsTest, ARefusedItemCreatesNoTaskAtAll) {
    struct Case {
        const char* label;
        const char* secondItem;
        // The code of the item's own fault is passed on, not a general code for the batch.
        const char* code;
    };
    const Case cases[] = {
        {"an assignee who is no member", R"({"title":"Two","assignee_user_ids":["left"]})",
         "TASK_ASSIGNEE_NOT_CURRENT"},
        {"a duplicated assignee", R"({"title":"Two","assignee_user_ids":["m","m"]})",
         "TASK_ASSIGNEE_ID_DUPLICATED"},
        {"a due in an unknown zone",
         R"({"title":"Two","due":{"kind":"SCHEDULED","at":{"seconds":1,"nanoseconds":0},"timeZone":"Nowhere"}})",
         "INVALID_IANA_TIME_ZONE"},
        {"an empty title", R"({"title":""})", "TASK_TITLE_REQUIRED"},
        {"an empty subtask", R"({"title":"Two","subtasks":[""]})", "SUBTASK_TEXT_REQUIRED"},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.label);

        const LocalMCPToolResult result =
            call("create_tasks",
                 std::string(R"({"workspace_id":"w1","list_id":"l1","tasks":[{"title":"One"},)") +
                     row.secondItem + "]}");

        EXPECT_EQ(errorOf(result), row.code);
        EXPECT_EQ(result.committedMutations, 0);
        // The account is reused across rows without clearing, so a mutation left by any row would
        // show here.
        EXPECT_TRUE(account.repository->taskMutations.empty());
    }
}

TEST_F(LocalMCPCreateToolsTest, ASecondItemThatFailsToSaveKeepsTheFirstAndSaysSo) {
    // The store refuses every commit after the first task was created.
    account.isCurrent = [this] {
        // The service asks this callback again between items, which makes it a hook for timing.
        // Once the first task is recorded, the repository is set to fail, so both items pass their
        // checks and only the second save is refused.
        if (!account.repository->taskMutations.empty()) {
            account.repository->failWith(local_db::LocalRepositoryWriteError::transactionFailed());
        }
        return true;
    };

    const LocalMCPToolResult result =
        call("create_tasks",
             R"({"workspace_id":"w1","list_id":"l1","tasks":[{"title":"One"},{"title":"Two"}]})");

    const std::string code(local_db::LocalRepositoryWriteError::transactionFailed().code());
    // The flag and the count have to be read together: the call is an error, yet one change
    // remains saved. The message says so as well, so that a caller does not simply repeat the
    // whole request.
    EXPECT_EQ(result,
              (LocalMCPToolResult{
                  .json = LocalMCPJSON(LocalMCPJSONObject{
                                           {"error", code},
                                           {"message", code + " (1 change was already saved)"}})
                              .data(),
                  .isError = true,
                  .committedMutations = 1}));
    // The repository also records the refused attempt, so there are two entries although one was
    // committed.
    ASSERT_EQ(account.repository->taskMutations.size(), 2U);
    EXPECT_EQ(account.repository->taskMutations[0].nextTask.title.value, "One");
    EXPECT_EQ(account.repository->taskMutations[1].nextTask.title.value, "Two");
}

TEST_F(LocalMCPCreateToolsTest, ThePatchOfANewTaskCommitsOnlyWhatChanges) {
    struct Case {
        const char* item;
        // Counts the creation plus any follow-up change to the new task.
        std::int64_t committed;
    };
    // Pinning is a second commit, giving 1 + 1 = 2. A due of NONE matches what a new task already
    // has, so nothing follows and the count stays 1. An empty assignee list does count as a change
    // and gives 2, so it is not the same as leaving the member out.
    const Case cases[] = {
        {R"({"title":"One","pinned":true})", 2},
        {R"({"title":"One","due":{"kind":"NONE"}})", 1},
        {R"({"title":"One","assignee_user_ids":[]})", 2},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.item);

        const LocalMCPToolResult result =
            call("create_tasks",
                 std::string(R"({"workspace_id":"w1","list_id":"l1","tasks":[)") + row.item + "]}");

        EXPECT_FALSE(result.isError) << result.json;
        EXPECT_EQ(result.committedMutations, row.committed);
    }
}

TEST_F(LocalMCPCreateToolsTest, AListOfAnotherWorkspaceOrOfNoneIsDenied) {
    // This list exists, but in w2. It must be refused with the same code as a list that exists
    // nowhere.
    account.store->update([](auto& data) { data.lists.push_back(testList("l9", "a", "w2")); });
    for (const char* list : {"l9", "nowhere"}) {
        SCOPED_TRACE(list);

        const LocalMCPToolResult result =
            call("create_tasks", std::string(R"({"workspace_id":"w1","list_id":")") + list +
                                     R"(","tasks":[{"title":"One"}]})");

        EXPECT_EQ(errorOf(result), "WORKSPACE_ACCESS_DENIED");
    }
}

TEST_F(LocalMCPCreateToolsTest, CreateListAppendsUpToTheLimit) {
    account.store->update([](auto& data) {
        data.lists.clear();
        // Fills the workspace to one below the limit, so the first creation still fits.
        for (int index = 0; index < 99; ++index) {
            data.lists.push_back(
                testList("l" + std::to_string(index), "k" + std::to_string(index)));
        }
    });

    const LocalMCPToolResult created =
        call("create_list", R"({"workspace_id":"w1","name":"  Errands  "})");

    ASSERT_FALSE(created.isError) << created.json;
    ASSERT_EQ(account.repository->listMutations.size(), 1u);
    const domain::List& list = account.repository->listMutations[0].nextList;
    // The requested name has spaces around it. Taking the expected name from the committed list
    // checks that the answer reports the name as stored, not as typed.
    EXPECT_EQ(json(created.json),
              LocalMCPJSON(LocalMCPJSONObject{
                  {"list", LocalMCPJSONObject{{"id", "id1"}, {"name", list.name.value}}}}));
    // "k98" is the greatest key of the 99.
    EXPECT_TRUE(domain::utf16CodeUnitsPrecede("k98", list.orderKey.value));

    // Adds the hundredth list directly to the store, without relying on the created one showing up
    // there. With 100 lists present, the next creation must be refused.
    account.store->update([](auto& data) { data.lists.push_back(testList("l99", "z")); });
    const LocalMCPToolResult refused =
        call("create_list", R"({"workspace_id":"w1","name":"More"})");

    EXPECT_EQ(errorOf(refused), "LIST_LIMIT_EXCEEDED");
    // Still the one mutation from the first call, so the refusal saved nothing.
    EXPECT_EQ(account.repository->listMutations.size(), 1u);
}

TEST_F(LocalMCPCreateToolsTest, RenameAndDeleteCheckTheirListsFirst) {
    struct Case {
        const char* label;
        // Number of lists kept from the front of the fake's defaults. With 1, only l1 is left.
        int lists;
        const char* name;
        const char* arguments;
        const char* code;
    };
    // The rows also fix which check speaks first, since a request can be wrong in more than one
    // way. Source and destination have separate codes for an unknown id, and moving a list's tasks
    // into the list being deleted has a third.
    const Case cases[] = {
        {.label = "rename an unknown list",
         .lists = 2,
         .name = "rename_list",
         .arguments = R"("list_id":"l9","name":"New")",
         .code = "LIST_NOT_FOUND"},
        {.label = "delete the only list, before its destination is looked up",
         .lists = 1,
         .name = "delete_list",
         .arguments = R"("list_id":"l1","destination_list_id":"l2")",
         .code = "LAST_LIST_DELETE_FORBIDDEN"},
        {.label = "delete an unknown list",
         .lists = 2,
         .name = "delete_list",
         .arguments = R"("list_id":"l9","destination_list_id":"l1")",
         .code = "LIST_NOT_FOUND"},
        {.label = "move into an unknown list",
         .lists = 2,
         .name = "delete_list",
         .arguments = R"("list_id":"l1","destination_list_id":"l9")",
         .code = "DESTINATION_LIST_NOT_FOUND"},
        {.label = "move into the list itself",
         .lists = 2,
         .name = "delete_list",
         .arguments = R"("list_id":"l1","destination_list_id":"l1")",
         .code = "DESTINATION_LIST_INVALID"},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.label);
        testing::LocalMCPTestAccount fresh;
        // Needs an account of its own for each row, because shrinking the lists would otherwise
        // affect the rows after it.
        fresh.store->update([&](auto& data) { data.lists.resize(row.lists); });
        const auto checked = fresh.service();

        const LocalMCPToolResult result = runToCompletion(checked->execute(
            row.name, std::string(R"({"workspace_id":"w1",)") + row.arguments + "}", kRoomyLimits));

        EXPECT_EQ(errorOf(result), row.code);
        // Covers every kind of commit the repository counts, not just list changes.
        EXPECT_EQ(fresh.repository->commitCount(), 0u);
    }
}

TEST_F(LocalMCPCreateToolsTest, RenameAndDeleteAnswerWhatTheyChanged) {
    // Both calls use the same account: l2 is renamed first and then serves as the destination for
    // l1.
    const LocalMCPToolResult renamed =
        call("rename_list", R"({"workspace_id":"w1","list_id":"l2","name":"Home"})");
    const LocalMCPToolResult deleted =
        call("delete_list", R"({"workspace_id":"w1","list_id":"l1","destination_list_id":"l2"})");

    EXPECT_EQ(json(renamed.json), json(R"({"list":{"id":"l2","name":"Home"}})"));
    EXPECT_EQ(json(deleted.json), json(R"({"deleted_list_id":"l1","destination_list_id":"l2"})"));
    ASSERT_EQ(account.repository->listDeletionsAndMoves.size(), 1u);
    EXPECT_EQ(account.repository->listDeletionsAndMoves[0].sourceListId.value, "l1");
    // Deleting a list and moving its contents is one repository operation and counts as one
    // mutation.
    EXPECT_EQ(deleted.committedMutations, 1);
}

}  // namespace
}  // namespace quorla::app_logic
