/*
 * Turns the raw JSON text of a tool call into a checked argument map and counts the mutations the
 * call stands for. arguments() finds the tool, parses the text, applies the tool's schema and then
 * its extra rules. mutationCount() on text runs those same checks before counting, while the
 * overload on a map counts directly and relies on a map that has passed them. A tool is tied to
 * its schema by position alone.
 */
#include <algorithm>
#include <cstddef>
#include <optional>
#include <vector>

#include "AppLogic/LocalMCP/Foundations/LocalMCPErrorCodes.h"
#include "AppLogic/LocalMCP/Foundations/LocalMCPSchema.h"
#include "AppLogic/LocalMCP/Tools/LocalMCPTools.h"

namespace quorla::app_logic::LocalMCPTools {
namespace {

// The index of the tool called `name` in `definitions()`.
std::optional<std::size_t> toolIndex(std::string_view name) {
    const auto tools = definitions();
    const auto found = std::ranges::find_if(tools, [name](const LocalMCPToolDefinition& tool) {
        return equivalentTexts(tool.name, name);
    });
    if (found == tools.end()) {
        return std::nullopt;
    }
    return static_cast<std::size_t>(found - tools.begin());
}

// The input schemas read back from their published text once, in the order of `definitions()`;
// a text that does not read leaves null, which no value satisfies.
const std::vector<LocalMCPJSON>& inputSchemas() {
    static const std::vector<LocalMCPJSON> schemas = [] {
        std::vector<LocalMCPJSON> read;
        for (const LocalMCPToolDefinition& tool : definitions()) {
            // The null entry keeps the positions aligned; leaving it out would shift each later
            // tool onto its neighbour's schema.
            read.push_back(LocalMCPJSON::read(tool.inputSchema).value_or(nullptr));
        }
        return read;
    }();
    return schemas;
}

bool hasMember(const LocalMCPJSONObject& arguments, std::string_view key) {
    return findMember(arguments, key) != nullptr;
}

// The rules an input schema cannot express.
bool satisfiesExtraRules(std::string_view name, const LocalMCPJSONObject& arguments) {
    // The schema of tasks sets no bound on the length, so the empty array is refused here.
    if (name == "create_tasks") {
        const LocalMCPJSON* tasks = findMember(arguments, "tasks");
        return tasks != nullptr && tasks->array() != nullptr && !tasks->array()->empty();
    }
    if (name == "list_tasks") {
        const LocalMCPJSON* today = findMember(arguments, "today");
        const bool hasList = hasMember(arguments, "list_id");
        if (today == nullptr) {
            return hasList;
        }
        // Exactly one selection: today=true without a list, or a list with today=false.
        return today->boolean() == true ? !hasList : hasList;
    }
    if (name == "update_task") {
        // A call with nothing but the two ids names no field to change. A null note still counts,
        // as only the key is looked at.
        return std::ranges::any_of(arguments, [](const auto& member) {
            return member.first != "workspace_id" && member.first != "task_id";
        });
    }
    if (name == "update_subtask") {
        return hasMember(arguments, "text") || hasMember(arguments, "completed");
    }
    return true;
}

std::int64_t updateTaskMutationCount(const LocalMCPJSONObject& arguments) {
    // Each group adds 1 however many of its keys are present, and presence counts, not the value:
    // title, note and pinned=false give 1 + 0 + 0 + 1 = 2.
    const auto anyOf = [&arguments](std::initializer_list<std::string_view> keys) {
        return std::ranges::any_of(keys,
                                   [&arguments](auto key) { return hasMember(arguments, key); })
                   ? 1
                   : 0;
    };
    return anyOf({"title", "note"}) + anyOf({"due", "recurrence", "recurrence_due"}) +
           anyOf({"assignee_user_ids"}) + anyOf({"pinned"});
}

// Needs a map that arguments() accepted, as tasks is dereferenced unchecked. Each task counts 1,
// plus 1 for each listed field it has: one task with a title only and one with due and pinned give
// 1 + 3 = 4.
std::int64_t createTasksMutationCount(const LocalMCPJSONObject& arguments) {
    std::int64_t count = 0;
    for (const LocalMCPJSON& task : *findMember(arguments, "tasks")->array()) {
        count += 1;
        for (const char* field : {"due", "assignee_user_ids", "pinned"}) {
            count += task[field] != nullptr ? 1 : 0;
        }
    }
    return count;
}

}  // namespace

std::expected<LocalMCPJSONObject, LocalMCPToolError> arguments(std::string_view name,
                                                               std::string_view data) {
    const auto index = toolIndex(name);
    if (!index) {
        return std::unexpected(LocalMCPToolError::withCode(kUnknownTool));
    }
    auto value = LocalMCPJSON::read(data);
    // Each test relies on the ones before it: the text parsed, then it is an object. The extra
    // rules get the catalogue's spelling of the name because they compare with ==, while toolIndex
    // matches through equivalentTexts.
    if (!value || value->object() == nullptr ||
        !LocalMCPSchema::validate(*value, inputSchemas()[*index]) ||
        !satisfiesExtraRules(definitions()[*index].name, *value->object())) {
        return std::unexpected(LocalMCPToolError::invalidArguments());
    }
    return *value->object();
}

std::expected<std::int64_t, LocalMCPToolError> mutationCount(std::string_view name,
                                                             std::string_view data) {
    const auto checked = arguments(name, data);
    if (!checked) {
        return std::unexpected(checked.error());
    }
    return mutationCount(name, *checked);
}

std::int64_t mutationCount(std::string_view name, const LocalMCPJSONObject& arguments) {
    // The name must be one that toolIndex finds, as its optional is dereferenced unchecked. The
    // reference stays valid because the catalogue behind the span is static.
    const LocalMCPToolDefinition& tool = definitions()[*toolIndex(name)];
    if (tool.readOnly) {
        return 0;
    }
    if (tool.name == "update_task") {
        return updateTaskMutationCount(arguments);
    }
    if (tool.name == "create_tasks") {
        return createTasksMutationCount(arguments);
    }
    return 1;
}

}  // namespace quorla::app_logic::LocalMCPTools
