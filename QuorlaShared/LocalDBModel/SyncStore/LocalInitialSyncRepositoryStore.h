// The sync store port over the repository, as far as the repository goes so far.
#pragma once

#include <vector>

#include "LocalDBModel/SyncStore/LocalInitialSyncRepository.h"
#include "LocalDBModel/SyncStore/LocalInitialSyncStore.h"

namespace quorla::local_db {

// Forwards the completions and the reads of the store's own state to the repository unchanged.
// Still abstract: the apply, reset and rebuild operations come with issue 38's initial-sync
// writes and the observe operations with issue 39's live local reads.
class LocalInitialSyncRepositoryStore : public LocalInitialSyncStore {
public:
    explicit LocalInitialSyncRepositoryStore(LocalInitialSyncRepository repository);

    LocalSyncWriteResult<void> completePendingWorkspaceArtifactCleanup(
        const domain::UserId& userId, const domain::WorkspaceId& workspaceId) const override;
    LocalSyncWriteResult<void> completePendingAttachmentCacheEviction(
        const LocalAttachmentCacheEvictionRecord& record) const override;
    LocalSyncReadResult<LocalSyncCollectionProgress> readCollectionProgress(
        const domain::WorkspaceId& workspaceId, sync::SyncCollection collection) const override;
    LocalSyncReadResult<std::vector<LocalAttachmentCacheEvictionRecord>>
    readPendingAttachmentCacheEvictions(const domain::WorkspaceId& workspaceId) const override;
    LocalSyncReadResult<std::vector<domain::WorkspaceId>>
    readPendingAttachmentCacheEvictionWorkspaceIds() const override;
    LocalSyncReadResult<std::vector<PendingWorkspaceArtifactCleanupRecord>>
    readPendingWorkspaceArtifactCleanups(const domain::UserId& userId) const override;
    LocalSyncReadResult<std::vector<domain::WorkspacePendingMember>> readWorkspacePendingMembers(
        const domain::WorkspaceId& workspaceId) const override;
    LocalSyncReadResult<std::vector<domain::Workspace>> readWorkspaces(
        const domain::UserId& userId) const override;

private:
    LocalInitialSyncRepository repository_;
};

}  // namespace quorla::local_db
