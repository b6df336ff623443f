// What to do with a tap's target: navigate now, or wait for its workspace.
#pragma once

#include <optional>
#include <string>
#include <variant>

#include "AppLogic/Notifications/NotificationTapDestination.h"

namespace quorla::app_logic {

struct NotificationTapDecision {
    // The workspace to wait for; none when nothing local is known yet.
    struct Pending {
        std::optional<std::string> workspaceId;
        bool operator==(const Pending&) const = default;
    };
    struct Navigate {
        NotificationTapDestination destination;
        bool operator==(const Navigate&) const = default;
    };

    std::variant<Pending, Navigate> value;

    [[nodiscard]] static NotificationTapDecision pending(std::optional<std::string> workspaceId) {
        return {Pending{std::move(workspaceId)}};
    }
    [[nodiscard]] static NotificationTapDecision navigate(NotificationTapDestination destination) {
        return {Navigate{std::move(destination)}};
    }

    bool operator==(const NotificationTapDecision&) const = default;
};

}  // namespace quorla::app_logic
