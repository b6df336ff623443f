// One workspace as the server last reported it for the signed-in user: the workspace, the bytes
// its attachments occupy and its resolved limits.
#pragma once

#include <cstdint>

#include "Domain/Workspace/Workspace.h"
#include "Domain/Workspace/WorkspaceLimits.h"

namespace quorla::app_logic {

struct WorkspaceEntitlementSnapshot {
    domain::Workspace workspace;
    std::int64_t attachmentBytesUsed = 0;
    domain::WorkspaceLimits limits;

    bool operator==(const WorkspaceEntitlementSnapshot&) const = default;
};

}  // namespace quorla::app_logic
