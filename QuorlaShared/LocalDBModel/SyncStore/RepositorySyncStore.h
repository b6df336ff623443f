// The account database's sync store repository presented as the sync store port that the
// controller, the action sets and the local MCP tools read through.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "LocalDBModel/Queries/LocalInitialTaskListState.h"
#include "LocalDBModel/Queries/LocalMemberWorkspaceContext.h"
#include "LocalDBModel/Queries/LocalWorkspaceAttachmentCollection.h"
#include "LocalDBModel/SyncStore/LocalInitialSyncRepository.h"
#include "LocalDBModel/SyncStore/LocalInitialSyncStore.h"

namespace quorla::local_db {

// Every operation is the repository's of the same name; it adds nothing.
class RepositorySyncStore final : public local_db::LocalInitialSyncStore {
public:
    // The repository is taken by value and moved into the member, so a caller can pass a temporary
    // or a copy of one it goes on using. `explicit` keeps a repository from turning into a store
    // unnoticed in a call.
    explicit RepositorySyncStore(local_db::LocalInitialSyncRepository repository)
        : repository_(std::move(repository)) {}

    // The result is returned as the repository gave it, and nothing is caught here, so error
    // handling belongs below this class or with the caller, not in between.
    local_db::LocalSyncWriteResult<void> applyCollectionPage(
        const local_db::ApplyLocalCollectionPageInput& input) const override {
        return repository_.applyCollectionPage(input);
    }
    // Unlike the other two apply operations, success carries a value here, so a caller has more to
    // look at than whether it worked.
    local_db::LocalSyncWriteResult<local_db::ApplyLocalUserSnapshotResult> applyUserSnapshot(
        const local_db::ApplyLocalUserSnapshotInput& input) const override {
        return repository_.applyUserSnapshot(input);
    }
    local_db::LocalSyncWriteResult<void> applyWorkspaceSnapshot(
        const local_db::ApplyLocalWorkspaceSnapshotInput& input) const override {
        return repository_.applyWorkspaceSnapshot(input);
    }
    local_db::LocalSyncWriteResult<void> completePendingWorkspaceArtifactCleanup(
        const domain::UserId& userId, const domain::WorkspaceId& workspaceId) const override {
        return repository_.completePendingWorkspaceArtifactCleanup(userId, workspaceId);
    }
    // Takes the same record type that `readPendingAttachmentCacheEvictions` returns, so a record
    // that was read can be handed back as it is once its eviction is done.
    local_db::LocalSyncWriteResult<void> completePendingAttachmentCacheEviction(
        const local_db::LocalAttachmentCacheEvictionRecord& record) const override {
        return repository_.completePendingAttachmentCacheEviction(record);
    }
    // An empty list or workspace id is passed on empty; no default is chosen at this level.
    LocalQuery<local_db::LocalInitialTaskListState> observeInitialTaskList(
        const domain::UserId& userId, const std::optional<domain::ListId>& listId,
        const std::optional<domain::WorkspaceId>& workspaceId) const override {
        return repository_.observeInitialTaskList(userId, listId, workspaceId);
    }
    // Parameters and result type are the same as for `observeInitialTaskList`, so the compiler
    // would not notice if the two forwards were swapped.
    LocalQuery<local_db::LocalInitialTaskListState> observeTaskListContext(
        const domain::UserId& userId, const std::optional<domain::ListId>& listId,
        const std::optional<domain::WorkspaceId>& workspaceId) const override {
        return repository_.observeTaskListContext(userId, listId, workspaceId);
    }
    LocalQuery<bool> observeUserCreatedTaskExists() const override {
        return repository_.observeUserCreatedTaskExists();
    }
    LocalQuery<std::int64_t> observeWorkspaceTaskCount(
        const domain::WorkspaceId& workspaceId) const override {
        return repository_.observeWorkspaceTaskCount(workspaceId);
    }
    // Yields whole tasks on each read; a caller that wants the smaller, incremental form uses
    // `observeVisibleListTaskChanges` with the same arguments.
    LocalQuery<std::vector<domain::Task>> observeVisibleListTasks(
        const domain::WorkspaceId& workspaceId, const domain::ListId& listId,
        const std::optional<domain::Instant>& completedAfter,
        bool hidesImmediately) const override {
        return repository_.observeVisibleListTasks(workspaceId, listId, completedAfter,
                                                   hidesImmediately);
    }
    // A value from this query may hold touched tasks alone, so the caller has to keep the tasks of
    // its previous read and bring them up to date with `appliedTo`. If A, B and C were read and a
    // commit then changes B, a value that is not full carries B but not A or C.
    LocalQuery<VisibleListTaskChanges> observeVisibleListTaskChanges(
        const domain::WorkspaceId& workspaceId, const domain::ListId& listId,
        const std::optional<domain::Instant>& completedAfter,
        bool hidesImmediately) const override {
        return repository_.observeVisibleListTaskChanges(workspaceId, listId, completedAfter,
                                                         hidesImmediately);
    }
    // The time bound is required here, whereas `observeVisibleListTasks` accepts an empty one.
    LocalQuery<std::int64_t> observePreviousCompletedTaskCount(
        const domain::WorkspaceId& workspaceId, const domain::ListId& listId,
        const domain::Instant& completedThrough, bool hidesImmediately) const override {
        return repository_.observePreviousCompletedTaskCount(workspaceId, listId, completedThrough,
                                                             hidesImmediately);
    }
    // Shares its first four arguments with `observePreviousCompletedTaskCount`, so passing equal
    // values to both asks about the same tasks. An empty cursor and the limit go on as given,
    // without a default or clamping.
    LocalQuery<std::vector<domain::Task>> observePreviousCompletedTasks(
        const domain::WorkspaceId& workspaceId, const domain::ListId& listId,
        const domain::Instant& completedThrough, bool hidesImmediately,
        const std::optional<local_db::PreviousCompletedTaskCursor>& after,
        std::int64_t limit) const override {
        return repository_.observePreviousCompletedTasks(workspaceId, listId, completedThrough,
                                                         hidesImmediately, after, limit);
    }
    LocalQuery<ListTaskPage> observeListTaskPage(
        const domain::WorkspaceId& workspaceId, const domain::ListId& listId,
        const ListTaskPageRequest& request) const override {
        return repository_.observeListTaskPage(workspaceId, listId, request);
    }
    // The task itself is optional, so a caller must be ready for a read that yields none.
    LocalQuery<std::optional<domain::Task>> observeTask(
        const domain::WorkspaceId& workspaceId, const domain::TaskId& taskId) const override {
        return repository_.observeTask(workspaceId, taskId);
    }
    LocalQuery<std::unordered_map<domain::TaskId, std::int64_t>> observeTaskCommentCounts(
        const domain::WorkspaceId& workspaceId) const override {
        return repository_.observeTaskCommentCounts(workspaceId);
    }
    LocalQuery<domain::TaskComments> observeTaskComments(
        const domain::WorkspaceId& workspaceId, const domain::TaskId& taskId) const override {
        return repository_.observeTaskComments(workspaceId, taskId);
    }
    // The bound is a plain number of seconds rather than an `Instant` as in the completed-task
    // queries, and it is not converted on the way.
    LocalQuery<std::vector<domain::Task>> observeOpenTasksDueBefore(
        const domain::WorkspaceId& workspaceId, std::int64_t seconds) const override {
        return repository_.observeOpenTasksDueBefore(workspaceId, seconds);
    }
    LocalQuery<local_db::LocalWorkspaceAttachmentCollection> observeWorkspaceAttachments(
        const domain::WorkspaceId& workspaceId) const override {
        return repository_.observeWorkspaceAttachments(workspaceId);
    }
    // The search text is forwarded untouched, with no trimming or case folding here, and an empty
    // `pages` stays empty.
    LocalQuery<std::vector<domain::Task>> observeTaskSearch(
        const domain::WorkspaceId& workspaceId, const std::string& searchText,
        std::optional<std::int64_t> pages) const override {
        return repository_.observeTaskSearch(workspaceId, searchText, pages);
    }
    // This and the other `read` operations that return a `LocalSyncReadResult` answer once, at the
    // call, with nothing to subscribe to; a caller that must follow later changes has to ask again
    // or use an `observe` operation where one exists.
    local_db::LocalSyncReadResult<local_db::LocalSyncCollectionProgress> readCollectionProgress(
        const domain::WorkspaceId& workspaceId, sync::SyncCollection collection) const override {
        return repository_.readCollectionProgress(workspaceId, collection);
    }
    local_db::LocalSyncReadResult<std::vector<local_db::LocalAttachmentCacheEvictionRecord>>
    readPendingAttachmentCacheEvictions(const domain::WorkspaceId& workspaceId) const override {
        return repository_.readPendingAttachmentCacheEvictions(workspaceId);
    }
    // Gives the workspaces without their records; each id can then be passed to
    // `readPendingAttachmentCacheEvictions` to get the records themselves.
    local_db::LocalSyncReadResult<std::vector<domain::WorkspaceId>>
    readPendingAttachmentCacheEvictionWorkspaceIds() const override {
        return repository_.readPendingAttachmentCacheEvictionWorkspaceIds();
    }
    // Lists the cleanups of one user, while `completePendingWorkspaceArtifactCleanup` needs the
    // workspace id as well to settle one of them.
    local_db::LocalSyncReadResult<std::vector<local_db::PendingWorkspaceArtifactCleanupRecord>>
    readPendingWorkspaceArtifactCleanups(const domain::UserId& userId) const override {
        return repository_.readPendingWorkspaceArtifactCleanups(userId);
    }
    local_db::LocalSyncReadResult<std::vector<domain::WorkspacePendingMember>>
    readWorkspacePendingMembers(const domain::WorkspaceId& workspaceId) const override {
        return repository_.readWorkspacePendingMembers(workspaceId);
    }
    // The live counterpart of `readWorkspacePendingMembers`. It returns a `LocalSyncQuery`, not
    // the `LocalQuery` that the task queries use, so the two kinds are not to be mixed up when
    // adding a forward.
    LocalSyncQuery<std::vector<domain::WorkspacePendingMember>> observeWorkspacePendingMembers(
        const domain::WorkspaceId& workspaceId) const override {
        return repository_.observeWorkspacePendingMembers(workspaceId);
    }
    // The one operation that goes past the repository to its driver, so the repository must hold a
    // driver when this is called. `reads` is passed by reference, and the driver's `bool` is
    // returned unchanged, so the caller has to look at it.
    bool readInOneSnapshot(const std::function<void()>& reads) const override {
        return repository_.driver->readInOneSnapshot(reads);
    }
    local_db::LocalSyncReadResult<std::vector<domain::Workspace>> readWorkspaces(
        const domain::UserId& userId) const override {
        return repository_.readWorkspaces(userId);
    }
    local_db::LocalSyncReadResult<std::vector<local_db::LocalMemberWorkspaceContext>>
    readMemberWorkspaceContexts(const domain::UserId& userId) const override {
        return repository_.readMemberWorkspaceContexts(userId);
    }
    // Pairs with `readWorkspaces`: the same user and value type, but as a query that can be read
    // again and subscribed to.
    LocalSyncQuery<std::vector<domain::Workspace>> observeWorkspaces(
        const domain::UserId& userId) const override {
        return repository_.observeWorkspaces(userId);
    }
    // The converter is lent by reference, so it has to stay alive until the call returns.
    local_db::LocalSyncWriteResult<local_db::LocalProjectionRebuildResult> rebuildProjections(
        const local_db::LocalProjectionRebuildConverter& converter) const override {
        return repository_.rebuildProjections(converter);
    }
    local_db::LocalSyncWriteResult<void> resetWorkspaceSync(
        const domain::WorkspaceId& workspaceId) const override {
        return repository_.resetWorkspaceSync(workspaceId);
    }

private:
    // Held by value, and since the forwarding methods are const, they can call just the const
    // operations of the repository.
    local_db::LocalInitialSyncRepository repository_;
};

}  // namespace quorla::local_db
