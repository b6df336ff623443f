// "list_workspaces" and "list_lists".
#include <algorithm>
#include <utility>
#include <vector>

#include "AppLogic/ListManager/ListManagerLogic.h"
#include "AppLogic/LocalMCP/Tools/LocalMCPReadBodies.h"
#include "AppLogic/LocalMCP/Tools/LocalMCPToolCall.h"
#include "Domain/Core/RawValue.h"
#include "Domain/Workspace/Workspace.h"
#include "Runtime/Offload.h"

namespace quorla::app_logic {
namespace {

// The user's workspaces that still hold a membership of the user, read once.
QCoro::Task<std::vector<domain::Workspace>> memberWorkspaces(const LocalMCPToolCall& call) {
    auto work = [store = &call.store(), user = call.userID()] {
        return store->readWorkspaces(user);
    };
    auto result = co_await runtime::offload(std::move(work));
    if (!result) {
        throw result.error();
    }
    std::erase_if(*result, [&](const domain::Workspace& workspace) {
        return domain::findMembership(workspace, call.userID()) == nullptr;
    });
    co_return std::move(*result);
}

}  // namespace

QCoro::Task<LocalMCPJSON> LocalMCPReadTools::listWorkspaces(LocalMCPToolCall& call,
                                                            LocalMCPReadPage page) {
    auto firstRead = memberWorkspaces(call);
    std::vector<domain::Workspace> workspaces = co_await std::move(firstRead);
    // UTF-8 byte order is the order of Unicode scalars.
    std::ranges::sort(workspaces, {},
                      [](const domain::Workspace& workspace) { return workspace.id.value; });
    LocalMCPJSONArray items;
    for (const domain::Workspace& workspace : workspaces) {
        std::optional<local_db::LocalReadyTaskListState> state;
        try {
            auto access = call.workspaceState(workspace.id, std::nullopt, false);
            state = co_await std::move(access);
        } catch (...) {
            // A workspace that cannot be read now is left out; the others are still listed.
            continue;
        }
        const domain::Membership* membership =
            domain::findMembership(state->workspace, call.userID());
        if (membership == nullptr) {
            continue;
        }
        items.emplace_back(LocalMCPJSONObject{
            {"id", workspace.id.value},
            {"name", state->workspace.name},
            {"kind", std::string(domain::toRawValue(state->workspace.kind))},
            {"role", std::string(domain::toRawValue(membership->role))},
        });
    }
    // The states were read one after another: drop what the user left meanwhile.
    auto secondRead = memberWorkspaces(call);
    const std::vector<domain::Workspace> current = co_await std::move(secondRead);
    std::erase_if(items, [&](const LocalMCPJSON& item) {
        return std::ranges::none_of(current, [&](const domain::Workspace& workspace) {
            return workspace.id.value == *item["id"]->string();
        });
    });
    co_return LocalMCPReadTools::page(call, page, items, "workspaces");
}

QCoro::Task<LocalMCPJSON> LocalMCPReadTools::listLists(
    LocalMCPToolCall& call, LocalMCPReadPage page, local_db::LocalReadyTaskListState workspace) {
    LocalMCPJSONArray items;
    for (const domain::List& list : ListManagerLogic::orderedLists(workspace.lists)) {
        auto reading = call.workspaceState(workspace.workspace.id, list.id, true);
        const local_db::LocalReadyTaskListState state = co_await std::move(reading);
        const auto open =
            std::ranges::count(state.tasks, domain::TaskStatus::open, &domain::Task::status);
        items.emplace_back(LocalMCPJSONObject{
            {"id", list.id.value},
            {"name", list.name.value},
            {"open_task_count", open},
        });
    }
    co_return LocalMCPReadTools::page(call, page, items, "lists");
}

}  // namespace quorla::app_logic
