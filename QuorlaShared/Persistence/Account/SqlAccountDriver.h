// The account database's driver of the sync store: reads on the pool's readers, writes through one
// write path that notifies the change subscribers after each commit.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "LocalDBModel/Outbox/WidgetTaskMutationLease.h"
#include "LocalDBModel/OutboxRepository/LocalListOutboxDriver.h"
#include "LocalDBModel/OutboxRepository/LocalTaskOutboxDriver.h"
#include "LocalDBModel/Queries/LocalMaintenanceRepositories.h"
#include "LocalDBModel/Queries/WidgetDatabaseSnapshot.h"
#include "LocalDBModel/Repository/LocalMutationDrivers.h"
#include "LocalDBModel/Support/SupportRequestLocalSummary.h"
#include "LocalDBModel/SyncStore/LocalInitialSyncDriver.h"
#include "Persistence/Access/SqlConnectionPool.h"
#include "Persistence/Account/SqlInvalidations.h"
#include "Persistence/Account/SqlTaskCommentCountChanges.h"
#include "Persistence/Maintenance/TouchedTaskDocuments.h"
#include "Persistence/Rows/SqlUnreadableRows.h"
#include "Persistence/Watch/WatchTaskWrite.h"
#include "SyncContract/Outbox/OutboxLogic.h"

