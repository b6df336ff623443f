#include "AppLogic/Notifications/NotificationTapTarget.h"

namespace quorla::app_logic {

std::optional<std::string> NotificationTapTarget::workspaceId() const {
    return std::visit(
        [](const auto& target) -> std::optional<std::string> {
            if constexpr (requires { target.workspaceId; }) {
                return target.workspaceId;
            } else {
                return std::nullopt;
            }
        },
        value);
}

std::optional<std::string> NotificationTapTarget::listId() const {
    return std::visit(
        [](const auto& target) -> std::optional<std::string> {
            if constexpr (requires { target.listId; }) {
                return target.listId;
            } else {
                return std::nullopt;
            }
        },
        value);
}

std::optional<std::string> NotificationTapTarget::taskId() const {
    return std::visit(
        [](const auto& target) -> std::optional<std::string> {
            if constexpr (requires { target.taskId; }) {
                return target.taskId;
            } else {
                return std::nullopt;
            }
        },
        value);
}

}  // namespace quorla::app_logic
