/*
 * Builds the default member-workspace answer from the store's own virtual operations: one
 * workspace read, then one task-list query for each workspace kept. These are separate reads, so a
 * commit may fall between them.
 */
#include "LocalDBModel/SyncStore/LocalInitialSyncStore.h"

#include <algorithm>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "LocalDBModel/Queries/LocalMemberWorkspaceContext.h"

namespace quorla::local_db {

LocalSyncReadResult<std::vector<LocalMemberWorkspaceContext>>
LocalInitialSyncStore::readMemberWorkspaceContexts(const domain::UserId& userId) const {
    auto workspaces = readWorkspaces(userId);
    if (!workspaces) {
        return std::unexpected(workspaces.error());
    }
    std::erase_if(*workspaces, [&](const domain::Workspace& workspace) {
        return domain::findMembership(workspace, userId) == nullptr;
    });
    // UTF-8 byte order is the order of Unicode scalars.
    std::ranges::sort(*workspaces, {},
                      [](const domain::Workspace& workspace) -> const std::string& {
                          // So "Z" (0x5A) sorts before "a" (0x61).
                          return workspace.id.value;
                      });
    std::vector<LocalMemberWorkspaceContext> contexts;
    contexts.reserve(workspaces->size());
    for (domain::Workspace& workspace : *workspaces) {
        // Must run before the move below, which may empty `workspace.id`. The result is stored
        // unchecked, so the loop goes on whatever it holds.
        auto context = observeTaskListContext(userId, std::nullopt, workspace.id).reader();
        contexts.push_back({.workspace = std::move(workspace), .context = std::move(context)});
    }
    return contexts;
}

}  // namespace quorla::local_db
