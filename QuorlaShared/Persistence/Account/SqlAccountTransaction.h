// The reads and writes of one sync transaction on the account database's writer.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "LocalDBModel/SyncStore/LocalInitialSyncDriver.h"
#include "Persistence/Access/SqlConnection.h"
#include "Persistence/Access/SqlRow.h"
#include "Persistence/Account/SqlTaskCommentCountChanges.h"
#include "Persistence/Account/TaskChildRowsAhead.h"
#include "Persistence/Rows/SqlUnreadableRows.h"

namespace quorla::persistence {

// Runs every requirement as statements with bound arguments on the connection of an open write
// transaction, which it neither begins nor ends; a failing statement is thrown unchanged and stops
// the operation. A stored row that does not read is reported to `unreadable` and left out (a
// single-row read answers none). Deleting or replacing a task's rows or comments records the
// workspace in `commentCountChanges` once all of the operation's statements have succeeded. Other
// write transactions of the driver use the same row writers through a value of their own.
class SqlAccountTransaction final : public local_db::LocalInitialSyncTransaction {
public:
    SqlAccountTransaction(SqlConnection& db, SqlTaskCommentCountChanges& commentCountChanges,
                          SqlUnreadableRows& unreadable)
        : db_(db), commentCountChanges_(commentCountChanges), unreadable_(unreadable) {}

    void reportUnreadableRow(const local_db::LocalUnreadableRow& row) override;

