// The sync stores behind the initial sync's awaitable faces: each operation runs the synchronous
// store on the background executor.
#pragma once

#include <utility>

#include <QCoro/QCoroTask>

#include "AppLogic/InitialSync/InitialSyncStoreAPI.h"
#include "AppLogic/LocalRepository/OffloadedRepository.h"

namespace quorla::app_logic {

// `Store` is a copyable value whose const operations carry the names and results of the sync
// store's, such as the sync store repository over its driver.
template <class Store>
class OffloadedLocalInitialSyncStore final
    : public OffloadedRepository<LocalInitialSyncStoreAPI, Store> {
public:
    using OffloadedRepository<LocalInitialSyncStoreAPI, Store>::OffloadedRepository;

    // The pattern for the whole class: the method is a plain function, not a coroutine, and
    // returns the task `offloadCall` makes. `input` ends with this function, so `offloadCall` has
    // to take over the moved value before it returns.
    QCoro::Task<local_db::LocalSyncWriteResult<void>> applyCollectionPage(
        local_db::ApplyLocalCollectionPageInput input) override {
        // The base class depends on `Store`, so `this->` is needed to find `offloadCall` and
        // `template` to read the `<` as the start of template arguments. The store's operation is
        // chosen at compile time by its address, so its name must not be overloaded in `Store`.
        return this->template offloadCall<&Store::applyCollectionPage>(std::move(input));
    }
    // Unlike the other writes here, success carries a value, which the store's result type must
    // match.
    QCoro::Task<local_db::LocalSyncWriteResult<local_db::ApplyLocalUserSnapshotResult>>
    applyUserSnapshot(local_db::ApplyLocalUserSnapshotInput input) override {
        return this->template offloadCall<&Store::applyUserSnapshot>(std::move(input));
    }
    QCoro::Task<local_db::LocalSyncWriteResult<void>> applyWorkspaceSnapshot(
        local_db::ApplyLocalWorkspaceSnapshotInput input) override {
        return this->template offloadCall<&Store::applyWorkspaceSnapshot>(std::move(input));
    }
    QCoro::Task<local_db::LocalSyncWriteResult<void>> resetWorkspaceSync(
        domain::WorkspaceId workspaceId) override {
        return this->template offloadCall<&Store::resetWorkspaceSync>(std::move(workspaceId));
    }
    QCoro::Task<local_db::LocalSyncReadResult<local_db::LocalSyncCollectionProgress>>
    readCollectionProgress(domain::WorkspaceId workspaceId,
                           sync::SyncCollection collection) override {
        return this->template offloadCall<&Store::readCollectionProgress>(std::move(workspaceId),
                                                                          collection);
    }
    // Yields the same record type that `completePendingAttachmentCacheEviction` takes, so a record
    // read here can be handed back unchanged once its eviction is done.
    QCoro::Task<
        local_db::LocalSyncReadResult<std::vector<local_db::LocalAttachmentCacheEvictionRecord>>>
    readPendingAttachmentCacheEvictions(domain::WorkspaceId workspaceId) override {
        return this->template offloadCall<&Store::readPendingAttachmentCacheEvictions>(
            std::move(workspaceId));
    }
    // Takes the whole record rather than an id, so the caller must keep what it read until it
    // reports completion.
    QCoro::Task<local_db::LocalSyncWriteResult<void>> completePendingAttachmentCacheEviction(
        local_db::LocalAttachmentCacheEvictionRecord record) override {
        return this->template offloadCall<&Store::completePendingAttachmentCacheEviction>(
            std::move(record));
    }
    // Needs no workspace, so it can find the ids to pass to `readPendingAttachmentCacheEvictions`
    // one by one.
    QCoro::Task<local_db::LocalSyncReadResult<std::vector<domain::WorkspaceId>>>
    readPendingAttachmentCacheEvictionWorkspaceIds() override {
        return this->template offloadCall<&Store::readPendingAttachmentCacheEvictionWorkspaceIds>();
    }
    // Keyed by user, where the attachment evictions above are keyed by workspace.
    QCoro::Task<
        local_db::LocalSyncReadResult<std::vector<local_db::PendingWorkspaceArtifactCleanupRecord>>>
    readPendingWorkspaceArtifactCleanups(domain::UserId userId) override {
        return this->template offloadCall<&Store::readPendingWorkspaceArtifactCleanups>(
            std::move(userId));
    }
    // Completion is named by the pair of user and workspace, not by a record. The two ids are
    // passed on by position, so the store's operation must take the user first.
    QCoro::Task<local_db::LocalSyncWriteResult<void>> completePendingWorkspaceArtifactCleanup(
        domain::UserId userId, domain::WorkspaceId workspaceId) override {
        return this->template offloadCall<&Store::completePendingWorkspaceArtifactCleanup>(
            std::move(userId), std::move(workspaceId));
    }
};

// `Store` is a copyable value with the user-configuration store's apply operation.
template <class Store>
class OffloadedLocalUserConfigSyncStore final
    : public OffloadedRepository<LocalUserConfigSyncStoreAPI, Store> {
public:
    using OffloadedRepository<LocalUserConfigSyncStoreAPI, Store>::OffloadedRepository;

    // Follows the same rules as the class above: the snapshot is moved into the offloaded call,
    // and a refused write comes back in the awaited result, so callers must inspect it.
    QCoro::Task<local_db::LocalSyncWriteResult<void>> applyUserConfigSnapshot(
        local_db::ApplyLocalUserConfigSnapshotInput input) override {
        return this->template offloadCall<&Store::applyUserConfigSnapshot>(std::move(input));
    }
};

}  // namespace quorla::app_logic
