/*
 * Builds the JSON Schema of what each tool answers, chosen by tool name. outputSchema pairs the
 * success shape of the name with the one error shape shared by all tools; successShape picks that
 * shape, sending the paged tools through pageOutputSchema, which adds the item array and the page
 * token. The item schemas are closed objects made with the LocalMCPSchema builders, so a member
 * added to a tool's result must be added here as well, or the result no longer matches. No state
 * is kept: every call builds a new value.
 */
#include <string>
#include <utility>
#include <vector>

#include "AppLogic/LocalMCP/Foundations/LocalMCPSchema.h"
#include "AppLogic/LocalMCP/Tools/LocalMCPTools.h"

namespace quorla::app_logic::LocalMCPTools {
namespace {

using namespace LocalMCPSchema;

// The largest integer a double holds exactly, the bound of every unbounded count.
constexpr double kLargestExactCount = 9007199254740991.0;

// A string limited to two values; a single permitted value is written with constant() instead.
LocalMCPJSON enumeration(const char* first, const char* second) {
    return LocalMCPJSONObject{{"type", "string"}, {"enum", LocalMCPJSONArray{first, second}}};
}

// Every property is also named in the second list. A new member has to go into both: left out of
// the properties it is rejected, left out of the names it becomes optional.
LocalMCPJSON workspaceItem() {
    return object({{"id", nonEmptyString()},
                   {"name", LocalMCPSchema::string()},
                   {"kind", enumeration("PERSONAL", "SHARED")},
                   {"role", enumeration("OWNER", "MEMBER")}},
                  {"id", "name", "kind", "role"});
}

LocalMCPJSON listItem() {
    return object({{"id", nonEmptyString()},
                   {"name", LocalMCPSchema::string()},
                   {"open_task_count", integer(0, kLargestExactCount)}},
                  {"id", "name", "open_task_count"});
}

// One entry of a task's details. The four kinds share one array, so each option fixes "kind" to
// its own constant: at most one can match, and "oneOf" wants exactly one.
LocalMCPJSON detailItem() {
    const LocalMCPJSON subtask = object({{"kind", constant("subtask")},
                                         {"id", nonEmptyString()},
                                         {"text", LocalMCPSchema::string()},
                                         {"completed", boolean()}},
                                        {"kind", "id", "text", "completed"});
    // "author_user_id" is nullable yet required: a comment without an author id must carry the key
    // with null, not leave it out.
    const LocalMCPJSON comment = object({{"kind", constant("comment")},
                                         {"id", nonEmptyString()},
                                         {"text_excerpt", LocalMCPSchema::string()},
                                         {"text_truncated", boolean()},
                                         {"author_user_id", nullable(nonEmptyString())},
                                         {"created_at", instant()},
                                         {"updated_at", instant()}},
                                        {"kind", "id", "text_excerpt", "text_truncated",
                                         "author_user_id", "created_at", "updated_at"});
    // The lower bound is 1, so a reminder at the due moment itself, with offset 0, does not match.
    const LocalMCPJSON reminder = object({{"kind", constant("reminder")},
                                          {"id", nonEmptyString()},
                                          {"offset_seconds_before_due", integer(1, 4294967295.0)}},
                                         {"kind", "id", "offset_seconds_before_due"});
    const LocalMCPJSON attachment =
        object({{"kind", constant("attachment")},
                {"id", nonEmptyString()},
                {"file_name", LocalMCPSchema::string()},
                {"mime_type", LocalMCPSchema::string()},
                {"byte_size", integer(0, kLargestExactCount)},
                {"created_at", instant()}},
               {"kind", "id", "file_name", "mime_type", "byte_size", "created_at"});
    return LocalMCPJSONObject{{"oneOf", LocalMCPJSONArray{subtask, comment, reminder, attachment}}};
}

LocalMCPJSON successShape(std::string_view name) {
    // Leaves out the second argument of array(), so no "maxItems" is written.
    const auto unbounded = [](LocalMCPJSON items) { return array(std::move(items)); };
    if (name == "list_workspaces") {
        return pageOutputSchema("workspaces", workspaceItem(), {});
    }
    if (name == "list_lists") {
        return pageOutputSchema("lists", listItem(), {});
    }
    if (name == "list_tasks" || name == "search_tasks") {
        return pageOutputSchema("tasks", taskSummaryOutputSchema(), {});
    }
    // The "details" array is what gets paged; the task, its note and its recurrence stand beside
    // it and are required on every page. The names come out as note_excerpt, note_truncated,
    // recurrence, recurrence_due, task, details, next_page_token.
    if (name == "get_task") {
        return pageOutputSchema("details", detailItem(),
                                {{"task", taskSummaryOutputSchema()},
                                 {"note_excerpt", nullable(LocalMCPSchema::string())},
                                 {"note_truncated", boolean()},
                                 {"recurrence", nullable(recurrence())},
                                 {"recurrence_due", nullable(recurrenceDue())}});
    }
    if (name == "create_tasks") {
        return object({{"tasks", unbounded(taskSummaryOutputSchema())}}, {"tasks"});
    }
    if (name == "delete_task") {
        return object({{"deleted_task_id", nonEmptyString()}}, {"deleted_task_id"});
    }
    // Deletion answers the same shape as adding and updating: the task and an array of comment
    // ids, which may be empty as far as the schema goes.
    if (name == "add_comment" || name == "update_comment" || name == "delete_comment") {
        return object({{"task_id", nonEmptyString()}, {"comment_ids", unbounded(nonEmptyString())}},
                      {"task_id", "comment_ids"});
    }
    if (name == "create_list" || name == "rename_list") {
        return object(
            {{"list", object({{"id", nonEmptyString()}, {"name", LocalMCPSchema::string()}},
                             {"id", "name"})}},
            {"list"});
    }
    if (name == "delete_list") {
        return object(
            {{"deleted_list_id", nonEmptyString()}, {"destination_list_id", nonEmptyString()}},
            {"deleted_list_id", "destination_list_id"});
    }
    // The fallback for every name not matched above, unknown ones included: a single task summary.
    // A tool that answers anything else needs its own branch before this line.
    return object({{"task", taskSummaryOutputSchema()}}, {"task"});
}

}  // namespace

// The two options cannot both match: each success shape requires a member that the closed error
// object forbids. A success shape that required only "error" and "message" would break this, since
// "oneOf" rejects a double match.
LocalMCPJSON outputSchema(std::string_view name) {
    return LocalMCPJSONObject{
        {"oneOf", LocalMCPJSONArray{successShape(name), errorOutputSchema()}}};
}

// Both texts are plain strings, so an empty message still matches.
LocalMCPJSON errorOutputSchema() {
    return object({{"error", LocalMCPSchema::string()}, {"message", LocalMCPSchema::string()}},
                  {"error", "message"});
}

// "due" is required and not nullable: a task without a due date carries the object whose kind is
// "NONE". The two subtask counts are bounded separately, 0 to 100 each; the schema does not
// compare them.
LocalMCPJSON taskSummaryOutputSchema() {
    return object({{"id", nonEmptyString()},
                   {"workspace_id", nonEmptyString()},
                   {"list_id", nonEmptyString()},
                   {"title", LocalMCPSchema::string()},
                   {"due", due()},
                   {"pinned", boolean()},
                   {"completed", boolean()},
                   {"assignee_user_ids", array(nonEmptyString())},
                   {"subtask_completed_count", integer(0, 100)},
                   {"subtask_count", integer(0, 100)},
                   {"has_note", boolean()}},
                  {"id", "workspace_id", "list_id", "title", "due", "pinned", "completed",
                   "assignee_user_ids", "subtask_completed_count", "subtask_count", "has_note"});
}

LocalMCPJSON pageOutputSchema(const std::string& itemsKey, LocalMCPJSON items,
                              const LocalMCPJSONObject& properties) {
    // A copy, because the loop below still reads the caller's map while this one receives the two
    // page members.
    LocalMCPJSONObject members = properties;
    // The map lists the extra names in ascending byte order, as "required" wants them.
    std::vector<std::string> required;
    for (const auto& [name, schema] : properties) {
        // Both names are appended after the loop, so skipping them here keeps "required" free of
        // duplicates when the caller passes them too.
        if (name != itemsKey && name != "next_page_token") {
            required.push_back(name);
        }
    }
    required.push_back(itemsKey);
    required.emplace_back("next_page_token");
    // Assigning rather than inserting lets the page's own schemas win over extras of the same
    // name.
    members.insert_or_assign(itemsKey, array(std::move(items)));
    // The last page holds null here. An empty string matches neither option, so it cannot stand
    // for "no more pages".
    members.insert_or_assign("next_page_token", nullable(nonEmptyString()));
    return object(std::move(members), required);
}

}  // namespace quorla::app_logic::LocalMCPTools
