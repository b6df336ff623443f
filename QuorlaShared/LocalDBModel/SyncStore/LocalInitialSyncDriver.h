// What the sync store asks of the device storage: synchronous reads that throw on a storage
// failure, change subscriptions, and write transactions whose requirements are the transaction
// interface. Task and list ids are passed as their text; text orderings are byte-wise ascending.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "Domain/Core/Identifiers.h"
#include "Domain/Time/Instant.h"
#include "LocalDBModel/Outbox/LocalOutboxRows.h"
#include "LocalDBModel/Rows/CommentProjectionRecord.h"
#include "LocalDBModel/Rows/ListProjectionRecord.h"
#include "LocalDBModel/Rows/LocalUnreadableRow.h"
#include "LocalDBModel/Rows/TaskChildProjectionRecords.h"
#include "LocalDBModel/Rows/TaskProjectionRecord.h"
#include "LocalDBModel/Rows/UserProjectionRecords.h"
#include "LocalDBModel/Rows/WorkspaceProjectionRecords.h"
#include "LocalDBModel/SyncStore/Ledgers/ConfirmedLedgerRecords.h"
#include "LocalDBModel/SyncStore/Ledgers/LocalSyncCursorRecords.h"
#include "LocalDBModel/SyncStore/Ledgers/LocalSyncMaintenanceRecords.h"
#include "LocalDBModel/SyncStore/LocalSyncRawDocuments.h"
#include "LocalDBModel/SyncStore/Reads/ListTaskPage.h"
#include "LocalDBModel/SyncStore/Reads/PreviousCompletedTaskCursor.h"
#include "LocalDBModel/SyncStore/Reads/ReactiveQuerySubscription.h"
#include "LocalDBModel/SyncStore/Reads/TouchedTasks.h"

namespace quorla::local_db {

// The subtask, reminder and assignee rows of one task row, each kind in the order of its own read.
struct LocalTaskChildRows {
    std::vector<SubtaskProjectionRecord> subtasks;
    std::vector<TaskReminderProjectionRecord> reminders;
    std::vector<TaskAssigneeProjectionRecord> assignees;
};

// The writes of one sync transaction. Each runs inside the driver's `transaction`, sees the
// writes made earlier in it, and throws on a storage failure, which rolls the whole transaction
// back.
class LocalInitialSyncTransaction {
public:
    virtual ~LocalInitialSyncTransaction() = default;

    // As the driver's `reportUnreadableRow`, for a row the transaction's steps skip.
    virtual void reportUnreadableRow(const LocalUnreadableRow& row) = 0;

