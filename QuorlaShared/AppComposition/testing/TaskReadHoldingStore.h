// The account's sync store with reads of a single task, or of a workspace's attachments, held on
// request, so a test can let a read that began before a write end after it, or reads end in turn.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "LocalDBModel/Queries/LocalInitialTaskListState.h"
#include "LocalDBModel/Queries/LocalMemberWorkspaceContext.h"
#include "LocalDBModel/Queries/LocalWorkspaceAttachmentCollection.h"
#include "LocalDBModel/SyncStore/LocalInitialSyncStore.h"
#include "Runtime/testing/ScopedPoolThreadLimit.h"

namespace quorla::app_composition::testing {

// Every operation is `inner`'s. After `holdNextRead()` the next read of an `observeTask` or
// `observeWorkspaceAttachments` query takes its answer and then waits on its worker until
// `releaseRead()`; the reads after it answer at once. After `holdEveryRead()` each such read waits
// after its answer until `releaseOldestRead()` lets the one that answered first go on, and so on,
// until `releaseRead()` lets them all go. Destroying the store releases a read still waiting.
// Hold and release on the main thread.
class TaskReadHoldingStore final : public local_db::LocalInitialSyncStore {
public:
    explicit TaskReadHoldingStore(std::shared_ptr<const local_db::LocalInitialSyncStore> inner)
        : inner_(std::move(inner)) {}
    ~TaskReadHoldingStore() override;
    TaskReadHoldingStore(const TaskReadHoldingStore&) = delete;
    TaskReadHoldingStore& operator=(const TaskReadHoldingStore&) = delete;

    // While a read is asked for or held the pool has more threads: the held one occupies a worker.
    void holdNextRead();
    // Whether the held read has taken its answer and waits.
    [[nodiscard]] bool readHeld() const;
    void releaseRead();
    void holdEveryRead();
    // How many reads have taken their answer and are not released yet.
    [[nodiscard]] std::uint64_t heldReads() const;
    void releaseOldestRead();
    // Runs the main loop until the pool's only running work is held reads and nothing they
    // resumed is left to run; false when that never comes.
    [[nodiscard]] bool runUntilOnlyHeldReadsRun() const;

