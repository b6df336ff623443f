/*
 * Holds the catalogue of tools and turns it into the definitions that clients list and that calls
 * are checked against. toolRows() states each tool as a compact row of names and flags;
 * buildDefinitions() looks up a schema for each property name through propertySchema(), wraps them
 * in an object schema and stores that as JSON text. definitions() builds the result once and hands
 * out a view of it. A property name therefore means the same schema in whichever tool it appears,
 * and changing one branch changes all those tools.
 */
#include <algorithm>
#include <initializer_list>
#include <string>
#include <vector>

#include "AppLogic/LocalMCP/Foundations/LocalMCPSchema.h"
#include "AppLogic/LocalMCP/Tools/LocalMCPTools.h"

namespace quorla::app_logic::LocalMCPTools {
namespace {

// Each flag is its own bit, so a row joins them with | and buildDefinitions() tests them with &:
// kReadOnly | kIdempotent is 1 | 4 = 5, and 5 & kDestructive is 0. kReadOnly also steers control:
// mutationCount() gives 0 for such a tool, and LocalMCPToolService::run sends the call to
// runReadTool instead of runMutationTool.
enum Annotation : unsigned { kNoAnnotation = 0, kReadOnly = 1, kDestructive = 2, kIdempotent = 4 };

// One tool in short form, filled by position in toolRows(), so the order of the fields matters:
// name, title and description share a type, and swapping two of them would still compile.
struct ToolRow {
    const char* name;
    const char* title;
    const char* description;
    unsigned annotations;
    // Names only; propertySchema() supplies the schema for each.
    std::vector<const char*> properties;
    // The subset of properties a call must supply. A name listed here but not in properties could
    // not be satisfied once the schema forbids additional members.
    std::vector<std::string> required;
};

// The schema every tool gives a property of this name.
LocalMCPJSON propertySchema(std::string_view name);

// The schema of one element of tasks. It and propertySchema() call each other, hence the
// declaration above; the recursion ends because "tasks" is not among the names here. Only title is
// required of a task.
LocalMCPJSON taskItemSchema() {
    LocalMCPJSONObject properties;
    for (const char* name : {"title", "note", "due", "assignee_user_ids", "pinned", "subtasks"}) {
        properties.emplace(name, propertySchema(name));
    }
    return LocalMCPSchema::object(std::move(properties), {"title"});
}

// Picks the schema by the exact name. A name that no branch matches falls through to the last
// return and gets the array of tasks, so a new property needs its own branch before that.
LocalMCPJSON propertySchema(std::string_view name) {
    using namespace LocalMCPSchema;
    const auto isOneOf = [name](std::initializer_list<std::string_view> names) {
        return std::ranges::find(names, name) != names.end();
    };
    if (isOneOf({"workspace_id", "task_id", "list_id", "subtask_id", "comment_id", "reminder_id",
                 "destination_list_id", "page_token", "time_zone", "query"})) {
        return nonEmptyString();
    }
    if (isOneOf({"include_completed", "assigned_to_me", "today", "pinned", "completed"})) {
        return boolean();
    }
    if (isOneOf({"title", "text", "name"})) {
        return LocalMCPSchema::string();
    }
    // Null has a meaning of its own in update_task, where it removes the note. The same schema
    // also serves the items of create_tasks.
    if (name == "note") {
        return nullable(LocalMCPSchema::string());
    }
    if (name == "due") {
        return due();
    }
    if (name == "assignee_user_ids") {
        return array(nonEmptyString(), 8);
    }
    if (name == "subtasks") {
        return array(LocalMCPSchema::string(), 100);
    }
    // As with the note, null is let through so that update_task can remove the recurrence.
    if (name == "recurrence") {
        return nullable(recurrence());
    }
    if (name == "recurrence_due") {
        return nullable(recurrenceDue());
    }
    // The upper number is written as a double, the type in which validateNumber compares, and a
    // double holds it exactly.
    if (name == "offset_seconds_before_due") {
        return integer(1, 4294967295.0);
    }
    // "tasks": the array has no bound on its length.
    return LocalMCPJSONObject{{"type", "array"}, {"items", taskItemSchema()}};
}

// The order of the rows becomes the order of definitions() and of the parsed input schemas. The
// names create_tasks, list_tasks, update_task and update_subtask are also compared as plain text
// in the argument rules or mutation counts, so renaming such a row means changing those too. Every
// row but list_workspaces requires workspace_id, which run() and runMutationTool read from each
// mutating call. Rules between members are not stated here: list_tasks leaves both list_id and
// today optional, and satisfiesExtraRules() makes the choice between them.
std::vector<ToolRow> toolRows() {
    return {
        {"list_workspaces",
         "List workspaces",
         "List current memberships. Continue with the opaque page_token.",
         kReadOnly | kIdempotent,
         {"page_token"},
         {}},
        {"list_lists",
         "List lists",
         "List the lists of a workspace with their open task counts. Continue with the opaque "
         "page_token.",
         kReadOnly | kIdempotent,
         {"workspace_id", "page_token"},
         {"workspace_id"}},
        {"list_tasks",
         "List tasks",
         "List task summaries. Pass list_id or today=true (overdue and today in time_zone); "
         "incomplete by default.",
         kReadOnly | kIdempotent,
         {"workspace_id", "page_token", "include_completed", "assigned_to_me", "list_id", "today",
          "time_zone"},
         {"workspace_id"}},
        {"get_task",
         "Get task",
         "Get task details and paginated child metadata. Notes and comments are excerpts; "
         "attachments contain metadata only.",
         kReadOnly | kIdempotent,
         {"workspace_id", "task_id", "page_token"},
         {"workspace_id", "task_id"}},
        {"search_tasks",
         "Search tasks",
         "Search title and note inside a workspace; incomplete by default.",
         kReadOnly | kIdempotent,
         {"workspace_id", "page_token", "include_completed", "assigned_to_me", "query"},
         {"workspace_id", "query"}},
        {"create_tasks",
         "Create tasks",
         "Create tasks in a list through the app domain commands. Each changed field counts as "
         "its underlying mutation.",
         kNoAnnotation,
         {"workspace_id", "list_id", "tasks"},
         {"workspace_id", "list_id", "tasks"}},
        {"update_task",
         "Update task",
         "Patch supplied task fields; null note or recurrence removes it. Each field group counts "
         "as a mutation.",
         kIdempotent,
         {"workspace_id", "task_id", "title", "note", "due", "assignee_user_ids", "pinned",
          "recurrence", "recurrence_due"},
         {"workspace_id", "task_id"}},
        {"complete_task",
         "Complete task",
         "Mark a task complete.",
         kIdempotent,
         {"workspace_id", "task_id"},
         {"workspace_id", "task_id"}},
        {"reopen_task",
         "Reopen task",
         "Mark a task open.",
         kIdempotent,
         {"workspace_id", "task_id"},
         {"workspace_id", "task_id"}},
        {"move_task",
         "Move task",
         "Move a task to the end of an available list in the same workspace.",
         kNoAnnotation,
         {"workspace_id", "task_id", "list_id"},
         {"workspace_id", "task_id", "list_id"}},
        {"delete_task",
         "Delete task",
         "Delete a task.",
         kDestructive,
         {"workspace_id", "task_id"},
         {"workspace_id", "task_id"}},
        {"add_subtask",
         "Add subtask",
         "Append a subtask to the end of a task, up to the cap of subtasks per task.",
         kNoAnnotation,
         {"workspace_id", "task_id", "text"},
         {"workspace_id", "task_id", "text"}},
        {"update_subtask",
         "Update subtask",
         "Patch subtask text or completed state.",
         kIdempotent,
         {"workspace_id", "task_id", "subtask_id", "text", "completed"},
         {"workspace_id", "task_id", "subtask_id"}},
        {"delete_subtask",
         "Delete subtask",
         "Delete a subtask.",
         kDestructive,
         {"workspace_id", "task_id", "subtask_id"},
         {"workspace_id", "task_id", "subtask_id"}},
        {"add_comment",
         "Add comment",
         "Add a comment as the current user.",
         kNoAnnotation,
         {"workspace_id", "task_id", "text"},
         {"workspace_id", "task_id", "text"}},
        {"update_comment",
         "Update comment",
         "Update your own comment.",
         kIdempotent,
         {"workspace_id", "task_id", "comment_id", "text"},
         {"workspace_id", "task_id", "comment_id", "text"}},
        {"delete_comment",
         "Delete comment",
         "Delete your own comment.",
         kDestructive,
         {"workspace_id", "task_id", "comment_id"},
         {"workspace_id", "task_id", "comment_id"}},
        {"add_reminder",
         "Add reminder",
         "Add a reminder before the task due, subject to the workspace limit.",
         kNoAnnotation,
         {"workspace_id", "task_id", "offset_seconds_before_due"},
         {"workspace_id", "task_id", "offset_seconds_before_due"}},
        {"update_reminder",
         "Update reminder",
         "Update the offset of an existing reminder.",
         kIdempotent,
         {"workspace_id", "task_id", "reminder_id", "offset_seconds_before_due"},
         {"workspace_id", "task_id", "reminder_id", "offset_seconds_before_due"}},
        {"delete_reminder",
         "Delete reminder",
         "Delete a reminder.",
         kDestructive,
         {"workspace_id", "task_id", "reminder_id"},
         {"workspace_id", "task_id", "reminder_id"}},
        {"create_list",
         "Create list",
         "Append a workspace list.",
         kNoAnnotation,
         {"workspace_id", "name"},
         {"workspace_id", "name"}},
        {"rename_list",
         "Rename list",
         "Rename an available list.",
         kIdempotent,
         {"workspace_id", "list_id", "name"},
         {"workspace_id", "list_id", "name"}},
        {"delete_list",
         "Delete list",
         "Delete a list and move all its tasks to destination_list_id, as in the app.",
         kDestructive,
         {"workspace_id", "list_id", "destination_list_id"},
         {"workspace_id", "list_id", "destination_list_id"}},
    };
}

// Expands the rows one to one and in order. The row vector is a temporary that lives until the
// loop ends; the definitions keep std::string copies of its texts.
std::vector<LocalMCPToolDefinition> buildDefinitions() {
    std::vector<LocalMCPToolDefinition> built;
    for (const ToolRow& row : toolRows()) {
        // A new map for each row, because it is moved into the object schema below.
        LocalMCPJSONObject properties;
        for (const char* property : row.properties) {
            properties.emplace(property, propertySchema(property));
        }
        // The schema is stored as text, the form clients receive, and the argument checks parse
        // that same text back, so what is published is what is enforced. openWorld is not named
        // and keeps its default of false.
        built.push_back({
            .name = row.name,
            .title = row.title,
            .description = row.description,
            .inputSchema = LocalMCPSchema::object(std::move(properties), row.required).data(),
            .readOnly = (row.annotations & kReadOnly) != 0,
            .destructive = (row.annotations & kDestructive) != 0,
            .idempotent = (row.annotations & kIdempotent) != 0,
        });
    }
    return built;
}

}  // namespace

// The static vector is built on the first call, with initialisation that C++ makes thread-safe,
// and is not changed afterwards. Spans, references and indexes taken from it therefore stay valid
// between calls, which toolIndex() and mutationCount() depend on.
std::span<const LocalMCPToolDefinition> definitions() {
    static const std::vector<LocalMCPToolDefinition> catalogue = buildDefinitions();
    return catalogue;
}

}  // namespace quorla::app_logic::LocalMCPTools
