/*
 * Checks the JSON schemas that describe tool results, and validates sample results against them.
 * `LocalMCPTools` supplies a schema per tool name, and `LocalMCPSchema::validate` decides whether
 * a result satisfies it. The samples are built around one valid task summary, so that changing a
 * single member shows which rule refuses it.
 */
#include <gtest/gtest.h>

#include <string>

#include "AppLogic/LocalMCP/Foundations/LocalMCPSchema.h"
#include "AppLogic/LocalMCP/Tools/LocalMCPTools.h"
#include "LocalMCP/LocalMCPTestJSON.h"

namespace quorla::app_logic {
namespace {

using testing::json;

// The baseline must itself be valid, or the refused cases would prove nothing. It also shows that
// an empty title is accepted, while an empty id is refused below.
const char kSummary[] =
    R"({"id":"t","workspace_id":"w","list_id":"l","title":"","due":{"kind":"NONE"},
        "pinned":false,"completed":false,"assignee_user_ids":[],"subtask_completed_count":0,
        "subtask_count":0,"has_note":false})";

// The summary with one member set to `value`.
std::string summaryWith(const char* key, LocalMCPJSON value) {
    LocalMCPJSONObject summary = *json(kSummary).object();
    // Replaces an existing member or adds a new one. The "extra member" case needs the adding.
    summary.insert_or_assign(key, std::move(value));
    return LocalMCPJSON(std::move(summary)).data();
}

TEST(LocalMCPOutputSchemasTest, EverySchemaIsOneOfSuccessAndError) {
    // An unknown tool name gets the same schema as `complete_task` instead of failing. In each
    // schema looked at here, the first "oneOf" branch describes success.
    const LocalMCPJSON unknown = LocalMCPTools::outputSchema("no_such_tool");

    EXPECT_EQ(unknown, LocalMCPTools::outputSchema("complete_task"));
    EXPECT_EQ(*(*unknown["oneOf"]->array())[0]["required"], json(R"(["task"])"));
    EXPECT_EQ((*unknown["oneOf"]->array())[1], LocalMCPTools::errorOutputSchema());
    EXPECT_EQ(LocalMCPTools::outputSchema("list_tasks"),
              LocalMCPTools::outputSchema("search_tasks"));
    EXPECT_EQ(*(*LocalMCPTools::outputSchema("list_workspaces")["oneOf"]->array())[0]["required"],
              json(R"(["workspaces","next_page_token"])"));
    // Arrays compare in order, so this pins the order of the required names as well as the names
    // themselves.
    EXPECT_EQ(*(*LocalMCPTools::outputSchema("get_task")["oneOf"]->array())[0]["required"],
              json(R"(["note_excerpt","note_truncated","recurrence","recurrence_due","task",
                       "details","next_page_token"])"));
}

TEST(LocalMCPOutputSchemasTest, ResultsSatisfyTheirToolSchema) {
    struct Case {
        const char* name;
        const char* tool;
        std::string result;
        bool valid;
    };
    const std::string summary = kSummary;
    // A result must match exactly one branch, so one carrying both an error and a task is refused.
    // The error branch is not tied to a tool's own subject: `list_lists` may report a task error.
    // A last page has to write its null token, since leaving the member out is refused. A reminder
    // offset of 0 fails where 60 passes.
    const Case cases[] = {
        {"task result", "update_task", R"({"task":)" + summary + "}", true},
        {"error", "list_lists", R"({"error":"TASK_NOT_FOUND","message":"any"})", true},
        {"error and task", "update_task",
         R"({"error":"TASK_NOT_FOUND","message":"m","task":)" + summary + "}", false},
        {"last page", "list_tasks", R"({"tasks":[)" + summary + R"(],"next_page_token":null})",
         true},
        {"page without token member", "list_tasks", R"({"tasks":[]})", false},
        {"subtask count 101", "update_task",
         R"({"task":)" + summaryWith("subtask_count", 101) + "}", false},
        {"empty id", "update_task", R"({"task":)" + summaryWith("id", "") + "}", false},
        {"extra member", "update_task", R"({"task":)" + summaryWith("extra", 1) + "}", false},
        {"reminder detail with offset 0", "get_task",
         R"({"task":)" + summary +
             R"(,"note_excerpt":null,"note_truncated":false,"recurrence":null,
                 "recurrence_due":null,"next_page_token":null,
                 "details":[{"kind":"reminder","id":"r","offset_seconds_before_due":0}]})",
         false},
        {"reminder detail", "get_task",
         R"({"task":)" + summary +
             R"(,"note_excerpt":null,"note_truncated":false,"recurrence":null,
                 "recurrence_due":null,"next_page_token":"token",
                 "details":[{"kind":"reminder","id":"r","offset_seconds_before_due":60}]})",
         true},
        {"unknown workspace kind", "list_workspaces",
         R"({"workspaces":[{"id":"w","name":"","kind":"UNKNOWN","role":"OWNER"}],
             "next_page_token":null})",
         false},
        {"comment result", "add_comment", R"({"task_id":"t","comment_ids":["c"]})", true},
        {"list result", "rename_list", R"({"list":{"id":"l","name":""}})", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(LocalMCPSchema::validate(json(c.result), LocalMCPTools::outputSchema(c.tool)),
                  c.valid);
    }
}

TEST(LocalMCPOutputSchemasTest, PageItemsAndTokenWinOverExtraProperties) {
    // The extra properties deliberately include "items" with another type. The page's own array of
    // booleans must replace it, and the name must appear only once in "required".
    const LocalMCPJSON page = LocalMCPTools::pageOutputSchema(
        "items", LocalMCPSchema::boolean(),
        {{"b", LocalMCPSchema::string()}, {"items", LocalMCPSchema::string()}, {"a", nullptr}});

    EXPECT_EQ(*page["required"], json(R"(["a","b","items","next_page_token"])"));
    EXPECT_EQ(*(*page["properties"])["items"], LocalMCPSchema::array(LocalMCPSchema::boolean()));
}

}  // namespace
}  // namespace quorla::app_logic
