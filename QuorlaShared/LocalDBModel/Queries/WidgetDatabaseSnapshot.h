// What the desktop widget reads of the account database in one piece to draw its timeline.
#pragma once

#include <optional>
#include <vector>

#include "Domain/Core/Identifiers.h"
#include "Domain/List/List.h"
#include "Domain/Task/Task.h"
#include "Domain/Workspace/Workspace.h"

namespace quorla::local_db {

// One workspace the user can open: the workspace with its memberships, all its lists, and its
// open tasks with their subtasks, reminders and assignees.
struct WidgetWorkspaceSnapshot {
    domain::Workspace workspace;
    std::vector<domain::List> lists;
    std::vector<domain::Task> tasks;

    bool operator==(const WidgetWorkspaceSnapshot&) const = default;
};

// The user whose database was read, the personal workspace of the users row, and one snapshot
// per workspace the user can open.
struct WidgetDatabaseSnapshot {
    domain::UserId userID;
    std::optional<domain::WorkspaceId> personalWorkspaceID;
    std::vector<WidgetWorkspaceSnapshot> workspaces;

    bool operator==(const WidgetDatabaseSnapshot&) const = default;
};

}  // namespace quorla::local_db