    // Clears the reread-pending flag of the collection's cursor row; nothing without a row.
    virtual void clearCollectionRereadPending(const domain::WorkspaceId& workspaceId,
                                              sync::SyncCollection collection) = 0;
    // Deletes the pending eviction of the record's workspace, generation, kind and attachment id.
    // True when exactly one was deleted, or none was and the generation holds nothing; false when
    // the generation still holds a different eviction.
    virtual bool removePendingAttachmentCacheEviction(
        const LocalAttachmentCacheEvictionRecord& record) = 0;
    virtual void deletePendingAttachmentCacheEvictions(const domain::WorkspaceId& workspaceId) = 0;
    virtual void deleteSyncFailure(const std::string& documentPath) = 0;
    // The list row only; the list's tasks are not touched.
    virtual void deleteList(const domain::WorkspaceId& workspaceId, const std::string& listId) = 0;
    virtual void deletePendingWorkspaceArtifactCleanup(const domain::UserId& userId,
                                                       const domain::WorkspaceId& workspaceId) = 0;
    // The task's subtask, comment, reminder and assignee rows, then its row; a comment change.
    virtual void deleteTask(const domain::WorkspaceId& workspaceId, const std::string& taskId) = 0;
    // Every row that carries the workspace (pending artifact clean-ups excepted), then the
    // workspace row; a comment change.
    virtual void deleteWorkspace(const domain::WorkspaceId& workspaceId) = 0;
    virtual std::optional<LocalAttachmentCacheEvictionCursorRecord>
    readAttachmentCacheEvictionCursor(const domain::WorkspaceId& workspaceId) = 0;
    // By generation ascending.
    virtual std::vector<LocalAttachmentCacheEvictionRecord> readPendingAttachmentCacheEvictions(
        const domain::WorkspaceId& workspaceId) = 0;
    // Nothing when the pair is already recorded.
    virtual void insertPendingWorkspaceArtifactCleanup(const domain::UserId& userId,
                                                       const domain::WorkspaceId& workspaceId) = 0;
    // Inserts the cursor or replaces the workspace's generation.
    virtual void writeAttachmentCacheEvictionCursor(
        const LocalAttachmentCacheEvictionCursorRecord& record) = 0;
    // One pending eviction per workspace and generation: an existing one takes the record's kind
    // and attachment id.
    virtual void writePendingAttachmentCacheEviction(
        const LocalAttachmentCacheEvictionRecord& record) = 0;
    virtual std::optional<LocalRawDocumentRecord> readRawDocument(
        const std::string& documentPath) = 0;
    // At most `limit` stored document rows whose path comes strictly after `afterPath` (all
    // without one), by path; a row that does not read comes as `LocalUnreadableRawDocument`. Read
    // from what this transaction sees: a page read here and the writes made from it see one state
    // of the storage.
    virtual std::vector<LocalRawDocumentReadResult> readRawDocumentsAfter(
        const std::optional<std::string>& afterPath, std::int64_t limit) = 0;
    virtual std::optional<LocalConfirmedDeletionRecord> readConfirmedDeletion(
        const std::string& documentPath) = 0;
    virtual std::optional<LocalConfirmedPlacementRecord> readConfirmedPlacement(
        const std::string& documentPath) = 0;
    // Whether the ledgers, or the workspace's task outbox, may hold any row: false only when they
    // hold none, so a writer may skip its reads of them. The defaults answer true.
    virtual bool mayHoldConfirmedDeletions();
    virtual bool mayHoldConfirmedPlacements();
    virtual bool mayHoldTaskOutboxRows(const domain::WorkspaceId& workspaceId);
    // For an existing path: the larger revision, order key and list from the incoming record only
    // when its revision is strictly larger, the larger sequence.
    virtual void writeConfirmedPlacement(const LocalConfirmedPlacementRecord& record) = 0;
    // By sequence ascending.
    virtual std::vector<LocalTaskOutboxRow> readTaskOutboxRows(
        const domain::WorkspaceId& workspaceId, const std::string& taskId) = 0;
    // By sequence ascending.
    virtual std::vector<LocalListOutboxRow> readListOutboxRows(
        const domain::WorkspaceId& workspaceId) = 0;
    // By workspace id.
    virtual std::vector<UserWorkspaceAccessRecord> readUserWorkspaceAccess(
        const domain::UserId& userId) = 0;
    // Each replace deletes the task's rows of its kind, then inserts the given rows.
    virtual void replaceSubtasks(const domain::WorkspaceId& workspaceId, const std::string& taskId,
                                 const std::vector<SubtaskProjectionRecord>& rows) = 0;
    virtual void replaceTaskAssignees(const domain::WorkspaceId& workspaceId,
                                      const std::string& taskId,
                                      const std::vector<TaskAssigneeProjectionRecord>& rows) = 0;
    virtual void replaceTaskReminders(const domain::WorkspaceId& workspaceId,
                                      const std::string& taskId,
                                      const std::vector<TaskReminderProjectionRecord>& rows) = 0;
    // The three replaces above for one task, subtasks first, then reminders and assignees; a
    // driver may read the stored rows of all three kinds at once.
    virtual void replaceTaskChildRows(const domain::WorkspaceId& workspaceId,
                                      const std::string& taskId, const LocalTaskChildRows& rows);
    // The workspace's tasks `taskIds` are about to have their child rows replaced: a driver may
    // read their stored rows in one go. The default reads nothing.
    virtual void readTaskChildRowsAhead(const domain::WorkspaceId& workspaceId,
                                        const std::vector<std::string>& taskIds);
    // A comment change of the workspace.
    virtual void replaceComments(const domain::WorkspaceId& workspaceId, const std::string& taskId,
                                 const std::vector<CommentProjectionRecord>& rows) = 0;
    // Deletes the collection's cursor row, then its projection rows (lists: list rows; tasks: task
    // rows with their children; comments: comment rows). Raw documents, failures, ledgers and
    // outboxes stay.
    virtual void resetCollection(const domain::WorkspaceId& workspaceId,
                                 sync::SyncCollection collection) = 0;
    virtual void replaceMemberships(const domain::WorkspaceId& workspaceId,
                                    const std::vector<MembershipProjectionRecord>& rows) = 0;
    virtual void replaceUserWorkspaceAccess(const domain::UserId& userId,
                                            const std::vector<UserWorkspaceAccessRecord>& rows) = 0;
    // Stores CursorRecordMerge of the stored position and the record; the reread flag stays.
    virtual void writeSyncCursor(const LocalSyncCursorRecord& record) = 0;
    // Each write or upsert inserts, or replaces the row of the same key.
    virtual void writeSyncFailure(const LocalSyncFailureRecord& record) = 0;
    virtual void upsertList(const ListProjectionRecord& row) = 0;
    virtual void upsertRawDocument(const LocalRawDocumentRecord& record) = 0;
    virtual void upsertTask(const TaskProjectionRecord& row) = 0;
    virtual void upsertUser(const UserProjectionRecord& row) = 0;
    virtual void upsertWorkspace(const WorkspaceProjectionRecord& row) = 0;
};

// A change callback: no arguments, callable from any thread.
using LocalSyncChangeCallback = std::function<void()>;

// The storage of the sync store. Reads throw on a storage failure. A stored row that does not read
// is left out of every read (a single-row read answers none) and reported through
// `reportUnreadableRow`; it stays as stored.
class LocalInitialSyncDriver {
public:
    virtual ~LocalInitialSyncDriver() = default;

