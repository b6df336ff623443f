// A base for fakes of the local store's live reads: every sync write and maintenance read of the
// port fails, so a test that reaches one sees a failure instead of a silent answer.
#pragma once

#include <expected>
#include <vector>

#include "LocalDBModel/SyncStore/LocalInitialSyncStore.h"

namespace quorla::app_logic::testing {

// Stays abstract: the live queries and `readWorkspaces` are left for the derived fake to answer.
// The methods here hold no state and ignore their arguments, so a refusal never depends on the
// data a fake was given.
class SyncRefusingLocalStore : public local_db::LocalInitialSyncStore {
public:
    // The error has to be explicit: a default-constructed void result would mean success, and the
    // caller would take the page as stored.
    local_db::LocalSyncWriteResult<void> applyCollectionPage(
        const local_db::ApplyLocalCollectionPageInput& /*input*/) const override {
        return std::unexpected(local_db::LocalSyncWriteError{});
    }
    // A refusal carries no result value, so the caller must check for the error before using one.
    local_db::LocalSyncWriteResult<local_db::ApplyLocalUserSnapshotResult> applyUserSnapshot(
        const local_db::ApplyLocalUserSnapshotInput& /*input*/) const override {
        return std::unexpected(local_db::LocalSyncWriteError{});
    }
    local_db::LocalSyncWriteResult<void> applyWorkspaceSnapshot(
        const local_db::ApplyLocalWorkspaceSnapshotInput& /*input*/) const override {
        return std::unexpected(local_db::LocalSyncWriteError{});
    }
    local_db::LocalSyncWriteResult<void> completePendingWorkspaceArtifactCleanup(
        const domain::UserId& /*userId*/,
        const domain::WorkspaceId& /*workspaceId*/) const override {
        return std::unexpected(local_db::LocalSyncWriteError{});
    }
    local_db::LocalSyncWriteResult<void> completePendingAttachmentCacheEviction(
        const local_db::LocalAttachmentCacheEvictionRecord& /*record*/) const override {
        return std::unexpected(local_db::LocalSyncWriteError{});
    }
    // An error can't be mistaken for real progress, as a default-constructed progress value could
    // be.
    local_db::LocalSyncReadResult<local_db::LocalSyncCollectionProgress> readCollectionProgress(
        const domain::WorkspaceId& /*workspaceId*/,
        sync::SyncCollection /*collection*/) const override {
        return std::unexpected(local_db::LocalSyncReadError{});
    }
    local_db::LocalSyncReadResult<std::vector<local_db::LocalAttachmentCacheEvictionRecord>>
    readPendingAttachmentCacheEvictions(const domain::WorkspaceId& /*workspaceId*/) const override {
        return std::unexpected(local_db::LocalSyncReadError{});
    }
    // An empty vector would say that no workspace has evictions waiting; the error keeps "nothing
    // to do" apart from "not answered".
    local_db::LocalSyncReadResult<std::vector<domain::WorkspaceId>>
    readPendingAttachmentCacheEvictionWorkspaceIds() const override {
        return std::unexpected(local_db::LocalSyncReadError{});
    }
    local_db::LocalSyncReadResult<std::vector<local_db::PendingWorkspaceArtifactCleanupRecord>>
    readPendingWorkspaceArtifactCleanups(const domain::UserId& /*userId*/) const override {
        return std::unexpected(local_db::LocalSyncReadError{});
    }
    // Refuses the one-time read only. The observed query for pending members is a separate method,
    // which a derived fake overrides itself.
    local_db::LocalSyncReadResult<std::vector<domain::WorkspacePendingMember>>
    readWorkspacePendingMembers(const domain::WorkspaceId& /*workspaceId*/) const override {
        return std::unexpected(local_db::LocalSyncReadError{});
    }
    // The converter is never called, so a test can't use this to exercise a conversion.
    local_db::LocalSyncWriteResult<local_db::LocalProjectionRebuildResult> rebuildProjections(
        const local_db::LocalProjectionRebuildConverter& /*converter*/) const override {
        return std::unexpected(local_db::LocalSyncWriteError{});
    }
    // Nothing is reset: data held by a derived fake stays as it was.
    local_db::LocalSyncWriteResult<void> resetWorkspaceSync(
        const domain::WorkspaceId& /*workspaceId*/) const override {
        return std::unexpected(local_db::LocalSyncWriteError{});
    }
};

}  // namespace quorla::app_logic::testing
