// The process's attachment cache as the per-account composition finds it: the ports the
// application sets once its cache exists.
#pragma once

#include <memory>

#include "AppLogic/Maintenance/AttachmentCacheEvictionEffectPort.h"
#include "AppLogic/Maintenance/WorkspaceArtifactCleanupPorts.h"

namespace quorla::app_composition {

// Main thread only. Each account opening reads the ports once; a port set later serves only later
// openings. Unset ports leave the factory's own in place.
struct AttachmentCacheComposition {
    std::shared_ptr<app_logic::AttachmentCacheEvictionEffectPort> effects;
    std::shared_ptr<app_logic::WorkspaceAccessArtifactCleanupPort> workspaceArtifacts;

    [[nodiscard]] static AttachmentCacheComposition& shared();
};

}  // namespace quorla::app_composition
