/*
 * Reads one identifier from whichever case the target holds, with none where that case lacks the
 * field. Each accessor hands identifierOf() a lambda naming its field, and the check for the field
 * happens at compile time.
 */
#include "AppLogic/Notifications/NotificationTapTarget.h"

namespace quorla::app_logic {
namespace {

// The identifier `field` reads from the current case; none for a case without that field.
std::optional<std::string> identifierOf(const NotificationTapTarget& target, const auto& field) {
    return std::visit(
        [&field](const auto& current) -> std::optional<std::string> {
            if constexpr (requires { field(current); }) {
                return field(current);
            } else {
                return std::nullopt;
            }
        },
        target.value);
}

}  // namespace

std::optional<std::string> NotificationTapTarget::workspaceId() const {
    // The written-out return type makes the lambda uncallable for a case without the member, which
    // the requires test detects. With a deduced type the error would sit in the body and stop
    // compilation. The other accessors rely on the same.
    return identifierOf(*this, [](const auto& target) -> decltype(target.workspaceId) {
        return target.workspaceId;
    });
}

std::optional<std::string> NotificationTapTarget::listId() const {
    return identifierOf(
        *this, [](const auto& target) -> decltype(target.listId) { return target.listId; });
}

std::optional<std::string> NotificationTapTarget::taskId() const {
    return identifierOf(
        *this, [](const auto& target) -> decltype(target.taskId) { return target.taskId; });
}

}  // namespace quorla::app_logic
