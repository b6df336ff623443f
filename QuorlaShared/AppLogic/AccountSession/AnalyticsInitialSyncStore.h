// The sync store as the initial sync sees it, counting every applied document for the account's
// sync analytics.
#pragma once

#include <memory>

#include "AppLogic/AccountSession/AccountSyncAnalytics.h"
#include "AppLogic/InitialSync/InitialSyncStoreAPI.h"

namespace quorla::app_logic {

// Forwards every operation with its arguments and result unchanged. After a successful apply,
// before handing the result back, records the documents applied: a collection page's document
// count, 1 for a user or workspace snapshot. Failure results pass unrecorded. Main thread only.
class AnalyticsInitialSyncStore final : public LocalInitialSyncStoreAPI {
public:
    AnalyticsInitialSyncStore(std::shared_ptr<LocalInitialSyncStoreAPI> store,
                              std::shared_ptr<AccountSyncAnalytics> metrics);

    QCoro::Task<local_db::LocalSyncWriteResult<void>> applyCollectionPage(
        local_db::ApplyLocalCollectionPageInput input) override;
    QCoro::Task<local_db::LocalSyncWriteResult<local_db::ApplyLocalUserSnapshotResult>>
    applyUserSnapshot(local_db::ApplyLocalUserSnapshotInput input) override;
    QCoro::Task<local_db::LocalSyncWriteResult<void>> applyWorkspaceSnapshot(
        local_db::ApplyLocalWorkspaceSnapshotInput input) override;
    QCoro::Task<local_db::LocalSyncWriteResult<void>> resetWorkspaceSync(
        domain::WorkspaceId workspaceId) override;
    QCoro::Task<local_db::LocalSyncReadResult<local_db::LocalSyncCollectionProgress>>
    readCollectionProgress(domain::WorkspaceId workspaceId,
                           sync::SyncCollection collection) override;
    QCoro::Task<
        local_db::LocalSyncReadResult<std::vector<local_db::LocalAttachmentCacheEvictionRecord>>>
    readPendingAttachmentCacheEvictions(domain::WorkspaceId workspaceId) override;
    QCoro::Task<local_db::LocalSyncWriteResult<void>> completePendingAttachmentCacheEviction(
        local_db::LocalAttachmentCacheEvictionRecord record) override;
    QCoro::Task<local_db::LocalSyncReadResult<std::vector<domain::WorkspaceId>>>
    readPendingAttachmentCacheEvictionWorkspaceIds() override;
    QCoro::Task<
        local_db::LocalSyncReadResult<std::vector<local_db::PendingWorkspaceArtifactCleanupRecord>>>
    readPendingWorkspaceArtifactCleanups(domain::UserId userId) override;
    QCoro::Task<local_db::LocalSyncWriteResult<void>> completePendingWorkspaceArtifactCleanup(
        domain::UserId userId, domain::WorkspaceId workspaceId) override;

private:
    std::shared_ptr<LocalInitialSyncStoreAPI> store_;
    std::shared_ptr<AccountSyncAnalytics> metrics_;
};

}  // namespace quorla::app_logic
