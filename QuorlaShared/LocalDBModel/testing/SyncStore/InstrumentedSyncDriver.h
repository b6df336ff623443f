// A sync store driver that forwards to another and lets a test fail it or count its commits,
// whichever store it wraps.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "LocalDBModel/SyncStore/LocalInitialSyncDriver.h"

namespace quorla::local_db::testing {

// Every read and transaction first runs the failure action, when one is set: what it throws, the
// requirement raises. Subscriptions are forwarded as they are. `readTaskChildRows` keeps the
// default, task by task through this class's own child reads, so a test can watch and fail them
// one at a time whatever the wrapped driver does. Thread-safe; subclasses may override a
// requirement and call this class's to go on.
class InstrumentedSyncDriver : public LocalInitialSyncDriver {
public:
    explicit InstrumentedSyncDriver(std::shared_ptr<LocalInitialSyncDriver> inner);

    // An empty action stops failing.
    void failWith(std::function<void()> action);
    // The transactions whose body returned and that committed.
    [[nodiscard]] int committedTransactionCount() const;

    void reportUnreadableRow(const LocalUnreadableRow& row) override;
    void reindexTaskSearchProjections() override;
    std::vector<SubtaskProjectionRecord> readSubtasks(const domain::WorkspaceId& workspaceId,
                                                      const std::string& taskId) override;
    std::vector<TaskAssigneeProjectionRecord> readTaskAssignees(
        const domain::WorkspaceId& workspaceId, const std::string& taskId) override;
    std::vector<TaskReminderProjectionRecord> readTaskReminders(
        const domain::WorkspaceId& workspaceId, const std::string& taskId) override;
    std::unordered_map<domain::TaskId, std::int64_t> readTaskCommentCounts(
        const domain::WorkspaceId& workspaceId) override;
    std::vector<CommentProjectionRecord> readComments(const domain::WorkspaceId& workspaceId,
                                                      const std::string& taskId) override;
    std::optional<LocalRawDocumentRecord> readRawDocument(const std::string& documentPath) override;
    LocalSyncCollectionProgress readCollectionProgress(const domain::WorkspaceId& workspaceId,
                                                       sync::SyncCollection collection) override;
    std::optional<ListProjectionRecord> readList(const domain::WorkspaceId& workspaceId,
                                                 const std::string& listId) override;
    std::vector<ListProjectionRecord> readLists(const domain::WorkspaceId& workspaceId) override;
    std::vector<MembershipProjectionRecord> readMemberships(
        const domain::WorkspaceId& workspaceId) override;
    std::vector<TaskProjectionRecord> readOpenTasksDueBefore(const domain::WorkspaceId& workspaceId,
                                                             std::int64_t seconds) override;
    std::vector<PendingWorkspaceArtifactCleanupRecord> readPendingWorkspaceArtifactCleanups(
        const domain::UserId& userId) override;
    std::vector<LocalAttachmentCacheEvictionRecord> readPendingAttachmentCacheEvictions(
        const domain::WorkspaceId& workspaceId) override;
    std::vector<domain::WorkspaceId> readPendingAttachmentCacheEvictionWorkspaceIds() override;
    bool readUserCreatedTaskExists() override;
    std::int64_t readWorkspaceTaskCount(const domain::WorkspaceId& workspaceId) override;
    std::vector<TaskProjectionRecord> readTasks(const domain::WorkspaceId& workspaceId,
                                                const std::string& listId) override;
    ListTaskPageRows readListTaskPage(const domain::WorkspaceId& workspaceId,
                                      const std::string& listId,
                                      const ListTaskPageRequest& request) override;
    std::vector<TaskProjectionRecord> readVisibleListTasks(
        const domain::WorkspaceId& workspaceId, const std::string& listId,
        const std::optional<domain::Instant>& completedAfter, bool hidesImmediately) override;
    std::int64_t readPreviousCompletedTaskCount(const domain::WorkspaceId& workspaceId,
                                                const std::string& listId,
                                                const domain::Instant& completedThrough,
                                                bool hidesImmediately) override;
    std::vector<TaskProjectionRecord> readPreviousCompletedTasks(
        const domain::WorkspaceId& workspaceId, const std::string& listId,
        const domain::Instant& completedThrough, bool hidesImmediately,
        const std::optional<PreviousCompletedTaskCursor>& after, std::int64_t limit) override;
    std::optional<TaskProjectionRecord> readTask(const domain::WorkspaceId& workspaceId,
                                                 const std::string& taskId) override;
    std::vector<TaskProjectionRecord> readTasksWithAttachments(
        const domain::WorkspaceId& workspaceId) override;
    std::vector<TaskProjectionRecord> readTaskSearchMatches(
        const domain::WorkspaceId& workspaceId, const std::string& normalizedQuery,
        std::optional<std::int64_t> limit) override;
    std::optional<UserProjectionRecord> readUser(const domain::UserId& userId) override;
    std::vector<UserWorkspaceAccessRecord> readUserWorkspaceAccess(
        const domain::UserId& userId) override;
    std::optional<WorkspaceProjectionRecord> readWorkspace(
        const domain::WorkspaceId& workspaceId) override;
    ReactiveQuerySubscription subscribeTaskCommentCounts(const domain::WorkspaceId& workspaceId,
                                                         LocalSyncChangeCallback onChange) override;
    ReactiveQuerySubscription subscribe(LocalSyncChangeCallback onChange) override;
    void transaction(const std::function<void(LocalInitialSyncTransaction&)>& body) override;

private:
    // Runs the failure action, if any, outside the lock.
    void runFailureAction();

    std::shared_ptr<LocalInitialSyncDriver> inner_;
    mutable std::mutex mutex_;
    std::function<void()> failure_;
    int committedTransactions_ = 0;
};

}  // namespace quorla::local_db::testing