    void clearCollectionRereadPending(const domain::WorkspaceId& workspaceId,
                                      sync::SyncCollection collection) override;
    // Deletes the exact entry (a reconcile entry matches only a NULL attachment id). True when it
    // was deleted or the generation holds nothing; false when another entry holds it.
    bool removePendingAttachmentCacheEviction(
        const local_db::LocalAttachmentCacheEvictionRecord& record) override;
    void deletePendingAttachmentCacheEvictions(const domain::WorkspaceId& workspaceId) override;
    void deleteSyncFailure(const std::string& documentPath) override;
    void deleteList(const domain::WorkspaceId& workspaceId, const std::string& listId) override;
    void deletePendingWorkspaceArtifactCleanup(const domain::UserId& userId,
                                               const domain::WorkspaceId& workspaceId) override;
    // Subtasks, comments, reminders, assignees, then the task row; raw documents, failures,
    // ledgers and outboxes stay.
    void deleteTask(const domain::WorkspaceId& workspaceId, const std::string& taskId) override;
    // The workspace's rows of 19 tables, then its `workspaces` row; users and pending artifact
    // clean-ups stay.
    void deleteWorkspace(const domain::WorkspaceId& workspaceId) override;
    // A generation outside 0 ... 2^53 - 1 does not read.
    std::optional<local_db::LocalAttachmentCacheEvictionCursorRecord>
    readAttachmentCacheEvictionCursor(const domain::WorkspaceId& workspaceId) override;
    std::vector<local_db::LocalAttachmentCacheEvictionRecord> readPendingAttachmentCacheEvictions(
        const domain::WorkspaceId& workspaceId) override;
    void insertPendingWorkspaceArtifactCleanup(const domain::UserId& userId,
                                               const domain::WorkspaceId& workspaceId) override;
    void writeAttachmentCacheEvictionCursor(
        const local_db::LocalAttachmentCacheEvictionCursorRecord& record) override;
    void writePendingAttachmentCacheEviction(
        const local_db::LocalAttachmentCacheEvictionRecord& record) override;
    // None for a path never stored and for a damaged row (no update time). A document that
    // `readRawDocumentsAfter` holds is answered once from there, without a statement.
    std::optional<local_db::LocalRawDocumentRecord> readRawDocument(
        const std::string& documentPath) override;
    // Holds each document of the page that reads, until a write that may change its row.
    std::vector<local_db::LocalRawDocumentReadResult> readRawDocumentsAfter(
        const std::optional<std::string>& afterPath, std::int64_t limit) override;
    // A page of the stale documents after `afterPath` ("" for the first), see
    // `readStaleRawDocumentsAfter`; held as `readRawDocumentsAfter` holds its page.
    std::vector<local_db::LocalRawDocumentReadResult> readStaleRawDocumentsAfter(
        const std::string& afterPath, std::int64_t limit, std::int64_t projectionVersion);
    std::optional<local_db::LocalConfirmedDeletionRecord> readConfirmedDeletion(
        const std::string& documentPath) override;
    std::optional<local_db::LocalConfirmedPlacementRecord> readConfirmedPlacement(
        const std::string& documentPath) override;
    // Each one statement: whether a row exists.
    bool mayHoldConfirmedDeletions() override;
    bool mayHoldConfirmedPlacements() override;
    bool mayHoldTaskOutboxRows(const domain::WorkspaceId& workspaceId) override;
    // On an existing path: the larger revision; order key and list only from a strictly larger
    // revision than the stored one; the larger sequence; path, kind and workspace stay.
    void writeConfirmedPlacement(const local_db::LocalConfirmedPlacementRecord& record) override;
    std::vector<local_db::LocalTaskOutboxRow> readTaskOutboxRows(
        const domain::WorkspaceId& workspaceId, const std::string& taskId) override;
    std::vector<local_db::LocalListOutboxRow> readListOutboxRows(
        const domain::WorkspaceId& workspaceId) override;
    std::vector<local_db::UserWorkspaceAccessRecord> readUserWorkspaceAccess(
        const domain::UserId& userId) override;
    void replaceSubtasks(const domain::WorkspaceId& workspaceId, const std::string& taskId,
                         const std::vector<local_db::SubtaskProjectionRecord>& rows) override;
    void replaceTaskAssignees(
        const domain::WorkspaceId& workspaceId, const std::string& taskId,
        const std::vector<local_db::TaskAssigneeProjectionRecord>& rows) override;
    void replaceTaskReminders(
        const domain::WorkspaceId& workspaceId, const std::string& taskId,
        const std::vector<local_db::TaskReminderProjectionRecord>& rows) override;
    // One statement reads the stored rows of the three kinds, unless a read ahead holds them.
    void replaceTaskChildRows(const domain::WorkspaceId& workspaceId, const std::string& taskId,
                              const local_db::LocalTaskChildRows& rows) override;
    // One statement per up to 100 tasks reads their stored rows of the three kinds.
    void readTaskChildRowsAhead(const domain::WorkspaceId& workspaceId,
                                const std::vector<std::string>& taskIds) override;
    void replaceComments(const domain::WorkspaceId& workspaceId, const std::string& taskId,
                         const std::vector<local_db::CommentProjectionRecord>& rows) override;
    void resetCollection(const domain::WorkspaceId& workspaceId,
                         sync::SyncCollection collection) override;
    void replaceMemberships(const domain::WorkspaceId& workspaceId,
                            const std::vector<local_db::MembershipProjectionRecord>& rows) override;
    void replaceUserWorkspaceAccess(
        const domain::UserId& userId,
        const std::vector<local_db::UserWorkspaceAccessRecord>& rows) override;
    // Stores the merge of the stored position and the record; `reread_pending` stays as stored.
    void writeSyncCursor(const local_db::LocalSyncCursorRecord& record) override;
    void writeSyncFailure(const local_db::LocalSyncFailureRecord& record) override;
    void upsertList(const local_db::ListProjectionRecord& row) override;
    void upsertRawDocument(const local_db::LocalRawDocumentRecord& record) override;
    // Writes the 30 task columns; `local_completion_sequence` keeps its stored value.
    void upsertTask(const local_db::TaskProjectionRecord& row) override;
    void upsertUser(const local_db::UserProjectionRecord& row) override;
    void upsertWorkspace(const local_db::WorkspaceProjectionRecord& row) override;

    // From here on this value writes a sync page, and only it runs statements on the connection
    // until `finishSyncPageWrites`, which whoever starts calls before the transaction ends. The
    // subtask, reminder and assignee rows a replace inserts wait in this value until the finish,
    // or until a read of the same task's rows or a delete in those tables needs them stored: they
    // then go in as a few multi-row inserts, in the order and with the row ids that inserting them
    // at once would give. Upserted task rows wait likewise until the finish or the next statement
    // that deletes, inserts or updates task rows, and go in as a few multi-row upserts in their
    // order, which give the rows, row ids and search index the single upserts would. A second
    // sync-failure deletion asks whether the table holds any row, and when it holds none the
    // deletions that follow are skipped until a failure is written.
    void startSyncPageWrites();
    void finishSyncPageWrites();

