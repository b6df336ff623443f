/*
 * Turns a destination into the Route that shows it by visiting its variant. Both route() overloads
 * end in the same helper and differ only in the selection they hand it, which the workspace case
 * alone reads. List, task and home therefore give the same route whatever the user is looking at.
 */
#include "AppLogic/Notifications/NotificationTapDestination.h"

#include <type_traits>

namespace quorla::app_logic {
namespace {

Route destinationRoute(const NotificationTapDestination& destination,
                       const TaskListRoute::Selection& workspaceSelection) {
    return std::visit(
        [&workspaceSelection](const auto& target) -> Route {
            using Case = std::decay_t<decltype(target)>;
            if constexpr (std::is_same_v<Case, NotificationTapDestination::Workspace>) {
                return TaskListRoute{.selection = workspaceSelection,
                                     .workspaceId = target.workspaceId};
            } else if constexpr (std::is_same_v<Case, NotificationTapDestination::List>) {
                return TaskListRoute{.selection = TaskListRoute::List{target.listId},
                                     .workspaceId = target.workspaceId};
            } else if constexpr (std::is_same_v<Case, NotificationTapDestination::Task>) {
                return TaskRoute{.taskId = target.taskId,
                                 .listId = target.listId,
                                 .workspaceId = target.workspaceId,
                                 .commentId = target.commentId};
            } else {
                // Home is the one case left and sets no workspaceId. A case added to the variant
                // later would also land here, without a compile error.
                return TaskListRoute{.selection = TaskListRoute::FirstList{}};
            }
        },
        destination.value);
}

}  // namespace

Route NotificationTapDestination::route() const {
    return destinationRoute(*this, TaskListRoute::FirstList{});
}

Route NotificationTapDestination::route(const TaskListRoute::Selection& currentSelection) const {
    // With Today open, a tap on workspace w2 gives w2 with Today; with a particular list open it
    // gives w2 with its first list.
    if (std::holds_alternative<TaskListRoute::Today>(currentSelection)) {
        return destinationRoute(*this, TaskListRoute::Today{});
    }
    return route();
}

}  // namespace quorla::app_logic
