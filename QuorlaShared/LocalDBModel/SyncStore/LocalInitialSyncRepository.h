// The one place where downloaded server documents enter an account's database, and where the
// initial sync reads back what it stored. Holds no SQL and no state: a value over its driver.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Domain/Workspace/Workspace.h"
#include "Domain/Workspace/WorkspacePendingMember.h"
#include "LocalDBModel/SyncStore/ApplyInputs.h"
#include "LocalDBModel/SyncStore/LocalInitialSyncDriver.h"
#include "LocalDBModel/SyncStore/LocalInitialSyncStore.h"
#include "LocalDBModel/SyncStore/LocalSyncErrors.h"
#include "LocalDBModel/SyncStore/ProjectionRebuildPage.h"

namespace quorla::local_db {

// Whether the store takes the page: every document's case is the page's collection, its raw form
// names the page's workspace and the document's kind, and an active conversion's entity belongs
// to the page's workspace. Checked before any transaction; an empty page is accepted.
[[nodiscard]] bool acceptsCollectionPage(const ApplyLocalCollectionPageInput& page);

// Every operation is a synchronous body that answers with a result and never throws: whatever
// goes wrong underneath becomes the write or read error's fixed code, the cause dropped. A write
// runs in one driver transaction, so a failure leaves nothing of it behind. Copies share the
// driver.
struct LocalInitialSyncRepository {
    std::shared_ptr<LocalInitialSyncDriver> driver;

    // Completing a clean-up that is not pending succeeds.
    [[nodiscard]] LocalSyncWriteResult<void> completePendingWorkspaceArtifactCleanup(
        const domain::UserId& userId, const domain::WorkspaceId& workspaceId) const;
    // Fails when the record's generation now holds a different eviction; an eviction already
    // gone succeeds.
    [[nodiscard]] LocalSyncWriteResult<void> completePendingAttachmentCacheEviction(
        const LocalAttachmentCacheEvictionRecord& record) const;

    // The driver's reads, unchanged.
    [[nodiscard]] LocalSyncReadResult<LocalSyncCollectionProgress> readCollectionProgress(
        const domain::WorkspaceId& workspaceId, sync::SyncCollection collection) const;
    [[nodiscard]] LocalSyncReadResult<std::vector<LocalAttachmentCacheEvictionRecord>>
    readPendingAttachmentCacheEvictions(const domain::WorkspaceId& workspaceId) const;
    [[nodiscard]] LocalSyncReadResult<std::vector<domain::WorkspaceId>>
    readPendingAttachmentCacheEvictionWorkspaceIds() const;
    [[nodiscard]] LocalSyncReadResult<std::vector<PendingWorkspaceArtifactCleanupRecord>>
    readPendingWorkspaceArtifactCleanups(const domain::UserId& userId) const;

    // The pending members of the stored workspace document; none when it is missing, a tombstone
    // or undecodable. An id that makes no document path fails.
    [[nodiscard]] LocalSyncReadResult<std::vector<domain::WorkspacePendingMember>>
    readWorkspacePendingMembers(const domain::WorkspaceId& workspaceId) const;
    // The user's workspaces in the user's order, rebuilt from their rows. A missing user or
    // workspace row, or rows the converter refuses, fail.
    [[nodiscard]] LocalSyncReadResult<std::vector<domain::Workspace>> readWorkspaces(
        const domain::UserId& userId) const;

    // Downloaded documents. A page the store does not take (`acceptsCollectionPage`) fails before
    // any transaction; otherwise each document is stored in order, then the cursor is merged and,
    // when asked, the reread mark cleared, all in one transaction.
    [[nodiscard]] LocalSyncWriteResult<void> applyCollectionPage(
        const ApplyLocalCollectionPageInput& input) const;
    // Stores the user document; the workspaces the user no longer reaches lose every local row and
    // get a pending artifact clean-up, and those reached again lose theirs.
    [[nodiscard]] LocalSyncWriteResult<ApplyLocalUserSnapshotResult> applyUserSnapshot(
        const ApplyLocalUserSnapshotInput& input) const;
    // Stores a workspace document with the attachment-cache evictions its ledger announces; a
    // ledger that skips a generation fails the whole snapshot.
    [[nodiscard]] LocalSyncWriteResult<void> applyWorkspaceSnapshot(
        const ApplyLocalWorkspaceSnapshotInput& input) const;
    // Drops the workspace's three collection cursors and their rows, keeping the lists created on
    // this device that are still waiting in the list outbox.
    [[nodiscard]] LocalSyncWriteResult<void> resetWorkspaceSync(
        const domain::WorkspaceId& workspaceId) const;
    // One rebuild step: reads up to a page of stored documents after `afterPath` (from the first
    // without one), outside any transaction, and rebuilds them in one transaction. The awaitable
    // store runs one step per hop, so other work runs between pages.
    [[nodiscard]] LocalSyncWriteResult<LocalProjectionRebuildPage> rebuildProjectionPage(
        const LocalProjectionRebuildConverter& converter,
        const std::optional<std::string>& afterPath) const;
    // Every rebuild step in turn until a page is not full; pages committed before a failure stay.
    [[nodiscard]] LocalSyncWriteResult<LocalProjectionRebuildResult> rebuildProjections(
        const LocalProjectionRebuildConverter& converter) const;
};

}  // namespace quorla::local_db
