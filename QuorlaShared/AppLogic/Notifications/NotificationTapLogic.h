// Reading a tapped notification's payload and deciding where it leads against the local state.
// Pure; identifiers are compared byte for byte.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "AppLogic/Notifications/NotificationTapDecision.h"
#include "AppLogic/Notifications/NotificationTapDestination.h"
#include "AppLogic/Notifications/NotificationTapLocalState.h"
#include "AppLogic/Notifications/NotificationTapTarget.h"

namespace quorla::app_logic::NotificationTapLogic {

// The target of a payload with "routeVersion" "1": "HOME" at once, else "WORKSPACE", "LIST",
// "TASK" or "COMMENT" with the non-empty identifiers each needs ("workspaceId", "listId",
// "taskId", "commentId"). A task's "eventType" is matched exactly, `unknown` when it matches
// nothing or is absent. None for no payload, another version, another kind or a missing or empty
// identifier.
[[nodiscard]] std::optional<NotificationTapTarget> parse(
    const std::optional<std::map<std::string, std::string>>& data);

// The target in `state`: its workspace, its list (else the workspace's first list), its task
// (moved to the task's own list when that list is known) and its comment when the task lists it.
// Home when the workspace is not local, or has no lists while the target needs one.
[[nodiscard]] NotificationTapDestination resolve(const NotificationTapTarget& target,
                                                 const NotificationTapLocalState& state);

// Navigate when the target's workspace is local (or, for a workspace target, when anything is
// known); wait for it when the user belongs to it but its data is not here yet; navigate home
// when it is unknown among known workspaces; wait without a workspace while nothing is known.
[[nodiscard]] NotificationTapDecision decision(const NotificationTapTarget& target,
                                               const NotificationTapLocalState& state,
                                               const std::vector<std::string>& knownWorkspaceIds);

}  // namespace quorla::app_logic::NotificationTapLogic
