/*
 * Keeps rows in a map by workspace and task id, where holding a task again replaces its earlier
 * rows.
 */
#include "Persistence/Account/TaskChildRowsAhead.h"

namespace quorla::persistence {

void TaskChildRowsAhead::hold(const std::string& workspaceId, const std::string& taskId,
                              StoredTaskChildRows rows) {
    held_.insert_or_assign({workspaceId, taskId}, std::move(rows));
}

std::optional<StoredTaskChildRows> TaskChildRowsAhead::take(const std::string& workspaceId,
                                                            const std::string& taskId) {
    auto held = held_.extract({workspaceId, taskId});
    // Not held differs from held without rows: the latter returns three empty vectors, not
    // nullopt.
    if (!held) {
        return std::nullopt;
    }
    return std::move(held.mapped());
}

void TaskChildRowsAhead::forget(const std::string& workspaceId, const std::string& taskId) {
    held_.erase({workspaceId, taskId});
}

}  // namespace quorla::persistence
