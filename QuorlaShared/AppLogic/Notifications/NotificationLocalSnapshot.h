// The local state and known workspaces that a tap is resolved against, read from the account's
// task-list state.
#pragma once

#include <string>
#include <vector>

#include "AppLogic/Notifications/NotificationTapLocalState.h"
#include "LocalDBModel/Queries/LocalInitialTaskListState.h"

namespace quorla::app_logic {

struct NotificationLocalSnapshot {
    NotificationTapLocalState state;
    // Every workspace the signed-in user belongs to, in stored order, local or not.
    std::vector<std::string> knownWorkspaceIds;

    // Empty unless `local` is ready. Ready: the shown workspace alone, its lists by order key
    // (UTF-16 code units, ties by list identifier bytes) and no tasks; the user's workspaces as
    // known identifiers. Against it a task resolves to its list unless the caller adds the task.
    [[nodiscard]] static NotificationLocalSnapshot fromLocal(
        const local_db::LocalInitialTaskListState& local);

    bool operator==(const NotificationLocalSnapshot&) const = default;
};

}  // namespace quorla::app_logic
