// "list_workspaces" and "list_lists".
#include <algorithm>
#include <expected>
#include <optional>
#include <utility>
#include <vector>

#include "AppLogic/ListManager/ListManagerLogic.h"
#include "AppLogic/LocalMCP/Tools/LocalMCPReadBodies.h"
#include "AppLogic/LocalMCP/Tools/LocalMCPToolCall.h"
#include "Domain/Core/RawValue.h"
#include "Domain/Workspace/Workspace.h"
#include "LocalDBModel/Queries/LocalMemberWorkspaceContext.h"
#include "LocalDBModel/SyncStore/LocalInitialSyncStore.h"
#include "Runtime/Offload.h"

namespace quorla::app_logic {
namespace {

using WorkspacesRead = local_db::LocalSyncReadResult<std::vector<domain::Workspace>>;

// Everything "list_workspaces" reads, in one trip to the worker thread and one snapshot where the
// store has them: the user's member workspaces with their states and, only when those reads were
// not one snapshot, the workspaces again.
struct WorkspaceListingReads {
    // When this read failed, its error is thrown before `second` is looked at.
    local_db::LocalSyncReadResult<std::vector<local_db::LocalMemberWorkspaceContext>> first;
    std::optional<WorkspacesRead> second;
};

// Erases in place and keeps the order of the workspaces that remain.
void keepMemberWorkspaces(std::vector<domain::Workspace>& workspaces, const domain::UserId& user) {
    std::erase_if(workspaces, [&](const domain::Workspace& workspace) {
        return domain::findMembership(workspace, user) == nullptr;
    });
}

// Runs on the worker thread. The closure fills `reads`, which is dereferenced whatever
// `readInOneSnapshot` answers, so the store has to run the closure before it returns, even when it
// answers false.
WorkspaceListingReads readWorkspaceListingTogether(const local_db::LocalInitialSyncStore& store,
                                                   const domain::UserId& user) {
    std::optional<WorkspaceListingReads> reads;
    if (!store.readInOneSnapshot([&] {
            reads = WorkspaceListingReads{.first = store.readMemberWorkspaceContexts(user),
                                          .second = std::nullopt};
        }) &&
        reads->first) {
        // The second read must come after the first: it shows which memberships still hold once
        // the states have been read. It is skipped after a failed first read, which ends the
        // listing anyway.
        reads->second = store.readWorkspaces(user);
    }
    return std::move(*reads);
}

}  // namespace

// Reads everything in one offloaded step, then checks each workspace's state and builds the items
// from it. Items the second read no longer confirms are removed before paging, so `page` is given
// only the final list.
QCoro::Task<LocalMCPJSON> LocalMCPReadTools::listWorkspaces(LocalMCPToolCall& call,
                                                            LocalMCPReadPage page) {
    // The user id is copied, but the store is captured as a bare pointer. It stays valid because
    // `call` holds the service, which shares ownership of the store, so `call` must outlive the
    // offloaded work.
    auto work = [store = &call.store(), user = call.userID()] {
        return readWorkspaceListingTogether(*store, user);
    };
    WorkspaceListingReads reads = co_await runtime::offload(std::move(work));
    if (!reads.first) {
        throw reads.first.error();
    }
    LocalMCPJSONArray items;
    for (local_db::LocalMemberWorkspaceContext& each : *reads.first) {
        std::optional<local_db::LocalReadyTaskListState> state;
        try {
            // Only the context is moved out; `each.workspace` is still needed for the id below.
            state = call.checkedWorkspaceState(std::move(each.context), each.workspace.id,
                                               std::nullopt);
        } catch (...) {
            // A workspace that cannot be read now is left out; the others are still listed.
            continue;
        }
        // Role, name and kind all come from the checked state, so they agree with each other.
        const domain::Membership* membership =
            domain::findMembership(state->workspace, call.userID());
        if (membership == nullptr) {
            continue;
        }
        items.emplace_back(LocalMCPJSONObject{
            {"id", each.workspace.id.value},
            {"name", state->workspace.name},
            {"kind", std::string(domain::toRawValue(state->workspace.kind))},
            {"role", std::string(domain::toRawValue(membership->role))},
        });
    }
    if (reads.second) {
        if (!*reads.second) {
            throw reads.second->error();
        }
        // Drop what the user left while the states were read.
        keepMemberWorkspaces(**reads.second, call.userID());
        // This only removes. If the items are A, B and C and the second read holds A, C and D,
        // then A and C remain and D is not added. Dereferencing "id" relies on every item having
        // been built above with a text id.
        std::erase_if(items, [&](const LocalMCPJSON& item) {
            return std::ranges::none_of(**reads.second, [&](const domain::Workspace& workspace) {
                return workspace.id.value == *item["id"]->string();
            });
        });
    }
    // The parameter `page` hides the function of the same name, hence the qualified call.
    co_return LocalMCPReadTools::page(call, page, items, "workspaces");
}

// Reads the state once per list, one after the other, because a state carries the tasks of its
// selected list only. The counts may therefore come from different moments. A failed read ends the
// whole call, unlike in `listWorkspaces`, where a workspace is left out. All lists are read before
// paging, so asking for one page costs as many reads as there are lists.
QCoro::Task<LocalMCPJSON> LocalMCPReadTools::listLists(
    LocalMCPToolCall& call, LocalMCPReadPage page, local_db::LocalReadyTaskListState workspace) {
    LocalMCPJSONArray items;
    for (const domain::List& list : ListManagerLogic::orderedLists(workspace.lists)) {
        // The last argument asks for the tasks, which the count below needs.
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
