// The entry point of the read-only tools: paging scope and token first, then the workspace check,
// the tool's body and the workspace check again.
#include <optional>
#include <string_view>

#include "AppLogic/LocalMCP/Foundations/LocalMCPArguments.h"
#include "AppLogic/LocalMCP/Foundations/LocalMCPErrorCodes.h"
#include "AppLogic/LocalMCP/Foundations/LocalMCPPagination.h"
#include "AppLogic/LocalMCP/Foundations/LocalMCPToolError.h"
#include "AppLogic/LocalMCP/Foundations/LocalMCPValueOrThrow.h"
#include "AppLogic/LocalMCP/Tools/LocalMCPReadBodies.h"
#include "AppLogic/LocalMCP/Tools/LocalMCPToolCall.h"

namespace quorla::app_logic {
namespace {

// A "page_token" that is no text counts as none.
std::optional<std::string_view> pageToken(const LocalMCPJSONObject& arguments) {
    const LocalMCPJSON* member = findMember(arguments, "page_token");
    if (member == nullptr || member->string() == nullptr) {
        return std::nullopt;
    }
    // The view refers to the text inside `arguments`, so it must be used before `arguments` is
    // moved from or destroyed.
    return *member->string();
}

}  // namespace

LocalMCPJSON LocalMCPReadTools::page(const LocalMCPToolCall& call, const LocalMCPReadPage& page,
                                     std::span<const LocalMCPJSON> items, const std::string& key,
                                     const LocalMCPJSONObject& extra) {
    // Uses the same scope and pagination key with which `runReadTool` read the incoming token, so
    // the token for the next page matches the following call.
    return valueOrThrow(LocalMCPPagination::page(items, key, page.scope, page.offset, page.limits,
                                                 call.paginationKey(), extra));
}

QCoro::Task<LocalMCPJSON> LocalMCPToolCall::runReadTool(std::string name,
                                                        LocalMCPJSONObject arguments,
                                                        LocalMCPToolLimits limits) {
    // Has to be computed while `name` and `arguments` are intact, since both are moved into the
    // tool bodies further down.
    LocalMCPReadPage page{.scope = LocalMCPPagination::scope(userID().value, name, arguments),
                          .offset = 0,
                          .position = std::nullopt,
                          .limits = limits};
    // Only one of the two is filled: `position` for tools that page by position, otherwise
    // `offset`. A token that is refused throws here, before any workspace is read.
    if (LocalMCPReadTools::pagesByPosition(name, arguments)) {
        page.position = valueOrThrow(
            LocalMCPPagination::position(pageToken(arguments), page.scope, paginationKey()));
    } else {
        page.offset = valueOrThrow(
            LocalMCPPagination::offset(pageToken(arguments), page.scope, paginationKey()));
    }
    // This tool spans workspaces and takes no "workspace_id", so it must return before that
    // argument is required. It also skips the closing check, which concerns a single workspace.
    if (name == "list_workspaces") {
        auto listing = LocalMCPReadTools::listWorkspaces(*this, std::move(page));
        co_return co_await std::move(listing);
    }
    const domain::WorkspaceId workspaceID{valueOrThrow(requiredString("workspace_id", arguments))};
    auto access = workspaceState(workspaceID, std::nullopt, false);
    local_db::LocalReadyTaskListState workspace = co_await std::move(access);
    LocalMCPJSON result;
    if (name == "list_lists") {
        auto listing = LocalMCPReadTools::listLists(*this, std::move(page), std::move(workspace));
        result = co_await std::move(listing);
    } else if (name == "list_tasks" || name == "search_tasks") {
        // `name` and `arguments` are moved from here, so nothing after the branches may read them.
        // The closing check relies on `workspaceID`, which was taken out beforehand.
        auto listing = LocalMCPReadTools::listTasks(*this, std::move(name), std::move(arguments),
                                                    std::move(page), std::move(workspace));
        result = co_await std::move(listing);
    } else if (name == "get_task") {
        auto details =
            LocalMCPReadTools::getTask(*this, std::move(arguments), std::move(page), workspaceID);
        result = co_await std::move(details);
    } else {
        // Reached only after the page token and "workspace_id" have passed, so their errors come
        // before this one.
        throw LocalMCPToolError::withCode(kUnknownTool);
    }
    // The reads above suspended: the user may have left the workspace meanwhile.
    auto recheck = workspaceState(workspaceID, std::nullopt, false);
    // Only the exception matters: if the read throws, the finished `result` is dropped and never
    // returned.
    co_await std::move(recheck);
    co_return result;
}

}  // namespace quorla::app_logic
