// An in-memory sync store driver and its transactions for tests: the stored state is a plain
// value that tests arrange and inspect, a transaction works on a copy that replaces the state only
// when the body returns (so a body that raises leaves it as it was), and every requirement keeps
// the orderings and key rules the SQL driver keeps. Thread-safe: transactions run one at a time.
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

namespace quorla::local_db::testing {

// One row of `sync_cursors`: the merged position and the reread-pending flag.
struct InMemorySyncCursorRow {
    StoredCursorPosition position;
    bool rereadPending = false;

    bool operator==(const InMemorySyncCursorRow&) const = default;
};

// Everything the driver stores. Rows keep insertion order where the table has no order of its
// own; reads sort as the driver requirements say.
struct InMemorySyncStoreState {
    std::map<std::string, LocalRawDocumentRecord> rawDocuments;
    std::map<std::string, LocalSyncFailureRecord> syncFailures;
    std::map<std::pair<std::string, sync::SyncCollection>, InMemorySyncCursorRow> syncCursors;
    std::map<std::string, LocalAttachmentCacheEvictionCursorRecord> attachmentCacheEvictionCursors;
    std::vector<LocalAttachmentCacheEvictionRecord> pendingAttachmentCacheEvictions;
    std::set<std::pair<std::string, std::string>> pendingWorkspaceArtifactCleanups;
    std::map<std::string, LocalConfirmedDeletionRecord> confirmedDeletions;
    std::map<std::string, LocalConfirmedPlacementRecord> confirmedPlacements;
    std::vector<ListProjectionRecord> lists;
    std::vector<TaskProjectionRecord> tasks;
    // The local completion sequence of completed tasks whose completion instant is not known yet,
    // by (workspace, task): the storage keeps it beside the task row.
    std::map<std::pair<std::string, std::string>, std::int64_t> localCompletionSequences;
    std::vector<SubtaskProjectionRecord> subtasks;
    std::vector<TaskReminderProjectionRecord> taskReminders;
    std::vector<TaskAssigneeProjectionRecord> taskAssignees;
    std::vector<CommentProjectionRecord> comments;
    std::vector<UserProjectionRecord> users;
    std::vector<UserWorkspaceAccessRecord> userWorkspaceAccess;
    std::vector<WorkspaceProjectionRecord> workspaces;
    std::vector<MembershipProjectionRecord> memberships;
    std::vector<LocalTaskOutboxRow> taskOutbox;
    std::vector<LocalListOutboxRow> listOutbox;
    // Raw document rows that cannot be read back, by path: paging yields the failure to record in
    // their place.
    std::map<std::string, LocalSyncFailureRecord> unreadableRawDocuments;

    bool operator==(const InMemorySyncStoreState&) const = default;
};

class InMemoryLocalInitialSyncDriver : public LocalInitialSyncDriver {
public:
    [[nodiscard]] InMemorySyncStoreState state() const;
    void setState(InMemorySyncStoreState state);
    // The number of transactions that committed.
    [[nodiscard]] int committedTransactionCount() const;
    // Every later read and transaction first runs `action`; what it throws, the requirement
    // raises. An empty action stops that.
    void failWith(std::function<void()> action);
    // What the application binds the support summary's counting functions to: the task and
    // list outbox rows in state "QUEUED" or "IN_FLIGHT", and the workspace's open and completed
    // tasks, lists and reminder rows whose task exists in it.
    [[nodiscard]] std::int64_t pendingMutationCount();
    [[nodiscard]] SupportRequestLocalWorkspaceCounts workspaceCounts(
        const domain::WorkspaceId& workspaceId);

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
    std::vector<LocalRawDocumentReadResult> readRawDocumentsAfter(
        const std::optional<std::string>& afterPath, std::int64_t limit) override;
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
        const domain::WorkspaceId& workspaceId, const std::string& normalizedQuery) override;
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

    // Runs the failure action, if any, outside the lock.
    void runFailureAction();
    // The committed state, after the failure action ran. Shared, not copied: a commit replaces
    // it whole, so a read never sees a transaction's work in progress.
    std::shared_ptr<const InMemorySyncStoreState> readableState();
    ReactiveQuerySubscription addSubscriber(Subscriber subscriber);

    mutable std::mutex mutex_;
    std::mutex transactionMutex_;
    std::shared_ptr<const InMemorySyncStoreState> state_ =
        std::make_shared<const InMemorySyncStoreState>();
    int committedTransactions_ = 0;
    std::function<void()> failure_;
    std::map<int, Subscriber> subscribers_;
    int nextSubscriberId_ = 0;
};

}  // namespace quorla::local_db::testing
