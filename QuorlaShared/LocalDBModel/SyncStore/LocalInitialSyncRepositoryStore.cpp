/*
 * Answers part of the store port by passing each call straight to one held repository value, whose
 * result, success or error, goes back as it came. Nothing is cached, locked or caught here, so
 * each read reaches the repository afresh and failures keep the codes it chose. The port's other
 * pure operations are left to a derived class.
 */
#include "LocalDBModel/SyncStore/LocalInitialSyncRepositoryStore.h"

#include <utility>

namespace quorla::local_db {

// Moving the parameter spares a second copy of the driver's shared pointer; a repository copy the
// caller kept still works on the same driver.
LocalInitialSyncRepositoryStore::LocalInitialSyncRepositoryStore(
    LocalInitialSyncRepository repository)
    : repository_(std::move(repository)) {}

LocalSyncWriteResult<void> LocalInitialSyncRepositoryStore::completePendingWorkspaceArtifactCleanup(
    const domain::UserId& userId, const domain::WorkspaceId& workspaceId) const {
    return repository_.completePendingWorkspaceArtifactCleanup(userId, workspaceId);
}

LocalSyncWriteResult<void> LocalInitialSyncRepositoryStore::completePendingAttachmentCacheEviction(
    const LocalAttachmentCacheEvictionRecord& record) const {
    return repository_.completePendingAttachmentCacheEviction(record);
}

LocalSyncReadResult<LocalSyncCollectionProgress>
LocalInitialSyncRepositoryStore::readCollectionProgress(const domain::WorkspaceId& workspaceId,
                                                        sync::SyncCollection collection) const {
    return repository_.readCollectionProgress(workspaceId, collection);
}

LocalSyncReadResult<std::vector<LocalAttachmentCacheEvictionRecord>>
LocalInitialSyncRepositoryStore::readPendingAttachmentCacheEvictions(
    const domain::WorkspaceId& workspaceId) const {
    return repository_.readPendingAttachmentCacheEvictions(workspaceId);
}

LocalSyncReadResult<std::vector<domain::WorkspaceId>>
LocalInitialSyncRepositoryStore::readPendingAttachmentCacheEvictionWorkspaceIds() const {
    return repository_.readPendingAttachmentCacheEvictionWorkspaceIds();
}

LocalSyncReadResult<std::vector<PendingWorkspaceArtifactCleanupRecord>>
LocalInitialSyncRepositoryStore::readPendingWorkspaceArtifactCleanups(
    const domain::UserId& userId) const {
    return repository_.readPendingWorkspaceArtifactCleanups(userId);
}

LocalSyncReadResult<std::vector<domain::WorkspacePendingMember>>
LocalInitialSyncRepositoryStore::readWorkspacePendingMembers(
    const domain::WorkspaceId& workspaceId) const {
    return repository_.readWorkspacePendingMembers(workspaceId);
}

// The inherited `readMemberWorkspaceContexts` reaches this through the virtual call, then filters
// and sorts the result itself, so the user's order matters only to direct callers.
LocalSyncReadResult<std::vector<domain::Workspace>> LocalInitialSyncRepositoryStore::readWorkspaces(
    const domain::UserId& userId) const {
    return repository_.readWorkspaces(userId);
}

}  // namespace quorla::local_db
