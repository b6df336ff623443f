// The one place where downloaded server documents enter an account's database, and where the
// initial sync reads back what it stored. Holds no SQL and no state: a value over its driver.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "Domain/Task/Task.h"
#include "Domain/Task/TaskComments.h"
#include "Domain/Workspace/Workspace.h"
#include "Domain/Workspace/WorkspacePendingMember.h"
#include "LocalDBModel/Queries/LocalInitialTaskListState.h"
#include "LocalDBModel/Queries/LocalMemberWorkspaceContext.h"
#include "LocalDBModel/Queries/LocalWorkspaceAttachmentCollection.h"
#include "LocalDBModel/Repository/LocalRepositoryReadError.h"
#include "LocalDBModel/SyncStore/LocalInitialSyncDriver.h"
#include "LocalDBModel/SyncStore/LocalInitialSyncStore.h"
#include "LocalDBModel/SyncStore/LocalSyncErrors.h"
#include "LocalDBModel/SyncStore/Reads/PreviousCompletedTaskCursor.h"
#include "LocalDBModel/SyncStore/Reads/ReactiveQuery.h"
#include "LocalDBModel/SyncStore/Writes/ApplyInputs.h"
#include "LocalDBModel/SyncStore/Writes/ProjectionRebuildPage.h"

namespace quorla::local_db {

// Reads, in the transaction given, at most `kProjectionRebuildPageSize` stored documents by path
// in byte order.
using LocalRawDocumentPageRead =
    std::function<std::vector<LocalRawDocumentReadResult>(LocalInitialSyncTransaction&)>;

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
    // workspace row (a row that does not read is missing) fails; a user the converter refuses
    // fails, a workspace it refuses is reported and left out.
    [[nodiscard]] LocalSyncReadResult<std::vector<domain::Workspace>> readWorkspaces(
        const domain::UserId& userId) const;
    // As the store's `readMemberWorkspaceContexts`, reading the user and each workspace's rows
    // once for the workspaces and their contexts: in one snapshot, the same values as those reads
    // one after another.
    [[nodiscard]] LocalSyncReadResult<std::vector<LocalMemberWorkspaceContext>>
    readMemberWorkspaceContexts(const domain::UserId& userId) const;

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
    // without one) and rebuilds them, in one transaction. The awaitable store runs one step per
    // hop, so other work runs between pages.
    [[nodiscard]] LocalSyncWriteResult<LocalProjectionRebuildPage> rebuildProjectionPage(
        const LocalProjectionRebuildConverter& converter,
        const std::optional<std::string>& afterPath) const;
    // A step over the page `readPage` reads in the step's transaction instead, such as a
    // driver's own choice of the documents after `afterPath`.
    [[nodiscard]] LocalSyncWriteResult<LocalProjectionRebuildPage> rebuildProjectionPage(
        const LocalProjectionRebuildConverter& converter,
        const std::optional<std::string>& afterPath,
        const LocalRawDocumentPageRead& readPage) const;
    // Every rebuild step in turn until a page is not full; pages committed before a failure stay.
    [[nodiscard]] LocalSyncWriteResult<LocalProjectionRebuildResult> rebuildProjections(
        const LocalProjectionRebuildConverter& converter) const;
    // The live reads. Building a query reads nothing and the query keeps a copy of the
    // repository. Every read recomputes its value through separate driver reads, not one read
    // transaction: a commit in between may show in part, and its change callback brings the next
    // read. Whatever goes wrong answers `queryFailed` (`LocalSyncReadError` for the pending
    // members and the workspaces). Callbacks are the driver's `subscribe`, except for the comment
    // counts.
    template <class Value>
    using LocalQuery = ReactiveQuery<Value, LocalRepositoryReadError>;
    template <class Value>
    using LocalSyncQuery = ReactiveQuery<Value, LocalSyncReadError>;

