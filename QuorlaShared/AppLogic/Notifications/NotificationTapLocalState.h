// What the device holds locally, as the tap routing resolves targets against it.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace quorla::app_logic {

struct NotificationTapTask {
    std::string id;
    std::string listId;
    std::vector<std::string> commentIds;

    bool operator==(const NotificationTapTask&) const = default;
};

struct NotificationTapWorkspace {
    std::string id;
    // In list order: the first is the workspace's first list.
    std::vector<std::string> lists;
    std::vector<NotificationTapTask> tasks;

    bool operator==(const NotificationTapWorkspace&) const = default;
};

struct NotificationTapLocalState {
    // Carried for the caller; the resolution does not read it.
    std::optional<std::string> currentWorkspaceId;
    std::vector<NotificationTapWorkspace> workspaces;

    bool operator==(const NotificationTapLocalState&) const = default;
};

}  // namespace quorla::app_logic
