// The workspaces whose comment rows one write transaction changed.
#pragma once

#include <unordered_set>

#include "Domain/Core/Identifiers.h"

namespace quorla::persistence {

// Filled by the statements of one write transaction, read by the driver after its commit to tell
// the comment-count subscribers of those workspaces. Each workspace is held once.
struct SqlTaskCommentCountChanges {
    std::unordered_set<domain::WorkspaceId> workspaceIds;
};

}  // namespace quorla::persistence
