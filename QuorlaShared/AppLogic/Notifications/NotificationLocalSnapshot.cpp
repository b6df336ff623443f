/*
 * Reduces the account's task-list state to the identifiers a notification tap is resolved against,
 * sorting the lists on the way.
 */
#include "AppLogic/Notifications/NotificationLocalSnapshot.h"

#include <algorithm>

#include "Domain/Text/UnicodeText.h"

namespace quorla::app_logic {

NotificationLocalSnapshot NotificationLocalSnapshot::fromLocal(
    const local_db::LocalInitialTaskListState& local) {
    const auto* ready = std::get_if<local_db::LocalReadyTaskListState>(&local.value);
    if (ready == nullptr) {
        return {};
    }
    // Sorts a copy, as the caller's state is const.
    auto lists = ready->lists;
    std::ranges::sort(lists, [](const domain::List& a, const domain::List& b) {
        // Neither key preceding the other means they are equal, and the identifier then decides,
        // so tied lists do not depend on their stored order.
        if (domain::utf16CodeUnitsPrecede(a.orderKey.value, b.orderKey.value)) {
            return true;
        }
        if (domain::utf16CodeUnitsPrecede(b.orderKey.value, a.orderKey.value)) {
            return false;
        }
        return a.id.value < b.id.value;
    });
    NotificationTapWorkspace workspace{.id = ready->workspace.id.value, .lists = {}, .tasks = {}};
    for (const auto& list : lists) {
        workspace.lists.push_back(list.id.value);
    }
    // The identifier is copied before the workspace is moved from, as braced initialisers run in
    // written order.
    NotificationLocalSnapshot snapshot{
        .state = {.currentWorkspaceId = workspace.id, .workspaces = {std::move(workspace)}},
        .knownWorkspaceIds = {},
    };
    for (const auto& workspaceId : ready->user.workspaceIds) {
        snapshot.knownWorkspaceIds.push_back(workspaceId.value);
    }
    return snapshot;
}

}  // namespace quorla::app_logic
