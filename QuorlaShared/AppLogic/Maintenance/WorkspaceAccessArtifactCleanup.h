// The standard cleanup of a lost workspace: its attachment grant and its attachment-cache
// directory, located through the driver's digests.
#pragma once

#include <memory>

#include "AppLogic/Maintenance/WorkspaceArtifactCleanupPorts.h"

namespace quorla::app_logic {

class WorkspaceAccessArtifactCleanup final : public WorkspaceAccessArtifactCleanupPort {
public:
    explicit WorkspaceAccessArtifactCleanup(std::shared_ptr<WorkspaceArtifactCleanupDriver> driver);

    // Never throws. A failed digest or an invalid namespace reports grant and cache and deletes
    // nothing; otherwise the two deletions run concurrently and each failure is reported, grant
    // before cache.
    QCoro::Task<WorkspaceArtifactCleanupResult> purgeWorkspaceArtifacts(
        domain::UserId userId, domain::WorkspaceId workspaceId) override;

private:
    std::shared_ptr<WorkspaceArtifactCleanupDriver> driver_;
};

}  // namespace quorla::app_logic