    bool readInOneSnapshot(const std::function<void()>& reads) const override {
        return inner_->readInOneSnapshot(reads);
    }
    local_db::LocalSyncWriteResult<void> applyCollectionPage(
        const local_db::ApplyLocalCollectionPageInput& input) const override {
        return inner_->applyCollectionPage(input);
    }
    local_db::LocalSyncWriteResult<local_db::ApplyLocalUserSnapshotResult> applyUserSnapshot(
        const local_db::ApplyLocalUserSnapshotInput& input) const override {
        return inner_->applyUserSnapshot(input);
    }
    local_db::LocalSyncWriteResult<void> applyWorkspaceSnapshot(
        const local_db::ApplyLocalWorkspaceSnapshotInput& input) const override {
        return inner_->applyWorkspaceSnapshot(input);
    }
    local_db::LocalSyncWriteResult<void> completePendingWorkspaceArtifactCleanup(
        const domain::UserId& userId, const domain::WorkspaceId& workspaceId) const override {
        return inner_->completePendingWorkspaceArtifactCleanup(userId, workspaceId);
    }
    local_db::LocalSyncWriteResult<void> completePendingAttachmentCacheEviction(
        const local_db::LocalAttachmentCacheEvictionRecord& record) const override {
        return inner_->completePendingAttachmentCacheEviction(record);
    }
    LocalQuery<local_db::LocalInitialTaskListState> observeInitialTaskList(
        const domain::UserId& userId, const std::optional<domain::ListId>& listId,
        const std::optional<domain::WorkspaceId>& workspaceId) const override {
        return inner_->observeInitialTaskList(userId, listId, workspaceId);
    }
    LocalQuery<local_db::LocalInitialTaskListState> observeTaskListContext(
        const domain::UserId& userId, const std::optional<domain::ListId>& listId,
        const std::optional<domain::WorkspaceId>& workspaceId) const override {
        return inner_->observeTaskListContext(userId, listId, workspaceId);
    }
    LocalQuery<bool> observeUserCreatedTaskExists() const override {
        return inner_->observeUserCreatedTaskExists();
    }
    LocalQuery<std::int64_t> observeWorkspaceTaskCount(
        const domain::WorkspaceId& workspaceId) const override {
        return inner_->observeWorkspaceTaskCount(workspaceId);
    }
    LocalQuery<std::vector<domain::Task>> observeVisibleListTasks(
        const domain::WorkspaceId& workspaceId, const domain::ListId& listId,
        const std::optional<domain::Instant>& completedAfter,
        bool hidesImmediately) const override {
        return inner_->observeVisibleListTasks(workspaceId, listId, completedAfter,
                                               hidesImmediately);
    }
    LocalQuery<local_db::VisibleListTaskChanges> observeVisibleListTaskChanges(
        const domain::WorkspaceId& workspaceId, const domain::ListId& listId,
        const std::optional<domain::Instant>& completedAfter,
        bool hidesImmediately) const override {
        return inner_->observeVisibleListTaskChanges(workspaceId, listId, completedAfter,
                                                     hidesImmediately);
    }
    LocalQuery<std::int64_t> observePreviousCompletedTaskCount(
        const domain::WorkspaceId& workspaceId, const domain::ListId& listId,
        const domain::Instant& completedThrough, bool hidesImmediately) const override {
        return inner_->observePreviousCompletedTaskCount(workspaceId, listId, completedThrough,
                                                         hidesImmediately);
    }
    LocalQuery<std::vector<domain::Task>> observePreviousCompletedTasks(
        const domain::WorkspaceId& workspaceId, const domain::ListId& listId,
        const domain::Instant& completedThrough, bool hidesImmediately,
        const std::optional<local_db::PreviousCompletedTaskCursor>& after,
        std::int64_t limit) const override {
        return inner_->observePreviousCompletedTasks(workspaceId, listId, completedThrough,
                                                     hidesImmediately, after, limit);
    }
    LocalQuery<local_db::ListTaskPage> observeListTaskPage(
        const domain::WorkspaceId& workspaceId, const domain::ListId& listId,
        const local_db::ListTaskPageRequest& request) const override {
        return inner_->observeListTaskPage(workspaceId, listId, request);
    }
    // Its reads may be held: see `holdNextRead`.
    LocalQuery<std::optional<domain::Task>> observeTask(
        const domain::WorkspaceId& workspaceId, const domain::TaskId& taskId) const override;
    LocalQuery<std::unordered_map<domain::TaskId, std::int64_t>> observeTaskCommentCounts(
        const domain::WorkspaceId& workspaceId) const override {
        return inner_->observeTaskCommentCounts(workspaceId);
    }
    LocalQuery<domain::TaskComments> observeTaskComments(
        const domain::WorkspaceId& workspaceId, const domain::TaskId& taskId) const override {
        return inner_->observeTaskComments(workspaceId, taskId);
    }
    LocalQuery<std::vector<domain::Task>> observeOpenTasksDueBefore(
        const domain::WorkspaceId& workspaceId, std::int64_t seconds) const override {
        return inner_->observeOpenTasksDueBefore(workspaceId, seconds);
    }
    LocalQuery<local_db::LocalWorkspaceAttachmentCollection> observeWorkspaceAttachments(
        const domain::WorkspaceId& workspaceId) const override;
    LocalQuery<std::vector<domain::Task>> observeTaskSearch(
        const domain::WorkspaceId& workspaceId, const std::string& searchText,
        std::optional<std::int64_t> pages) const override {
        return inner_->observeTaskSearch(workspaceId, searchText, pages);
    }
    local_db::LocalSyncReadResult<local_db::LocalSyncCollectionProgress> readCollectionProgress(
        const domain::WorkspaceId& workspaceId, sync::SyncCollection collection) const override {
        return inner_->readCollectionProgress(workspaceId, collection);
    }
    local_db::LocalSyncReadResult<std::vector<local_db::LocalAttachmentCacheEvictionRecord>>
    readPendingAttachmentCacheEvictions(const domain::WorkspaceId& workspaceId) const override {
        return inner_->readPendingAttachmentCacheEvictions(workspaceId);
    }
    local_db::LocalSyncReadResult<std::vector<domain::WorkspaceId>>
    readPendingAttachmentCacheEvictionWorkspaceIds() const override {
        return inner_->readPendingAttachmentCacheEvictionWorkspaceIds();
    }
    local_db::LocalSyncReadResult<std::vector<local_db::PendingWorkspaceArtifactCleanupRecord>>
    readPendingWorkspaceArtifactCleanups(const domain::UserId& userId) const override {
        return inner_->readPendingWorkspaceArtifactCleanups(userId);
    }
    local_db::LocalSyncReadResult<std::vector<domain::WorkspacePendingMember>>
    readWorkspacePendingMembers(const domain::WorkspaceId& workspaceId) const override {
        return inner_->readWorkspacePendingMembers(workspaceId);
    }
    LocalSyncQuery<std::vector<domain::WorkspacePendingMember>> observeWorkspacePendingMembers(
        const domain::WorkspaceId& workspaceId) const override {
        return inner_->observeWorkspacePendingMembers(workspaceId);
    }
    local_db::LocalSyncReadResult<std::vector<domain::Workspace>> readWorkspaces(
        const domain::UserId& userId) const override {
        return inner_->readWorkspaces(userId);
    }
    local_db::LocalSyncReadResult<std::vector<local_db::LocalMemberWorkspaceContext>>
    readMemberWorkspaceContexts(const domain::UserId& userId) const override {
        return inner_->readMemberWorkspaceContexts(userId);
    }
    LocalSyncQuery<std::vector<domain::Workspace>> observeWorkspaces(
        const domain::UserId& userId) const override {
        return inner_->observeWorkspaces(userId);
    }
    local_db::LocalSyncWriteResult<local_db::LocalProjectionRebuildResult> rebuildProjections(
        const local_db::LocalProjectionRebuildConverter& converter) const override {
        return inner_->rebuildProjections(converter);
    }
    local_db::LocalSyncWriteResult<void> resetWorkspaceSync(
        const domain::WorkspaceId& workspaceId) const override {
        return inner_->resetWorkspaceSync(workspaceId);
    }

private:
    enum class Hold : std::uint8_t { none, asked, waiting };
    // Shared with the queries' readers, which may outlive the store on a worker.
    struct Gate {
        std::mutex mutex;
        std::condition_variable released;
        Hold hold = Hold::none;
        bool holdEvery = false;
        // The reads held in turn are numbered as they answer; those below `releasedBelow` go on.
        std::uint64_t answered = 0;
        std::uint64_t releasedBelow = 0;
        bool closed = false;
    };

    // The query with a reader that waits after its answer while a hold is asked for.
    template <class Value>
    [[nodiscard]] LocalQuery<Value> holding(LocalQuery<Value> query) const;

    std::shared_ptr<const local_db::LocalInitialSyncStore> inner_;
    std::shared_ptr<Gate> gate_ = std::make_shared<Gate>();
    std::optional<runtime::ScopedPoolThreadLimit> holdThreads_;
};

}  // namespace quorla::app_composition::testing
