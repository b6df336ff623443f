/*
 * Checks the tool catalogue without an account or a store: what the definitions say, which
 * argument texts are accepted, and how many changes a call counts as. The three functions are
 * static and work from a tool name and JSON text; arguments and mutationCount return either a
 * value or a tool error. The name is resolved first, then the arguments are checked, and a count
 * is given only for arguments that pass.
 */
#include "AppLogic/LocalMCP/Tools/LocalMCPTools.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AppLogic/LocalMCP/Foundations/LocalMCPSchema.h"
#include "LocalMCP/LocalMCPTestJSON.h"

namespace quorla::app_logic {
namespace {

using testing::json;

// Wrapped in std::unexpected by the tests below, so that a refusal is compared as a whole error
// and not just as a missing value.
const LocalMCPToolError kInvalidArgumentsError = LocalMCPToolError::invalidArguments();
const LocalMCPToolError kUnknownToolError = LocalMCPToolError::withCode("UNKNOWN_TOOL");

TEST(LocalMCPToolsTest, DefinitionsListTheCatalogueInOrder) {
    const auto tools = LocalMCPTools::definitions();
    std::vector<std::string> names;
    for (const auto& tool : tools) {
        names.push_back(tool.name);
        EXPECT_FALSE(tool.openWorld) << tool.name;
    }

    // The order matters as well as the names, because the next test picks its tools by position.
    EXPECT_EQ(names, (std::vector<std::string>{
                         "list_workspaces", "list_lists",     "list_tasks",      "get_task",
                         "search_tasks",    "create_tasks",   "update_task",     "complete_task",
                         "reopen_task",     "move_task",      "delete_task",     "add_subtask",
                         "update_subtask",  "delete_subtask", "add_comment",     "update_comment",
                         "delete_comment",  "add_reminder",   "update_reminder", "delete_reminder",
                         "create_list",     "rename_list",    "delete_list"}));
    // Two calls must return a view of the same storage, so the catalogue is not built anew each
    // time.
    EXPECT_EQ(tools.data(), LocalMCPTools::definitions().data());
}

TEST(LocalMCPToolsTest, DefinitionsCarryTitlesAnnotationsAndClosedInputSchemas) {
    const auto tools = LocalMCPTools::definitions();
    // Positions count from 0 in the catalogue order: 2 is list_tasks, 6 is update_task and 10 is
    // delete_task.
    const LocalMCPToolDefinition& listTasks = tools[2];
    const LocalMCPToolDefinition& deleteTask = tools[10];
    const LocalMCPToolDefinition& updateTask = tools[6];

    EXPECT_EQ(listTasks.title, "List tasks");
    EXPECT_EQ(listTasks.description,
              "List task summaries. Pass list_id or today=true (overdue and today in time_zone); "
              "incomplete by default.");
    EXPECT_TRUE(listTasks.readOnly && listTasks.idempotent && !listTasks.destructive);
    EXPECT_TRUE(deleteTask.destructive && !deleteTask.readOnly && !deleteTask.idempotent);
    // Repeating an update sets the same values again, so it is idempotent although it writes;
    // delete_task is marked neither idempotent nor read-only.
    EXPECT_TRUE(updateTask.idempotent && !updateTask.readOnly && !updateTask.destructive);
    EXPECT_EQ(json(deleteTask.inputSchema),
              LocalMCPSchema::object({{"workspace_id", LocalMCPSchema::nonEmptyString()},
                                      {"task_id", LocalMCPSchema::nonEmptyString()}},
                                     {"workspace_id", "task_id"}));
    // The schema requires only the two ids. That an update must also name at least one field to
    // change is a further rule, enforced when the arguments are read.
    EXPECT_EQ(*json(updateTask.inputSchema)["required"], json(R"(["workspace_id","task_id"])"));
    EXPECT_EQ(*json(tools[5].inputSchema)["required"],
              json(R"(["workspace_id","list_id","tasks"])"));
}

TEST(LocalMCPToolsTest, ArgumentsAreReadCheckedAndHandedOnAsAMap) {
    struct Case {
        const char* tool;
        const char* data;
        bool valid;
    };
    // Nested 100,000 levels deep, to show that the parser refuses such input instead of exhausting
    // the stack. The string must outlive the table, which keeps only a pointer to its characters.
    const std::string deep = R"({"page_token":)" + std::string(100'000, '[') + "}";
    // list_tasks needs exactly one of list_id and today=true, and today=false counts as not given:
    // it is fine beside a list_id but not enough alone. In update_task null clears a note, while a
    // due is cleared with kind NONE, so a null due is refused. Reminder offsets are whole numbers
    // from 1 to 4294967295; 0, 1.5 and 4294967296 fall outside.
    const Case cases[] = {
        {"list_workspaces", "{}", true},
        {"list_workspaces", "", false},
        {"list_workspaces", "[]", false},
        {"list_workspaces", "null", false},
        {"list_workspaces", "7", false},
        {"list_workspaces", R"({"unknown":1})", false},
        {"list_workspaces", deep.c_str(), false},
        {"list_lists", R"({"workspace_id":""})", false},
        {"list_lists", R"({"workspace_id":"w"})", true},
        {"list_tasks", R"({"workspace_id":"w","list_id":"l"})", true},
        {"list_tasks", R"({"workspace_id":"w","today":true})", true},
        {"list_tasks", R"({"workspace_id":"w","list_id":"l","today":false})", true},
        {"list_tasks", R"({"workspace_id":"w","list_id":"l","today":true})", false},
        {"list_tasks", R"({"workspace_id":"w","today":false})", false},
        {"list_tasks", R"({"workspace_id":"w"})", false},
        {"create_tasks", R"({"workspace_id":"w","list_id":"l","tasks":[]})", false},
        {"create_tasks", R"({"workspace_id":"w","list_id":"l","tasks":[{"title":""}]})", true},
        {"create_tasks", R"({"workspace_id":"w","list_id":"l","tasks":[{"note":"n"}]})", false},
        {"create_tasks",
         R"({"workspace_id":"w","list_id":"l","tasks":[{"title":"t","assignee_user_ids":
             ["1","2","3","4","5","6","7","8","9"]}]})",
         false},
        {"update_task", R"({"workspace_id":"w","task_id":"t"})", false},
        {"update_task", R"({"workspace_id":"w","task_id":"t","note":null})", true},
        {"update_task", R"({"workspace_id":"w","task_id":"t","due":null})", false},
        {"update_subtask", R"({"workspace_id":"w","task_id":"t","subtask_id":"s"})", false},
        {"update_subtask",
         R"({"workspace_id":"w","task_id":"t","subtask_id":"s","completed":false})", true},
        {"add_reminder", R"({"workspace_id":"w","task_id":"t","offset_seconds_before_due":0})",
         false},
        {"add_reminder",
         R"({"workspace_id":"w","task_id":"t","offset_seconds_before_due":4294967296})", false},
        {"add_reminder", R"({"workspace_id":"w","task_id":"t","offset_seconds_before_due":1.5})",
         false},
        {"add_reminder", R"({"workspace_id":"w","task_id":"t","offset_seconds_before_due":1})",
         true},
        {"add_reminder",
         R"({"workspace_id":"w","task_id":"t","offset_seconds_before_due":4294967295})", true},
    };
    for (const Case& c : cases) {
        // Cut to 80 characters so that the deeply nested row does not flood the test output.
        SCOPED_TRACE(std::string(c.tool) + " " + std::string(c.data).substr(0, 80));
        const auto arguments = LocalMCPTools::arguments(c.tool, c.data);
        if (c.valid) {
            ASSERT_TRUE(arguments.has_value());
            // The map must equal the input as parsed, with no member dropped and no default filled
            // in.
            EXPECT_EQ(LocalMCPJSON(*arguments), json(c.data));
        } else {
            EXPECT_EQ(arguments, std::unexpected(kInvalidArgumentsError));
        }
    }
}

