// The attachment cache's side of the eviction, workspace clean-up and usage ports: each change to
// a scope runs between the application's preparation of that scope and its refresh afterwards.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include <QCoro/QCoroTask>

#include "AppLogic/Attachments/AttachmentCacheScope.h"
#include "AppLogic/Attachments/AttachmentCacheStore.h"
#include "AppLogic/Attachments/AttachmentCacheUsageRefreshing.h"
#include "AppLogic/Maintenance/AttachmentCacheEvictionEffectPort.h"
#include "AppLogic/Maintenance/WorkspaceArtifactCleanupPorts.h"

namespace quorla::app_composition {

// Holds no state between calls; share it through its shared_ptr. Nothing here throws: a cache
// failure becomes the result, after the refresh has run.
class TaskAttachmentCacheEffects final : public app_logic::AttachmentCacheEvictionEffectPort,
                                         public app_logic::WorkspaceAccessArtifactCleanupPort,
                                         public app_logic::AttachmentCacheUsageRefreshing {
public:
    // Runs before any change to a scope, so no viewer or download of the scope still holds or
    // writes its files; never throws.
    using Prepare = std::function<QCoro::Task<void>(app_logic::AttachmentCacheScope)>;
    // Deletes the secure-store item of the key; throws when it cannot.
    using DeleteGrant = std::function<QCoro::Task<void>(std::string key)>;
    // Runs after every attempt on a scope, whatever happened; never throws.
    using DidAttempt = std::function<QCoro::Task<void>(app_logic::AttachmentCacheScope)>;

    TaskAttachmentCacheEffects(std::shared_ptr<app_logic::AttachmentCacheStore> cache,
                               Prepare prepare, DeleteGrant deleteGrant, DidAttempt didAttempt);

    // prepare, the cache's invalidation of the attachment, didAttempt; the cache's failure as its
    // eviction reason.
    QCoro::Task<app_logic::AttachmentCacheEvictionEffectResult> invalidateAttachment(
        domain::UserId userId, domain::WorkspaceId workspaceId,
        domain::AttachmentId attachmentId) override;
    // The same around a purge of the whole scope: later opens download again.
    QCoro::Task<app_logic::AttachmentCacheEvictionEffectResult> reconcileWorkspace(
        domain::UserId userId, domain::WorkspaceId workspaceId) override;
    // prepare, the purge (`cache` when it fails), the deletion of the workspace's grant item
    // (`grant` when it throws or the scope names no location, nothing then deleted), didAttempt;
    // every step runs.
    QCoro::Task<app_logic::WorkspaceArtifactCleanupResult> purgeWorkspaceArtifacts(
        domain::UserId userId, domain::WorkspaceId workspaceId) override;
    // Only didAttempt.
    QCoro::Task<void> refreshUsage(app_logic::AttachmentCacheScope scope) override;

private:
    std::shared_ptr<app_logic::AttachmentCacheStore> cache_;
    Prepare prepare_;
    DeleteGrant deleteGrant_;
    DidAttempt didAttempt_;
};

}  // namespace quorla::app_composition
