// A workspace's artifact cleanup that also removes the user's background image of it.
#pragma once

#include <memory>

#include "AppLogic/Maintenance/WorkspaceArtifactCleanupPorts.h"

namespace quorla::app_composition {

class WorkspaceBackgroundImageStore;

// The image is removed whatever the wrapped cleanup did; a failed removal is reported as the
// result's `backgroundImage` operation, and the wrapped cleanup's error wins over it.
class WorkspaceBackgroundArtifactCleanup final
    : public app_logic::WorkspaceAccessArtifactCleanupPort {
public:
    WorkspaceBackgroundArtifactCleanup(
        std::shared_ptr<app_logic::WorkspaceAccessArtifactCleanupPort> base,
        std::shared_ptr<WorkspaceBackgroundImageStore> images);

    QCoro::Task<app_logic::WorkspaceArtifactCleanupResult> purgeWorkspaceArtifacts(
        domain::UserId userId, domain::WorkspaceId workspaceId) override;

private:
    std::shared_ptr<app_logic::WorkspaceAccessArtifactCleanupPort> base_;
    std::shared_ptr<WorkspaceBackgroundImageStore> images_;
};

}  // namespace quorla::app_composition
