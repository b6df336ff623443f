// What the rest of the system asks of the sync store: applying downloaded documents, reading the
// store's own bookkeeping, completing queued clean-ups, and the live queries of the screens.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "Domain/Core/Identifiers.h"
#include "Domain/Task/Task.h"
#include "Domain/Task/TaskComments.h"
#include "Domain/Time/Instant.h"
#include "Domain/Workspace/Workspace.h"
#include "Domain/Workspace/WorkspacePendingMember.h"
#include "LocalDBModel/Repository/LocalRepositoryReadError.h"
#include "LocalDBModel/SyncStore/Ledgers/LocalSyncCursorRecords.h"
#include "LocalDBModel/SyncStore/Ledgers/LocalSyncMaintenanceRecords.h"
#include "LocalDBModel/SyncStore/LocalSyncErrors.h"
#include "LocalDBModel/SyncStore/LocalSyncRawDocuments.h"
#include "LocalDBModel/SyncStore/Reads/ListTaskPage.h"
#include "LocalDBModel/SyncStore/Reads/PreviousCompletedTaskCursor.h"
#include "LocalDBModel/SyncStore/Reads/ReactiveQuery.h"
#include "LocalDBModel/SyncStore/Reads/VisibleListTaskChanges.h"
#include "LocalDBModel/SyncStore/Writes/ApplyInputs.h"

namespace quorla::local_db {

// The values of the task-list and attachment queries; the live local reads define them.
struct LocalInitialTaskListState;
struct LocalWorkspaceAttachmentCollection;
struct LocalMemberWorkspaceContext;

// Turns one stored raw document into its entity during a projection rebuild; may throw.
using LocalProjectionRebuildConverter =
    std::function<LocalProjectionRebuildConversion(const LocalRawDocumentRecord&)>;

// The sync store port. Nothing throws: writes answer with `LocalSyncWriteError`, reads of the
// store's own state and the workspace queries with `LocalSyncReadError`, the task-side queries
// with `LocalRepositoryReadError::queryFailed`. Operations are synchronous bodies (the awaitable
// face runs them on the background executor); the observe operations build a query at once and
// read nothing until it is read.
class LocalInitialSyncStore {
public:
    template <class Value>
    using LocalQuery = ReactiveQuery<Value, LocalRepositoryReadError>;
    template <class Value>
    using LocalSyncQuery = ReactiveQuery<Value, LocalSyncReadError>;

    virtual ~LocalInitialSyncStore() = default;

    // Refuses the whole page, writing nothing, when a document does not belong to it; an empty
    // page is taken and still moves the cursor.
    virtual LocalSyncWriteResult<void> applyCollectionPage(
        const ApplyLocalCollectionPageInput& input) const = 0;
    virtual LocalSyncWriteResult<ApplyLocalUserSnapshotResult> applyUserSnapshot(
        const ApplyLocalUserSnapshotInput& input) const = 0;
    virtual LocalSyncWriteResult<void> applyWorkspaceSnapshot(
        const ApplyLocalWorkspaceSnapshotInput& input) const = 0;
    // Completing a clean-up that is not pending succeeds.
    virtual LocalSyncWriteResult<void> completePendingWorkspaceArtifactCleanup(
        const domain::UserId& userId, const domain::WorkspaceId& workspaceId) const = 0;
    // Fails when the record's generation now holds a different eviction.
    virtual LocalSyncWriteResult<void> completePendingAttachmentCacheEviction(
        const LocalAttachmentCacheEvictionRecord& record) const = 0;