    // "DELETE FROM <table> WHERE workspace_id = ? AND task_id = ?" for one of the task's child
    // tables (a name of ours, never input).
    void deleteTaskChildRows(const char* table, const domain::WorkspaceId& workspaceId,
                             const std::string& taskId);
    // Plain inserts of one child row each: a stored row of the same key is a constraint error.
    void insertSubtaskRow(const local_db::SubtaskProjectionRecord& row);
    void insertTaskReminderRow(const local_db::TaskReminderProjectionRecord& row);
    void insertTaskAssigneeRow(const local_db::TaskAssigneeProjectionRecord& row);
    void insertCommentRow(const local_db::CommentProjectionRecord& row);
    void insertMembershipRow(const local_db::MembershipProjectionRecord& row);
    void insertUserWorkspaceAccessRow(const local_db::UserWorkspaceAccessRecord& row);
    // A plain insert of the 30 task columns: a stored task of the same key is a constraint error.
    void insertTaskRow(const local_db::TaskProjectionRecord& row);
    // Updates the stored task's columns but its key and projection version; the number of rows
    // changed (the caller decides what else than 1 means).
    [[nodiscard]] std::int64_t updateTaskRow(const local_db::TaskProjectionRecord& row);
    // `updateTaskRow` with `local_completion_sequence` set too, in the same statement.
    [[nodiscard]] std::int64_t updateTaskRowAndCompletionSequence(
        const local_db::TaskProjectionRecord& row,
        const local_db::SQLiteValue& localCompletionSequence);
    // `updateTaskRow` after a status change of the task whose row this transaction read as
    // `stored`, with `local_completion_sequence` set too. When no column but the status and its
    // instants differs from `stored`, only those are written, sparing the indexes over the rest.
    [[nodiscard]] std::int64_t updateTaskRowAfterStatusChange(
        const SqlRow& stored, const local_db::TaskProjectionRecord& row,
        const local_db::SQLiteValue& localCompletionSequence);

private:
    // The child tables are numbered as the one statement reading a task's stored rows of all
    // three reads them: subtasks, reminders, assignees.
    void insertDeferredChildRows();
    void upsertDeferredTaskRows();
    void insertDeferredChildRowsOf(const domain::WorkspaceId& workspaceId,
                                   const std::string& taskId);
    void replaceChildRowsOf(std::size_t table, const domain::WorkspaceId& workspaceId,
                            const std::string& taskId,
                            std::vector<std::vector<local_db::SQLiteValue>> rows);
    void writeChildRows(std::size_t table, const domain::WorkspaceId& workspaceId,
                        const std::string& taskId,
                        const std::vector<std::vector<local_db::SQLiteValue>>& stored,
                        std::vector<std::vector<local_db::SQLiteValue>> rows);
    // The page, its documents held in `rawDocumentsAhead_`.
    std::vector<local_db::LocalRawDocumentReadResult> holdingDocumentsOf(
        std::vector<local_db::LocalRawDocumentReadResult> page);

    SqlConnection& db_;
    SqlTaskCommentCountChanges& commentCountChanges_;
    SqlUnreadableRows& unreadable_;
    // Whether no sync failure is stored, asked at the second deletion of a page.
    bool holdsNoSyncFailure();

    bool writesSyncPage_ = false;
    int syncFailureDeletions_ = 0;
    bool noSyncFailure_ = false;
    std::array<std::vector<std::vector<local_db::SQLiteValue>>, 3> deferredChildRows_;
    std::vector<std::vector<local_db::SQLiteValue>> deferredTaskRows_;
    // The (workspace, task) keys whose rows wait.
    std::set<std::pair<std::string, std::string>> deferredChildTasks_;
    TaskChildRowsAhead childRowsAhead_;
    // By path: the stored documents a page read in this transaction, not yet handed out.
    std::map<std::string, local_db::LocalRawDocumentRecord> rawDocumentsAhead_;
};

}  // namespace quorla::persistence
