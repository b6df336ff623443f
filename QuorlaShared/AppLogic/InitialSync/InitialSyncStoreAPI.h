// The awaitable faces of the local stores the initial account sync writes to: the sync store's
// operations it uses, and the user-configuration store.
#pragma once

#include <vector>

#include <QCoro/QCoroTask>

#include "Domain/Core/Identifiers.h"
#include "LocalDBModel/SyncStore/Ledgers/LocalSyncCursorRecords.h"
#include "LocalDBModel/SyncStore/Ledgers/LocalSyncMaintenanceRecords.h"
#include "LocalDBModel/SyncStore/LocalSyncErrors.h"
#include "LocalDBModel/SyncStore/UserConfig/LocalUserConfigSnapshotInput.h"
#include "LocalDBModel/SyncStore/Writes/ApplyInputs.h"
#include "SyncContract/Cursor/SyncCursor.h"

namespace quorla::app_logic {

// The part of `local_db::LocalInitialSyncStore` the sync and its eviction drain call, each
// requirement with the same contract as the store's operation of that name. Answers a result and
// never throws.
class LocalInitialSyncStoreAPI {
public:
    virtual ~LocalInitialSyncStoreAPI() = default;

    virtual QCoro::Task<local_db::LocalSyncWriteResult<void>> applyCollectionPage(
        local_db::ApplyLocalCollectionPageInput input) = 0;
    virtual QCoro::Task<local_db::LocalSyncWriteResult<local_db::ApplyLocalUserSnapshotResult>>
    applyUserSnapshot(local_db::ApplyLocalUserSnapshotInput input) = 0;
    virtual QCoro::Task<local_db::LocalSyncWriteResult<void>> applyWorkspaceSnapshot(
        local_db::ApplyLocalWorkspaceSnapshotInput input) = 0;
    virtual QCoro::Task<local_db::LocalSyncWriteResult<void>> resetWorkspaceSync(
        domain::WorkspaceId workspaceId) = 0;
    virtual QCoro::Task<local_db::LocalSyncReadResult<local_db::LocalSyncCollectionProgress>>
    readCollectionProgress(domain::WorkspaceId workspaceId, sync::SyncCollection collection) = 0;
    virtual QCoro::Task<
        local_db::LocalSyncReadResult<std::vector<local_db::LocalAttachmentCacheEvictionRecord>>>
    readPendingAttachmentCacheEvictions(domain::WorkspaceId workspaceId) = 0;
    virtual QCoro::Task<local_db::LocalSyncWriteResult<void>>
    completePendingAttachmentCacheEviction(local_db::LocalAttachmentCacheEvictionRecord record) = 0;
    virtual QCoro::Task<local_db::LocalSyncReadResult<std::vector<domain::WorkspaceId>>>
    readPendingAttachmentCacheEvictionWorkspaceIds() = 0;
    virtual QCoro::Task<
        local_db::LocalSyncReadResult<std::vector<local_db::PendingWorkspaceArtifactCleanupRecord>>>
    readPendingWorkspaceArtifactCleanups(domain::UserId userId) = 0;
    virtual QCoro::Task<local_db::LocalSyncWriteResult<void>>
    completePendingWorkspaceArtifactCleanup(domain::UserId userId,
                                            domain::WorkspaceId workspaceId) = 0;
};

// Where the sync writes the user's configuration document: stores it, or its absence, in one
// transaction. Never throws.
class LocalUserConfigSyncStoreAPI {
public:
    virtual ~LocalUserConfigSyncStoreAPI() = default;

    virtual QCoro::Task<local_db::LocalSyncWriteResult<void>> applyUserConfigSnapshot(
        local_db::ApplyLocalUserConfigSnapshotInput input) = 0;
};

}  // namespace quorla::app_logic