    // Records and logs a stored row or document that does not read and was skipped, once per
    // table and key; any thread may call it.
    virtual void reportUnreadableRow(const LocalUnreadableRow& row) = 0;

    // Runs `reads`, a sequence of this driver's reads, from one snapshot of the storage where it
    // has snapshots, and answers whether it did; by default they run as they come.
    virtual bool readInOneSnapshot(const std::function<void()>& reads) {
        reads();
        return false;
    }

    // Brings the folded search columns of every stored task up to date.
    virtual void reindexTaskSearchProjections() = 0;
    // By order key, then id.
    virtual std::vector<SubtaskProjectionRecord> readSubtasks(
        const domain::WorkspaceId& workspaceId, const std::string& taskId) = 0;
    // By user id.
    virtual std::vector<TaskAssigneeProjectionRecord> readTaskAssignees(
        const domain::WorkspaceId& workspaceId, const std::string& taskId) = 0;
    // By id.
    virtual std::vector<TaskReminderProjectionRecord> readTaskReminders(
        const domain::WorkspaceId& workspaceId, const std::string& taskId) = 0;
    // The child rows of each task row (by its workspace and id), in the rows' order: what the
    // three reads above give for it. By default they run task by task, subtasks, reminders, then
    // assignees, and the first that throws stops the rest; a driver may read every task's rows of
    // a kind at once instead.
    virtual std::vector<LocalTaskChildRows> readTaskChildRows(
        const std::vector<TaskProjectionRecord>& tasks);
    // Tasks with at least one comment row.
    virtual std::unordered_map<domain::TaskId, std::int64_t> readTaskCommentCounts(
        const domain::WorkspaceId& workspaceId) = 0;
    // By creation seconds, creation nanoseconds, then id.
    virtual std::vector<CommentProjectionRecord> readComments(
        const domain::WorkspaceId& workspaceId, const std::string& taskId) = 0;
    virtual std::optional<LocalRawDocumentRecord> readRawDocument(
        const std::string& documentPath) = 0;
    // No row gives no cursor and both flags false; an incomplete position no cursor but the
    // flags; a stored position the identifier or cursor rules refuse makes the read throw.
    virtual LocalSyncCollectionProgress readCollectionProgress(
        const domain::WorkspaceId& workspaceId, sync::SyncCollection collection) = 0;
    virtual std::optional<ListProjectionRecord> readList(const domain::WorkspaceId& workspaceId,
                                                         const std::string& listId) = 0;
    // By order key, then id.
    virtual std::vector<ListProjectionRecord> readLists(const domain::WorkspaceId& workspaceId) = 0;
    // By user id.
    virtual std::vector<MembershipProjectionRecord> readMemberships(
        const domain::WorkspaceId& workspaceId) = 0;
    // Open tasks due before `seconds`, and open recurring tasks without a due that appeared
    // before it; by due seconds, due nanoseconds, order key, id.
    virtual std::vector<TaskProjectionRecord> readOpenTasksDueBefore(
        const domain::WorkspaceId& workspaceId, std::int64_t seconds) = 0;
    // By workspace id.
    virtual std::vector<PendingWorkspaceArtifactCleanupRecord> readPendingWorkspaceArtifactCleanups(
        const domain::UserId& userId) = 0;
    // By generation ascending.
    virtual std::vector<LocalAttachmentCacheEvictionRecord> readPendingAttachmentCacheEvictions(
        const domain::WorkspaceId& workspaceId) = 0;
    // Each workspace with a pending eviction, once, in order.
    virtual std::vector<domain::WorkspaceId> readPendingAttachmentCacheEvictionWorkspaceIds() = 0;
    // Whether any task row has no onboarding guide key.
    virtual bool readUserCreatedTaskExists() = 0;
    virtual std::int64_t readWorkspaceTaskCount(const domain::WorkspaceId& workspaceId) = 0;
    // By order key, then id.
    virtual std::vector<TaskProjectionRecord> readTasks(const domain::WorkspaceId& workspaceId,
                                                        const std::string& listId) = 0;
    // Up to `request.limit` rows of the list in each of its two orders after the request's keys
    // (Reads/ListTaskPage.h), in that order; no places unless `request.readsPlaces`.
    virtual ListTaskPageRows readListTaskPage(const domain::WorkspaceId& workspaceId,
                                              const std::string& listId,
                                              const ListTaskPageRequest& request) = 0;
    // Open tasks (pinned first, newest pin first, then order key, id), then completed ones: none
    // when `hidesImmediately`, all without `completedAfter`, else those completed later or not
    // known yet (unknown first by highest local completion sequence, then newest, then id).
    virtual std::vector<TaskProjectionRecord> readVisibleListTasks(
        const domain::WorkspaceId& workspaceId, const std::string& listId,
        const std::optional<domain::Instant>& completedAfter, bool hidesImmediately) = 0;
    // The ids `readVisibleListTasks` gives, in its order, and those of its rows whose id is among
    // `taskIds`, from one snapshot. By default from that full read; a driver may read the ids
    // alone and the rows asked for, none when no task of `taskIds` is visible (keepsOrder), and
    // for one open task asked for only the task before it (place).
    virtual VisibleListTaskRows readVisibleListTasksAmong(
        const domain::WorkspaceId& workspaceId, const std::string& listId,
        const std::optional<domain::Instant>& completedAfter, bool hidesImmediately,
        const std::set<std::string>& taskIds);
    // A follower of the tasks the workspace's commits touch, starting with every task unchecked;
    // none by default: a driver that cannot name them leaves every live read a full one.
    virtual std::shared_ptr<TouchedTaskFollower> followTouchedTasks(
        const domain::WorkspaceId& workspaceId);
    // Completed tasks of the list: all when `hidesImmediately`, else those completed at or before
    // `completedThrough`.
    virtual std::int64_t readPreviousCompletedTaskCount(const domain::WorkspaceId& workspaceId,
                                                        const std::string& listId,
                                                        const domain::Instant& completedThrough,
                                                        bool hidesImmediately) = 0;
    // Up to `limit` of the counted tasks, unknown completion first, then newest, then id; after a
    // cursor only those that sort after it.
    virtual std::vector<TaskProjectionRecord> readPreviousCompletedTasks(
        const domain::WorkspaceId& workspaceId, const std::string& listId,
        const domain::Instant& completedThrough, bool hidesImmediately,
        const std::optional<PreviousCompletedTaskCursor>& after, std::int64_t limit) = 0;
    virtual std::optional<TaskProjectionRecord> readTask(const domain::WorkspaceId& workspaceId,
                                                         const std::string& taskId) = 0;
    // Tasks holding at least one attachment, by id.
    virtual std::vector<TaskProjectionRecord> readTasksWithAttachments(
        const domain::WorkspaceId& workspaceId) = 0;
    // Tasks whose folded title, note or reading, or a subtask's folded text or reading, holds the
    // folded query literally; by order key, then id. With a limit only the first `limit` of them.
    virtual std::vector<TaskProjectionRecord> readTaskSearchMatches(
        const domain::WorkspaceId& workspaceId, const std::string& normalizedQuery,
        std::optional<std::int64_t> limit) = 0;
    virtual std::optional<UserProjectionRecord> readUser(const domain::UserId& userId) = 0;
    // By workspace id.
    virtual std::vector<UserWorkspaceAccessRecord> readUserWorkspaceAccess(
        const domain::UserId& userId) = 0;
    virtual std::optional<WorkspaceProjectionRecord> readWorkspace(
        const domain::WorkspaceId& workspaceId) = 0;
    // The callback runs after each committed transaction that changed the workspace's comments.
    virtual ReactiveQuerySubscription subscribeTaskCommentCounts(
        const domain::WorkspaceId& workspaceId, LocalSyncChangeCallback onChange) = 0;
    // The callback runs after every committed transaction and when another process changed the
    // database.
    virtual ReactiveQuerySubscription subscribe(LocalSyncChangeCallback onChange) = 0;
    // Runs `body` in one write transaction: commits when it returns, rolls everything back and
    // rethrows when it throws; after a commit calls the change callbacks outside any lock.
    virtual void transaction(const std::function<void(LocalInitialSyncTransaction&)>& body) = 0;
};

}  // namespace quorla::local_db
