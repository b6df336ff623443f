// An in-memory sync store driver and its transactions: the stored state is a plain value, a
// transaction works on a copy that replaces the state only when the body returns (so a body that
// raises leaves it as it was), and every requirement keeps the orderings and key rules of the SQL
// driver, which is the reference where they differ. Thread-safe: transactions run one at a time.
// The suites run on it beside the SQL store; benchmarks use it for its speed.
#pragma once

#include <cstdint>
#include <exception>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "LocalDBModel/Support/SupportRequestLocalSummary.h"
#include "LocalDBModel/SyncStore/LocalInitialSyncDriver.h"
#include "LocalDBModel/testing/SyncStore/SyncStoreState.h"

namespace quorla::local_db::testing {

class InMemoryLocalInitialSyncDriver : public LocalInitialSyncDriver {
public:
    [[nodiscard]] SyncStoreState state() const;
    void setState(SyncStoreState state);
    // What the application binds the support summary's counting functions to: the task and
    // list outbox rows in state "QUEUED" or "IN_FLIGHT", and the workspace's open and completed
    // tasks, lists and reminder rows whose task exists in it.
    [[nodiscard]] std::int64_t pendingMutationCount();
    [[nodiscard]] SupportRequestLocalWorkspaceCounts workspaceCounts(
        const domain::WorkspaceId& workspaceId);

    // The rows reported so far, each table and key once, in the order first reported.
    [[nodiscard]] std::vector<LocalUnreadableRow> unreadableRows() const;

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
    struct Subscriber {
        std::optional<std::string> commentWorkspaceId;
        LocalSyncChangeCallback onChange;
    };

    // The committed state. Shared, not copied: a commit replaces it whole, so a read never sees
    // a transaction's work in progress.
    std::shared_ptr<const SyncStoreState> readableState();
    ReactiveQuerySubscription addSubscriber(Subscriber subscriber);

    mutable std::mutex mutex_;
    std::mutex transactionMutex_;
    std::shared_ptr<const SyncStoreState> state_ = std::make_shared<const SyncStoreState>();
    std::map<int, Subscriber> subscribers_;
    std::vector<LocalUnreadableRow> unreadableRows_;
    int nextSubscriberId_ = 0;
};

}  // namespace quorla::local_db::testing
