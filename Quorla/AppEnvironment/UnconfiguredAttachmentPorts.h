// The session factory's attachment ports until the attachment runtime replaces them.
#pragma once

#include "AppLogic/Maintenance/AttachmentCacheEvictionEffectPort.h"
#include "AppLogic/Maintenance/WorkspaceArtifactCleanupPorts.h"

namespace quorla::app {

// Does nothing and answers `storageFailed` at once.
class UnconfiguredAttachmentEffects final : public app_logic::AttachmentCacheEvictionEffectPort {
public:
    QCoro::Task<app_logic::AttachmentCacheEvictionEffectResult> reconcileWorkspace(
        domain::UserId userId, domain::WorkspaceId workspaceId) override;
    QCoro::Task<app_logic::AttachmentCacheEvictionEffectResult> invalidateAttachment(
        domain::UserId userId, domain::WorkspaceId workspaceId,
        domain::AttachmentId attachmentId) override;
};

// Does nothing and answers a cleanup without failed operations.
class UnconfiguredWorkspaceArtifacts final : public app_logic::WorkspaceAccessArtifactCleanupPort {
public:
    QCoro::Task<app_logic::WorkspaceArtifactCleanupResult> purgeWorkspaceArtifacts(
        domain::UserId userId, domain::WorkspaceId workspaceId) override;
};

}  // namespace quorla::app