    virtual LocalQuery<LocalInitialTaskListState> observeInitialTaskList(
        const domain::UserId& userId, const std::optional<domain::ListId>& listId,
        const std::optional<domain::WorkspaceId>& workspaceId) const = 0;
    // As `observeInitialTaskList`, without the selected list's tasks and comments.
    virtual LocalQuery<LocalInitialTaskListState> observeTaskListContext(
        const domain::UserId& userId, const std::optional<domain::ListId>& listId,
        const std::optional<domain::WorkspaceId>& workspaceId) const = 0;
    virtual LocalQuery<bool> observeUserCreatedTaskExists() const = 0;
    virtual LocalQuery<std::int64_t> observeWorkspaceTaskCount(
        const domain::WorkspaceId& workspaceId) const = 0;
    virtual LocalQuery<std::vector<domain::Task>> observeVisibleListTasks(
        const domain::WorkspaceId& workspaceId, const domain::ListId& listId,
        const std::optional<domain::Instant>& completedAfter, bool hidesImmediately) const = 0;
    // The same tasks as changes (VisibleListTaskChanges); by default each read a full one.
    virtual LocalQuery<VisibleListTaskChanges> observeVisibleListTaskChanges(
        const domain::WorkspaceId& workspaceId, const domain::ListId& listId,
        const std::optional<domain::Instant>& completedAfter, bool hidesImmediately) const {
        return everyReadFull(
            observeVisibleListTasks(workspaceId, listId, completedAfter, hidesImmediately));
    }
    virtual LocalQuery<std::int64_t> observePreviousCompletedTaskCount(
        const domain::WorkspaceId& workspaceId, const domain::ListId& listId,
        const domain::Instant& completedThrough, bool hidesImmediately) const = 0;
    virtual LocalQuery<std::vector<domain::Task>> observePreviousCompletedTasks(
        const domain::WorkspaceId& workspaceId, const domain::ListId& listId,
        const domain::Instant& completedThrough, bool hidesImmediately,
        const std::optional<PreviousCompletedTaskCursor>& after, std::int64_t limit) const = 0;
    // Up to `request.limit` of the list's tasks in each of its two orders after the request's keys
    // (Reads/ListTaskPage.h); one read.
    virtual LocalQuery<ListTaskPage> observeListTaskPage(
        const domain::WorkspaceId& workspaceId, const domain::ListId& listId,
        const ListTaskPageRequest& request) const = 0;
    // No task row gives no task, not a failure.
    virtual LocalQuery<std::optional<domain::Task>> observeTask(
        const domain::WorkspaceId& workspaceId, const domain::TaskId& taskId) const = 0;
    // Its callback fires only for changes of the workspace's comments.
    virtual LocalQuery<std::unordered_map<domain::TaskId, std::int64_t>> observeTaskCommentCounts(
        const domain::WorkspaceId& workspaceId) const = 0;
    virtual LocalQuery<domain::TaskComments> observeTaskComments(
        const domain::WorkspaceId& workspaceId, const domain::TaskId& taskId) const = 0;
    virtual LocalQuery<std::vector<domain::Task>> observeOpenTasksDueBefore(
        const domain::WorkspaceId& workspaceId, std::int64_t seconds) const = 0;
    virtual LocalQuery<LocalWorkspaceAttachmentCollection> observeWorkspaceAttachments(
        const domain::WorkspaceId& workspaceId) const = 0;
    // A query that reads in pages (`localTaskSearchReadsInPages`) answers its first `pages` pages,
    // every match without; a longer one always every match.
    virtual LocalQuery<std::vector<domain::Task>> observeTaskSearch(
        const domain::WorkspaceId& workspaceId, const std::string& searchText,
        std::optional<std::int64_t> pages) const = 0;

    // No stored progress gives no cursor and both flags false.
    virtual LocalSyncReadResult<LocalSyncCollectionProgress> readCollectionProgress(
        const domain::WorkspaceId& workspaceId, sync::SyncCollection collection) const = 0;
    virtual LocalSyncReadResult<std::vector<LocalAttachmentCacheEvictionRecord>>
    readPendingAttachmentCacheEvictions(const domain::WorkspaceId& workspaceId) const = 0;
    virtual LocalSyncReadResult<std::vector<domain::WorkspaceId>>
    readPendingAttachmentCacheEvictionWorkspaceIds() const = 0;
    virtual LocalSyncReadResult<std::vector<PendingWorkspaceArtifactCleanupRecord>>
    readPendingWorkspaceArtifactCleanups(const domain::UserId& userId) const = 0;
    // None when the workspace document is missing, a tombstone or undecodable.
    virtual LocalSyncReadResult<std::vector<domain::WorkspacePendingMember>>
    readWorkspacePendingMembers(const domain::WorkspaceId& workspaceId) const = 0;
    virtual LocalSyncQuery<std::vector<domain::WorkspacePendingMember>>
    observeWorkspacePendingMembers(const domain::WorkspaceId& workspaceId) const = 0;
    // Runs `reads`, a sequence of this store's reads and of its queries' readers, from one
    // snapshot where the storage has them, and answers whether it did; by default they run as
    // they come. Any thread.
    virtual bool readInOneSnapshot(const std::function<void()>& reads) const {
        reads();
        return false;
    }
    // In the user's order; a missing user or workspace row fails.
    virtual LocalSyncReadResult<std::vector<domain::Workspace>> readWorkspaces(
        const domain::UserId& userId) const = 0;
    virtual LocalSyncQuery<std::vector<domain::Workspace>> observeWorkspaces(
        const domain::UserId& userId) const = 0;
    // The user's workspaces (`readWorkspaces`) that the user is a member of, in id order (UTF-8
    // bytes), each with its task-list context; fails as `readWorkspaces` does. By default those
    // reads one after another, each context through `observeTaskListContext`.
    virtual LocalSyncReadResult<std::vector<LocalMemberWorkspaceContext>>
    readMemberWorkspaceContexts(const domain::UserId& userId) const;
    // Rebuilds every projection from the stored raw documents; called once when the database
    // opens, before anything else.
    virtual LocalSyncWriteResult<LocalProjectionRebuildResult> rebuildProjections(
        const LocalProjectionRebuildConverter& converter) const = 0;
    virtual LocalSyncWriteResult<void> resetWorkspaceSync(
        const domain::WorkspaceId& workspaceId) const = 0;
};

}  // namespace quorla::local_db