TEST(LocalMCPToolsTest, AnUnknownNameIsRefusedBeforeTheBytesAreRead) {
    // Names match exactly: a capital letter, a missing letter, an empty name and a trailing space
    // are all unknown.
    for (const char* name : {"List_tasks", "list_task", "", "list_tasks "}) {
        SCOPED_TRACE(name);
        // The text is not JSON, so INVALID_ARGUMENTS here would show that the bytes were read
        // before the name was resolved.
        EXPECT_EQ(LocalMCPTools::arguments(name, "not json"), std::unexpected(kUnknownToolError));
        EXPECT_EQ(LocalMCPTools::mutationCount(name, "{}"), std::unexpected(kUnknownToolError));
    }
}

// Fields that are saved together count once. For update_task, title and note form one group, due
// and the recurrence fields another, and assignees and pinned one each.
TEST(LocalMCPToolsTest, MutationCountFollowsTheFieldGroups) {
    struct Case {
        const char* tool;
        const char* data;
        std::int64_t count;
    };
    // The second update_task row gives title with note 1 and due with recurrence 1, so 2. The
    // first create_tasks row gives 3 for "a" (creation, due, pin) and 1 for "b", whose subtasks
    // belong to its creation, so 4. An empty assignee list still counts, since it is a change to
    // the assignees.
    const Case cases[] = {
        {"list_workspaces", "{}", 0},
        {"get_task", R"({"workspace_id":"w","task_id":"t"})", 0},
        {"update_task", R"({"workspace_id":"w","task_id":"t","note":null})", 1},
        {"update_task",
         R"({"workspace_id":"w","task_id":"t","title":"x","note":null,"due":{"kind":"NONE"},
             "recurrence":null})",
         2},
        {"update_task",
         R"({"workspace_id":"w","task_id":"t","title":"x","recurrence_due":null,
             "assignee_user_ids":[],"pinned":true})",
         4},
        {"create_tasks",
         R"({"workspace_id":"w","list_id":"l","tasks":[
             {"title":"a","due":{"kind":"NONE"},"pinned":true},{"title":"b","subtasks":["s"]}]})",
         4},
        {"create_tasks",
         R"({"workspace_id":"w","list_id":"l","tasks":[{"title":"a","note":"n",
             "assignee_user_ids":["u"]}]})",
         2},
        {"delete_list", R"({"workspace_id":"w","list_id":"l","destination_list_id":"d"})", 1},
        {"move_task", R"({"workspace_id":"w","task_id":"t","list_id":"l"})", 1},
        {"add_reminder", R"({"workspace_id":"w","task_id":"t","offset_seconds_before_due":60})", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.tool) + " " + c.data);
        EXPECT_EQ(LocalMCPTools::mutationCount(c.tool, c.data), c.count);
    }
    // An update that names no field is an error and not a count of 0, so it cannot pass for a
    // read.
    EXPECT_EQ(LocalMCPTools::mutationCount("update_task", R"({"workspace_id":"w","task_id":"t"})"),
              std::unexpected(kInvalidArgumentsError));
}

}  // namespace
}  // namespace quorla::app_logic