    // `noAccount` without a users row, `noWorkspaces` for a user without workspaces, `loading`
    // while the chosen workspace has no row or its lists or tasks are not synced yet, else
    // `ready`. The workspace is the requested one when it is the user's, else the personal one,
    // else the user's first; the list the requested one when the workspace has it, else the first
    // by order key. A synced workspace without lists fails.
    [[nodiscard]] LocalQuery<LocalInitialTaskListState> observeInitialTaskList(
        const domain::UserId& userId, const std::optional<domain::ListId>& listId,
        const std::optional<domain::WorkspaceId>& workspaceId) const;
    // As `observeInitialTaskList`, with empty tasks and comments and without reading them.
    [[nodiscard]] LocalQuery<LocalInitialTaskListState> observeTaskListContext(
        const domain::UserId& userId, const std::optional<domain::ListId>& listId,
        const std::optional<domain::WorkspaceId>& workspaceId) const;
    [[nodiscard]] LocalQuery<bool> observeUserCreatedTaskExists() const;
    [[nodiscard]] LocalQuery<std::int64_t> observeWorkspaceTaskCount(
        const domain::WorkspaceId& workspaceId) const;
    [[nodiscard]] LocalQuery<std::vector<domain::Task>> observeVisibleListTasks(
        const domain::WorkspaceId& workspaceId, const domain::ListId& listId,
        const std::optional<domain::Instant>& completedAfter, bool hidesImmediately) const;
    // After its first read, each reads only the tasks the commits since touched, where the driver
    // follows them (`followTouchedTasks`); a read that fails makes the next one full.
    [[nodiscard]] LocalQuery<VisibleListTaskChanges> observeVisibleListTaskChanges(
        const domain::WorkspaceId& workspaceId, const domain::ListId& listId,
        const std::optional<domain::Instant>& completedAfter, bool hidesImmediately) const;
    [[nodiscard]] LocalQuery<std::int64_t> observePreviousCompletedTaskCount(
        const domain::WorkspaceId& workspaceId, const domain::ListId& listId,
        const domain::Instant& completedThrough, bool hidesImmediately) const;
    [[nodiscard]] LocalQuery<std::vector<domain::Task>> observePreviousCompletedTasks(
        const domain::WorkspaceId& workspaceId, const domain::ListId& listId,
        const domain::Instant& completedThrough, bool hidesImmediately,
        const std::optional<PreviousCompletedTaskCursor>& after, std::int64_t limit) const;
    [[nodiscard]] LocalQuery<ListTaskPage> observeListTaskPage(
        const domain::WorkspaceId& workspaceId, const domain::ListId& listId,
        const ListTaskPageRequest& request) const;
    // No task row gives no task, not a failure.
    [[nodiscard]] LocalQuery<std::optional<domain::Task>> observeTask(
        const domain::WorkspaceId& workspaceId, const domain::TaskId& taskId) const;
    // Tasks without comments have no entry. Its callback fires only for changes of the
    // workspace's comments.
    [[nodiscard]] LocalQuery<std::unordered_map<domain::TaskId, std::int64_t>>
    observeTaskCommentCounts(const domain::WorkspaceId& workspaceId) const;
    [[nodiscard]] LocalQuery<domain::TaskComments> observeTaskComments(
        const domain::WorkspaceId& workspaceId, const domain::TaskId& taskId) const;
    [[nodiscard]] LocalQuery<std::vector<domain::Task>> observeOpenTasksDueBefore(
        const domain::WorkspaceId& workspaceId, std::int64_t seconds) const;
    // A missing workspaces row fails.
    [[nodiscard]] LocalQuery<LocalWorkspaceAttachmentCollection> observeWorkspaceAttachments(
        const domain::WorkspaceId& workspaceId) const;
    // Folds the text first; a text that folds to nothing answers no tasks without a read. A folded
    // text that reads in pages answers its first `pages` pages of matches, every match without.
    [[nodiscard]] LocalQuery<std::vector<domain::Task>> observeTaskSearch(
        const domain::WorkspaceId& workspaceId, const std::string& searchText,
        std::optional<std::int64_t> pages) const;
    // `readWorkspacePendingMembers` and `readWorkspaces` as live queries.
    [[nodiscard]] LocalSyncQuery<std::vector<domain::WorkspacePendingMember>>
    observeWorkspacePendingMembers(const domain::WorkspaceId& workspaceId) const;
    [[nodiscard]] LocalSyncQuery<std::vector<domain::Workspace>> observeWorkspaces(
        const domain::UserId& userId) const;
};

}  // namespace quorla::local_db
