// The fixed catalogue of the local MCP tools: their definitions, the reading and checking of a
// call's arguments, its mutation count, and the schemas of the tools' results.
#pragma once

#include <cstdint>
#include <expected>
#include <span>
#include <string_view>

#include "AppLogic/LocalMCP/Foundations/LocalMCPJSON.h"
#include "AppLogic/LocalMCP/Foundations/LocalMCPToolDefinition.h"
#include "AppLogic/LocalMCP/Foundations/LocalMCPToolError.h"

namespace quorla::app_logic::LocalMCPTools {

// The 23 tools, from "list_workspaces" to "delete_list"; built once on first use (thread-safe).
std::span<const LocalMCPToolDefinition> definitions();

// The argument map of a call: `data` read as JSON, which must be an object satisfying the tool's
// input schema and its extra rules. Fails with the code "UNKNOWN_TOOL" for a name not in the
// catalogue (exact, case included) before the bytes are read, and with invalid arguments for
// anything else.
[[nodiscard]] std::expected<LocalMCPJSONObject, LocalMCPToolError> arguments(std::string_view name,
                                                                             std::string_view data);

// How many mutations the call counts: 0 for a read-only tool; per field group present for
// "update_task" (null counts as present); per task plus its due, assignees and pin for
// "create_tasks"; 1 otherwise. Fails exactly as `arguments`, which it runs first.
[[nodiscard]] std::expected<std::int64_t, LocalMCPToolError> mutationCount(std::string_view name,
                                                                           std::string_view data);

// As `mutationCount`, over the argument map `arguments` returned for the tool `name`.
[[nodiscard]] std::int64_t mutationCount(std::string_view name,
                                         const LocalMCPJSONObject& arguments);

// The result schema of a tool: "oneOf" [its success shape, errorOutputSchema()]. A name that is
// not a tool gets the single-task shape. A new value on each call.
LocalMCPJSON outputSchema(std::string_view name);

// The error object {"error", "message"}, both texts.
LocalMCPJSON errorOutputSchema();

// One task as the read and mutation tools return it.
LocalMCPJSON taskSummaryOutputSchema();

// A paged result: `properties`, then `itemsKey` = array of `items` and "next_page_token" =
// nullable non-empty text, the last two winning; "required" lists the properties' names in
// ascending order, then `itemsKey`, then "next_page_token".
LocalMCPJSON pageOutputSchema(const std::string& itemsKey, LocalMCPJSON items,
                              const LocalMCPJSONObject& properties);

}  // namespace quorla::app_logic::LocalMCPTools
