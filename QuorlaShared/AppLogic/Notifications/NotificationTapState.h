// The tap routing's memory: the last tap handled and the target waiting for its workspace.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "AppLogic/Notifications/NotificationAnalyticsEvent.h"
#include "AppLogic/Notifications/NotificationTapDecision.h"
#include "AppLogic/Notifications/NotificationTapLocalState.h"
#include "AppLogic/Notifications/NotificationTapResponse.h"
#include "AppLogic/Notifications/NotificationTapTarget.h"

namespace quorla::app_logic {

// What one tap or retry asks of the caller: where to go (none: nothing to do) and what to report.
struct NotificationTapTransition {
    std::optional<NotificationTapDecision> decision{};
    std::optional<NotificationAnalyticsEvent> analyticsEvent{};

    bool operator==(const NotificationTapTransition&) const = default;
};

// A value; only handle() and retry() change it.
struct NotificationTapState {
    std::optional<std::string> lastResponseIdentifier;
    std::optional<NotificationTapTarget> pendingTarget;

    // Ignores a response whose identifier equals the last one handled (no decision, no event,
    // nothing changed). Otherwise remembers it and decides: a payload without a target goes home
    // and reports opened/failed; a target navigates or becomes the pending target (replacing an
    // earlier one) and reports opened/succeeded.
    NotificationTapTransition handle(const NotificationTapResponse& response,
                                     const NotificationTapLocalState& state,
                                     const std::vector<std::string>& knownWorkspaceIds);

    // Decides the pending target again, without an event; navigating clears it. Nothing without a
    // pending target.
    NotificationTapTransition retry(const NotificationTapLocalState& state,
                                    const std::vector<std::string>& knownWorkspaceIds);

    bool operator==(const NotificationTapState&) const = default;
};

}  // namespace quorla::app_logic
