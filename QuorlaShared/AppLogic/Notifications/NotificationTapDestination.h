// Where a tapped notification leads, and the route that shows it.
#pragma once

#include <optional>
#include <string>
#include <variant>

#include "AppLogic/Navigation/Route.h"

namespace quorla::app_logic {

struct NotificationTapDestination {
    struct Workspace {
        std::string workspaceId;
        bool operator==(const Workspace&) const = default;
    };
    struct List {
        std::string workspaceId;
        std::string listId;
        bool operator==(const List&) const = default;
    };
    struct Task {
        std::string workspaceId;
        std::string listId;
        std::string taskId;
        std::optional<std::string> commentId{};
        bool operator==(const Task&) const = default;
    };
    struct Home {
        bool operator==(const Home&) const = default;
    };

    std::variant<Workspace, List, Task, Home> value;

    // A workspace opens at its first list, home is the first list of no particular workspace, a
    // task opens its detail.
    [[nodiscard]] Route route() const;
    // As route(), except that a workspace keeps the Today selection when it is the current one.
    [[nodiscard]] Route route(const TaskListRoute::Selection& currentSelection) const;

    bool operator==(const NotificationTapDestination&) const = default;
};

}  // namespace quorla::app_logic