namespace quorla::persistence {

// Shared by every repository of one account session; any thread may call it. Reads run in one
// read transaction each and throw the access layer's errors; rows the decoders refuse are left
// out and reported (`reportUnreadableRow`). Writes run on
// the single writer: the write hook, the body and the hook again in one transaction; a throw from
// any of them rolls back and notifies nobody; after the commit the general callbacks are called,
// then the comment-count callbacks of the workspaces whose comments changed. The optimistic commits
// write the projection rows and append the outbox entry in one such write; a check that fails
// throws `LocalRepositoryWriteError::transactionFailed()`.
class SqlAccountDriver final : public local_db::LocalInitialSyncDriver,
                               public local_db::LocalTaskMutationDriver,
                               public local_db::LocalListMutationDriver,
                               public local_db::LocalCommentMutationDriver,
                               public local_db::LocalTaskOutboxDriver,
                               public local_db::LocalListOutboxDriver,
                               public local_db::LocalCompletedTaskPurgeRepository,
                               public local_db::LocalRecurrenceRepairRepository {
public:
    // `beforeWrite` may throw to refuse a write (a host whose right to write has lapsed).
    SqlAccountDriver(std::shared_ptr<SqlConnectionPool> pool, std::function<void()> beforeWrite);

    // A stored row that does not read (a value of the wrong storage class, a text its rule
    // refuses) is left out of every read of this driver, a single-row read answering none, and
    // reported here, whoever reads it; it stays as stored.
    void reportUnreadableRow(const local_db::LocalUnreadableRow& row) override;
    bool readInOneSnapshot(const std::function<void()>& reads) override;
    // Every row reported so far, each table and key once.
    [[nodiscard]] std::vector<local_db::LocalUnreadableRow> unreadableRows() const;
    // Records stale the documents of the projection rows reported unreadable and not yet recorded
    // (every write records them too), so the next opening rebuilds them. Throws as a write does.
    void recordDocumentsToRebuild();

    // Folds the search columns of every task and subtask again in one write, then notifies the
    // general callbacks. Any text is folded, readings of any length included (a stored document
    // may carry any reading, and refusing one would fail every opening for good); a task or
    // subtask row whose texts are of the wrong storage class is reported and left as stored.
    void reindexTaskSearchProjections() override;
    // Makes the search index again from the stored tasks and subtasks when a table or trigger of
    // it is missing or its structure does not read (either would fail every write of a task), and
    // says so in the log. Damage deeper in its data is found and mended by the search that meets
    // it, which answers by the scan.
    void restoreTaskSearchIndex();
    // What the projection was last made fresh for at an opening; none before the first, or when
    // its row does not read.
    struct ProjectionFreshness {
        std::int64_t projectionVersion = 0;
        std::string searchFolding;
        bool operator==(const ProjectionFreshness&) const = default;
    };
    [[nodiscard]] std::optional<ProjectionFreshness> readProjectionFreshness();
    // Records the projection fresh for `freshness` and forgets every stale document, in one write.
    void markProjectionFresh(const ProjectionFreshness& freshness);
    std::vector<local_db::SubtaskProjectionRecord> readSubtasks(
        const domain::WorkspaceId& workspaceId, const std::string& taskId) override;
    std::vector<local_db::TaskAssigneeProjectionRecord> readTaskAssignees(
        const domain::WorkspaceId& workspaceId, const std::string& taskId) override;
    std::vector<local_db::TaskReminderProjectionRecord> readTaskReminders(
        const domain::WorkspaceId& workspaceId, const std::string& taskId) override;
    // One read: one statement per kind for up to `kMostTaskIdsPerChildStatement` tasks of a
    // workspace.
    std::vector<local_db::LocalTaskChildRows> readTaskChildRows(
        const std::vector<local_db::TaskProjectionRecord>& tasks) override;
    std::unordered_map<domain::TaskId, std::int64_t> readTaskCommentCounts(
        const domain::WorkspaceId& workspaceId) override;
    std::vector<local_db::CommentProjectionRecord> readComments(
        const domain::WorkspaceId& workspaceId, const std::string& taskId) override;
    // None for a path never stored and for a damaged row.
    std::optional<local_db::LocalRawDocumentRecord> readRawDocument(
        const std::string& documentPath) override;
    // A cursor row that does not read (a column of the wrong class, a position the instant,
    // identifier or cursor rules refuse) is reported and reads as no row.
    local_db::LocalSyncCollectionProgress readCollectionProgress(
        const domain::WorkspaceId& workspaceId, sync::SyncCollection collection) override;
    std::optional<local_db::ListProjectionRecord> readList(const domain::WorkspaceId& workspaceId,
                                                           const std::string& listId) override;
    std::vector<local_db::ListProjectionRecord> readLists(
        const domain::WorkspaceId& workspaceId) override;
    std::vector<local_db::MembershipProjectionRecord> readMemberships(
        const domain::WorkspaceId& workspaceId) override;
    std::vector<local_db::TaskProjectionRecord> readOpenTasksDueBefore(
        const domain::WorkspaceId& workspaceId, std::int64_t seconds) override;
    std::vector<local_db::PendingWorkspaceArtifactCleanupRecord>
    readPendingWorkspaceArtifactCleanups(const domain::UserId& userId) override;
    std::vector<local_db::LocalAttachmentCacheEvictionRecord> readPendingAttachmentCacheEvictions(
        const domain::WorkspaceId& workspaceId) override;
    std::vector<domain::WorkspaceId> readPendingAttachmentCacheEvictionWorkspaceIds() override;
    bool readUserCreatedTaskExists() override;
    std::int64_t readWorkspaceTaskCount(const domain::WorkspaceId& workspaceId) override;
    std::vector<local_db::TaskProjectionRecord> readTasks(const domain::WorkspaceId& workspaceId,
                                                          const std::string& listId) override;
    local_db::ListTaskPageRows readListTaskPage(
        const domain::WorkspaceId& workspaceId, const std::string& listId,
        const local_db::ListTaskPageRequest& request) override;
    std::vector<local_db::TaskProjectionRecord> readVisibleListTasks(
        const domain::WorkspaceId& workspaceId, const std::string& listId,
        const std::optional<domain::Instant>& completedAfter, bool hidesImmediately) override;
    // The ids alone, then each task asked for by its key; neither when none of them is visible.
    local_db::VisibleListTaskRows readVisibleListTasksAmong(
        const domain::WorkspaceId& workspaceId, const std::string& listId,
        const std::optional<domain::Instant>& completedAfter, bool hidesImmediately,
        const std::set<std::string>& taskIds) override;
    // Through the tasks its own writes note (TouchedTaskDocuments); another process's changes
    // uncheck every task.
    std::shared_ptr<local_db::TouchedTaskFollower> followTouchedTasks(
        const domain::WorkspaceId& workspaceId) override;
    std::int64_t readPreviousCompletedTaskCount(const domain::WorkspaceId& workspaceId,
                                                const std::string& listId,
                                                const domain::Instant& completedThrough,
                                                bool hidesImmediately) override;
    std::vector<local_db::TaskProjectionRecord> readPreviousCompletedTasks(
        const domain::WorkspaceId& workspaceId, const std::string& listId,
        const domain::Instant& completedThrough, bool hidesImmediately,
        const std::optional<local_db::PreviousCompletedTaskCursor>& after,
        std::int64_t limit) override;
    std::optional<local_db::TaskProjectionRecord> readTask(const domain::WorkspaceId& workspaceId,
                                                           const std::string& taskId) override;
    std::vector<local_db::TaskProjectionRecord> readTasksWithAttachments(
        const domain::WorkspaceId& workspaceId) override;
    // `normalizedQuery` matches as a literal substring ("%" and "_" included) of the folded
    // title, note or title reading, or of a subtask's folded text or reading.
    std::vector<local_db::TaskProjectionRecord> readTaskSearchMatches(
        const domain::WorkspaceId& workspaceId, const std::string& normalizedQuery,
        std::optional<std::int64_t> limit) override;
    std::optional<local_db::UserProjectionRecord> readUser(const domain::UserId& userId) override;
    std::vector<local_db::UserWorkspaceAccessRecord> readUserWorkspaceAccess(
        const domain::UserId& userId) override;
    std::optional<local_db::WorkspaceProjectionRecord> readWorkspace(
        const domain::WorkspaceId& workspaceId) override;
    local_db::ReactiveQuerySubscription subscribeTaskCommentCounts(
        const domain::WorkspaceId& workspaceId,
        local_db::LocalSyncChangeCallback onChange) override;
    local_db::ReactiveQuerySubscription subscribe(
        local_db::LocalSyncChangeCallback onChange) override;
    void transaction(
        const std::function<void(local_db::LocalInitialSyncTransaction&)>& body) override;

    // Fails when a task row would be deleted other than exactly once.
    void commitOptimisticTaskDeletion(
        const local_db::CommitOptimisticTaskDeletionInput& input) override;
    // Inserts the task for a create, else updates exactly one stored row (keeping its projection
    // version); a status change stores the outbox row's id as the completion sequence (NULL when
    // reopened).
    void commitOptimisticTaskMutation(
        const local_db::CommitOptimisticTaskMutationInput& input) override;
    // Deletes the list with its tasks (at most 400, none under `requireEmpty`); the workspace's
    // last list is never deleted.
    void commitOptimisticListDeletion(const sync::QueuedListOutboxEntry& entry) override;
    // The source's tasks in (order key, id) order must be exactly the command's provisional
    // orders (at most 400); each moves to its provisional key in the destination.
    void commitOptimisticListDeletionAndTaskMove(
        const local_db::CommitOptimisticListDeletionAndTaskMoveInput& input) override;
    // Creates (at most 100 lists a workspace), renames or moves the list; a deletion fails.
    void commitOptimisticListMutation(
        const local_db::CommitOptimisticListMutationInput& input) override;
    // Fails when the task has no stored row.
    void commitOptimisticCommentMutation(
        const local_db::CommitOptimisticCommentMutationInput& input) override;

    // Notifies only when the body changed projection rows.
    void outboxTransaction(
        const std::function<void(local_db::LocalTaskOutboxTransaction&)>& body) override;

    // Notifies only when the body changed list or task rows.
    void listOutboxTransaction(
        const std::function<void(local_db::LocalListOutboxTransaction&)>& body) override;

    // Calls every registered callback; for writes another process reported.
    void invalidateExternalChanges();
    // How many change callbacks are registered now, of both kinds.
    [[nodiscard]] std::size_t changeRegistrationCount() const;

    // Maintenance (Persistence/Maintenance/): stored completed tasks first, then stray documents.
    std::vector<local_db::LocalCompletedTaskPurgeCandidate> readCompletedTaskPurgeCandidates(
        const domain::WorkspaceId& workspaceId) override;
    // Leaves the outbox alone: pending mutations of a purged task are settled by the push side.
    std::vector<domain::AttachmentId> applyCompletedTaskPurge(
        const domain::WorkspaceId& workspaceId,
        const std::vector<domain::TaskId>& removedTaskIds) override;
    local_db::ReactiveQuery<local_db::LocalRecurrenceRepairState,
                            local_db::LocalRepositoryReadError>
    observeRecurrenceRepairState(const domain::WorkspaceId& workspaceId) override;
    // The workspace's open and completed task rows, list rows and reminders of stored tasks.
    local_db::SupportRequestLocalWorkspaceCounts readSupportRequestWorkspaceCounts(
        const domain::WorkspaceId& workspaceId);
    // Queued and in-flight rows of both outboxes, over every workspace.
    std::int64_t readSupportRequestPendingMutationCount();

    // Widget (Persistence/Widget/): none without a users row for the user; a workspace whose rows
    // do not read or convert, or whose members leave the user out, is left out alone, and so is a
    // list or open task that does not read or convert.
    std::optional<local_db::WidgetDatabaseSnapshot> readWidgetDatabase(
        const domain::UserId& userId);
    // The operation ids of the rejected task mutations.
    std::unordered_set<std::string> readTaskMutationRejectionIDs();
    // Completes the open task in the write path and appends its status mutation in flight under
    // `lease` (the row's sequence kept as the completion sequence); none, with nothing written
    // but the callbacks still called, for a completed task. Throws `WidgetCompletionError`
    // (`invalidLease` before any statement), the decoders' and domain rules' errors, and
    // `LocalRepositoryWriteError::transactionFailed()` when the update changes other than 1 row.
    std::optional<sync::InFlightTaskOutboxEntry> completeWidgetTask(
        const domain::UserId& userId, const domain::WorkspaceId& workspaceId,
        const domain::TaskId& taskId, const sync::LocalOperationId& operationId,
        const local_db::WidgetTaskMutationLease& lease);
    // The operation's entry when it is held under exactly `lease` (or, with `claimQueued`, still
    // queued, then claimed under the lease) and neither outbox holds an earlier entry of its
    // workspace; otherwise none. One write without hook or notification; `invalidLease` first.
    std::optional<sync::InFlightTaskOutboxEntry> prepareWidgetTaskMutation(
        const sync::LocalOperationId& operationId, const local_db::WidgetTaskMutationLease& lease,
        bool claimQueued);
    // Puts the operation's entry back in the queue when it is in flight under exactly `lease`;
    // any other entry stays. One write without hook or notification; the lease is not checked.
    void retryWidgetTaskMutation(const sync::LocalOperationId& operationId,
                                 const local_db::WidgetTaskMutationLease& lease);

    // Watch (Persistence/Watch/): whether every task has a row, an outbox entry, a stored document
    // or a confirmed deletion in the workspace (true for none). Here and in `writeWatchTasks`, an
    // identifier that cannot name a document throws `FirestoreDocumentPathError`.
    bool hasWatchTaskRecords(const domain::WorkspaceId& workspaceId,
                             const std::vector<domain::TaskId>& taskIds);
    // In one write: the access checks, then each creation not yet known, last to first, above the
    // list's first open unpinned task, queued with its schedule update when its due is scheduled,
    // then the deletion when both `deleting` and `deletionID` are given and the task is stored.
    // The operation ids written, in order. Throws `WidgetCompletionError` (`accountUnavailable`,
    // `workspaceLeft`, `listDeleted`), `LocalRepositoryWriteError::transactionFailed()` before
    // anything is written when an operation id to write repeats another of the call or a task
    // outbox entry's, and the domain rules' `DomainError`; any throw rolls back.
    std::vector<sync::LocalOperationId> writeWatchTasks(
        const domain::UserId& userId, const domain::WorkspaceId& workspaceId,
        const domain::ListId& listId, const std::vector<WatchTaskWrite>& creates,
        const std::optional<domain::TaskId>& deleting,
        const std::optional<sync::LocalOperationId>& deletionID);

private:
    // The write path shared by every write of the driver.
    void write(const std::function<void(SqlConnection&, SqlTaskCommentCountChanges&)>& body);
    // The write path, notifying after the commit only when the body returned true.
    void writeNotifyingIf(
        const std::function<bool(SqlConnection&, SqlTaskCommentCountChanges&)>& body);

    std::shared_ptr<SqlConnectionPool> pool_;
    std::shared_ptr<SqlInvalidations> invalidations_ = std::make_shared<SqlInvalidations>();
    std::shared_ptr<SqlUnreadableRows> unreadable_ = std::make_shared<SqlUnreadableRows>();
    // The task documents each commit touched, for the recurrence repair's checks.
    std::shared_ptr<TouchedTaskDocumentLog> touchedTasks_ =
        std::make_shared<TouchedTaskDocumentLog>();
    std::atomic<bool> notesTouchedTasks_ = false;
    std::function<void()> beforeWrite_;
};

}  // namespace quorla::persistence
