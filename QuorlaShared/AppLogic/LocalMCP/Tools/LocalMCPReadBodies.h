// The bodies of the read-only tools. LocalMCPToolCall::runReadTool runs them after its common
// steps and checks the workspace once more after them; they throw as every tool body does.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include <QCoro/QCoroTask>

#include "AppLogic/LocalMCP/Foundations/LocalMCPJSON.h"
#include "AppLogic/LocalMCP/Foundations/LocalMCPToolLimits.h"
#include "Domain/Core/Identifiers.h"
#include "LocalDBModel/Queries/LocalInitialTaskListState.h"

namespace quorla::app_logic {

class LocalMCPToolCall;

// Where the page of a read call starts: the call's page scope, the offset or (for the tools that
// page by position) the position its page token gave, and the call's limits.
struct LocalMCPReadPage {
    std::string scope;
    std::int64_t offset = 0;
    std::optional<LocalMCPJSON> position;
    LocalMCPToolLimits limits;

    bool operator==(const LocalMCPReadPage&) const = default;
};

namespace LocalMCPReadTools {

// Whether the call's page tokens hold a position rather than an offset: "list_tasks" over a list.
[[nodiscard]] bool pagesByPosition(std::string_view name, const LocalMCPJSONObject& arguments);

// The result object: `items` from the page's offset under `key`, "next_page_token" and `extra`.
// Throws "INVALID_PAGE_TOKEN" or "MCP_RESPONSE_BYTES_EXCEEDED" as the paging refuses.
[[nodiscard]] LocalMCPJSON page(const LocalMCPToolCall& call, const LocalMCPReadPage& page,
                                std::span<const LocalMCPJSON> items, const std::string& key,
                                const LocalMCPJSONObject& extra = {});

// "list_workspaces": the user's workspaces by id, each with its name, kind and the user's role; a
// workspace whose state cannot be read, or that the user left meanwhile, is left out.
[[nodiscard]] QCoro::Task<LocalMCPJSON> listWorkspaces(LocalMCPToolCall& call,
                                                       LocalMCPReadPage page);

// "list_lists": the lists of the workspace state in list order with their open task counts.
[[nodiscard]] QCoro::Task<LocalMCPJSON> listLists(LocalMCPToolCall& call, LocalMCPReadPage page,
                                                  local_db::LocalReadyTaskListState workspace);

// "list_tasks" and "search_tasks": the summaries of one list's tasks, of the Today tasks or of the
// tasks a search finds, filtered and ordered as the arguments ask.
[[nodiscard]] QCoro::Task<LocalMCPJSON> listTasks(LocalMCPToolCall& call, std::string name,
                                                  LocalMCPJSONObject arguments,
                                                  LocalMCPReadPage page,
                                                  local_db::LocalReadyTaskListState workspace);

// "get_task": the task's summary, note excerpt and recurrence beside a page of its subtasks,
// comments, reminders and attachments.
[[nodiscard]] QCoro::Task<LocalMCPJSON> getTask(LocalMCPToolCall& call,
                                                LocalMCPJSONObject arguments, LocalMCPReadPage page,
                                                domain::WorkspaceId workspaceID);

}  // namespace LocalMCPReadTools
}  // namespace quorla::app_logic
