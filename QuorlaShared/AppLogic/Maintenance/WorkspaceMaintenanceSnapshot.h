// What the sync hands its maintenance workers after applying a workspace document.
#pragma once

#include "Domain/Task/CompletedTaskExpirationInput.h"
#include "Domain/Workspace/Workspace.h"

namespace quorla::app_logic {

// The workspace and how long it keeps completed tasks.
struct WorkspaceMaintenanceSnapshot {
    domain::Workspace workspace;
    domain::RetentionDaysLimit completedTaskRetentionDays;

    bool operator==(const WorkspaceMaintenanceSnapshot&) const = default;
};

}  // namespace quorla::app_logic
