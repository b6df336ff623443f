/*
 * Carries a whole in-memory sync state into a migrated account database and reads it back, so that
 * suites can run against real tables. Setting a state happens in one pool write, which empties the
 * covered tables and then fills them section by section, partly through the account transaction
 * and partly with direct SQL. Reading a state goes table by table through the row decoders. The
 * account driver works on the same pool, so both sides see the same database.
 */
#include "Persistence/testing/SqlSyncStore.h"

#include <optional>
#include <string>
#include <utility>
#include <variant>

#include "Persistence/Access/SqlArguments.h"
#include "Persistence/Access/SqlColumnReaders.h"
#include "Persistence/Account/SqlAccountTransaction.h"
#include "Persistence/Rows/AccountRowDecoders.h"
#include "Persistence/Rows/ProjectionRowDecoders.h"
#include "Persistence/Rows/SyncRowDecoders.h"
#include "Persistence/testing/MigratedPool.h"
#include "Persistence/testing/OutboxRowInserts.h"

namespace quorla::persistence::testing {
namespace {

using local_db::SQLiteValue;
using local_db::testing::SyncStoreState;

// Every table a state covers, emptied before a state goes in.
constexpr const char* kStateTables[] = {
    "users",
    "user_workspace_access",
    "workspaces",
    "memberships",
    "lists",
    "tasks",
    "subtasks",
    "task_reminders",
    "task_assignees",
    "comments",
    "outbox",
    "list_outbox",
    "firestore_raw_documents",
    "sync_failures",
    "sync_cursors",
    "confirmed_deletions",
    "confirmed_placements",
    "pending_attachment_cache_evictions",
    "attachment_cache_eviction_cursors",
    "pending_workspace_artifact_cleanups",
};

// The rows of `table` in the order they went in; those of a table without row ids in key order.
std::vector<SqlRow> rowsOf(SqlConnection& reader, const std::string& table) {
    // `wr` is nonzero for a `WITHOUT ROWID` table. Such a table has no `rowid` column, so sorting
    // by it would make the query fail.
    const auto withoutRowIds = reader.fetchOne(
        "SELECT wr FROM pragma_table_list WHERE schema = 'main' AND name = ?", {boundText(table)});
    const bool keyOrder = withoutRowIds && readIntegerColumn(*withoutRowIds, "wr") != 0;
    // In a freshly emptied table SQLite hands out growing row ids, so this order is the order of
    // insertion. Where a column is an `INTEGER PRIMARY KEY`, it is the row id itself and its
    // values decide the order instead.
    return reader.fetchAll("SELECT * FROM " + table + (keyOrder ? "" : " ORDER BY rowid ASC"));
}

// `rows` must wrap the same connection as `writer`, so that both kinds of insert land in one
// write. Most map keys are ignored because the record carries its own; only cursors, artifact
// cleanups and completion sequences take their identity from the key.
void insertRows(SqlConnection& writer, SqlAccountTransaction& rows, const SyncStoreState& state) {
    for (const auto& [path, record] : state.rawDocuments) {
        rows.upsertRawDocument(record);
    }
    for (const std::string& path : state.unreadableRawDocuments) {
        // SQLite keeps the word `unreadable` as text even in an integer column, so reading the
        // update seconds as a number fails and `readState` reports the path as unreadable. The
        // document id is what follows the last slash: `workspaces/w/tasks/t1` gives `t1`. A path
        // without a slash is used whole, because `npos + 1` wraps to 0.
        writer.execute(
            "INSERT INTO firestore_raw_documents VALUES (?, ?, 'TASK', 1, 'ACTIVE', '{}', 0, "
            "'unreadable', NULL)",
            {boundText(path.substr(path.rfind('/') + 1)), boundText(path)});
    }
    for (const auto& [path, record] : state.syncFailures) {
        rows.writeSyncFailure(record);
    }
    for (const auto& [key, row] : state.syncCursors) {
        // A cursor row holds neither its workspace nor its collection; both come from the key, as
        // `first` and `second`. The statement names the collection first and the workspace sixth,
        // so the key's parts are bound in the opposite order.
        writer.execute(
            "INSERT INTO sync_cursors (collection, document_id, initial_sync_completed, "
            "updated_at_nanoseconds, updated_at_seconds, workspace_id, reread_pending) VALUES (?, "
            "?, ?, ?, ?, ?, ?)",
            {boundRawValue(key.second), boundOptionalText(row.position.documentId),
             boundFlag(row.position.initialSyncCompleted),
             boundOptionalInteger(row.position.updatedAtNanoseconds),
             boundOptionalInteger(row.position.updatedAtSeconds), boundText(key.first),
             boundFlag(row.rereadPending)});
    }
    for (const auto& [workspace, cursor] : state.attachmentCacheEvictionCursors) {
        rows.writeAttachmentCacheEvictionCursor(cursor);
    }
    for (const auto& eviction : state.pendingAttachmentCacheEvictions) {
        rows.writePendingAttachmentCacheEviction(eviction);
    }
    for (const auto& [user, workspace] : state.pendingWorkspaceArtifactCleanups) {
        rows.insertPendingWorkspaceArtifactCleanup(domain::UserId{user},
                                                   domain::WorkspaceId{workspace});
    }
    for (const auto& [path, deletion] : state.confirmedDeletions) {
        // The mutation sequence is stored exactly as the state gives it.
        writer.execute(
            "INSERT INTO confirmed_deletions (document_path, workspace_id, entity_kind, "
            "mutation_sequence) VALUES (?, ?, ?, ?)",
            {boundText(deletion.documentPath), boundText(deletion.workspaceId),
             boundRawValue(deletion.entityKind), boundInteger(deletion.mutationSequence)});
    }
    for (const auto& [path, placement] : state.confirmedPlacements) {
        rows.writeConfirmedPlacement(placement);
    }
    for (const auto& list : state.lists) {
        rows.upsertList(list);
    }
    for (const auto& task : state.tasks) {
        rows.insertTaskRow(task);
    }
    for (const auto& [key, sequence] : state.localCompletionSequences) {
        // The completion sequence is not part of the task record, so it is set by an update that
        // has to run after the tasks are inserted. An entry whose key matches no task changes no
        // row and is missing from the next read.
        writer.execute(
            "UPDATE tasks SET local_completion_sequence = ? WHERE workspace_id = ? AND id = ?",
            {boundInteger(sequence), boundText(key.first), boundText(key.second)});
    }
    for (const auto& subtask : state.subtasks) {
        rows.insertSubtaskRow(subtask);
    }
    for (const auto& reminder : state.taskReminders) {
        rows.insertTaskReminderRow(reminder);
    }
    for (const auto& assignee : state.taskAssignees) {
        rows.insertTaskAssigneeRow(assignee);
    }
    for (const auto& comment : state.comments) {
        rows.insertCommentRow(comment);
    }
    for (const auto& user : state.users) {
        rows.upsertUser(user);
    }
    for (const auto& access : state.userWorkspaceAccess) {
        rows.insertUserWorkspaceAccessRow(access);
    }
    for (const auto& workspace : state.workspaces) {
        rows.upsertWorkspace(workspace);
    }
    for (const auto& membership : state.memberships) {
        rows.insertMembershipRow(membership);
    }
    for (const auto& row : state.taskOutbox) {
        // The outbox rows bypass `rows` and keep the sequence and payload they were given.
        insertTaskOutboxRow(writer, row);
    }
    for (const auto& row : state.listOutbox) {
        insertListOutboxRow(writer, row);
    }
}

// Reads the columns by name, so their order in the table does not matter. A null workspace stays
// absent. The caller filters out the `USER_CONFIG` rows, which belong to the user config store.
local_db::LocalSyncFailureRecord decodeSyncFailureRow(const SqlRow& row) {
    return {.documentId = readTextColumn(row, "document_id"),
            .documentPath = readTextColumn(row, "document_path"),
            .entityKind = readChoiceColumn<local_db::LocalSyncEntityKind>(row, "entity_kind"),
            .errorCode = readTextColumn(row, "error_code"),
            .failedAtMilliseconds = readIntegerColumn(row, "failed_at_milliseconds"),
            .projectionVersion = readIntegerColumn(row, "projection_version"),
            .workspaceId = domain::toCanonicalText(readOptionalTextColumn(row, "workspace_id"))};
}

// Decodes the rows in the order `rowsOf` gives them, which is how the vectors of a state keep
// their order. Nothing is caught here, so an exception from `decode` ends the whole read.
template <class Record, class Decode>
std::vector<Record> decodedRowsOf(SqlConnection& reader, const std::string& table,
                                  const Decode& decode) {
    std::vector<Record> records;
    for (const SqlRow& row : rowsOf(reader, table)) {
        records.push_back(decode(row));
    }
    return records;
}

SyncStoreState readState(SqlConnection& reader) {
    SyncStoreState state;
    // `IS NOT` also keeps a row whose kind is null; with `<>` the comparison would yield null and
    // the row would silently disappear from the state.
    for (const SqlRow& row :
         reader.fetchAll("SELECT * FROM firestore_raw_documents WHERE entity_kind IS NOT "
                         "'USER_CONFIG' ORDER BY document_path ASC")) {
        try {
            const auto read = decodeRawDocumentRow(row);
            // The decoder returns a variant, and `std::get` throws when it holds something other
            // than a record. A row the decoder reports as bad and a row it throws on therefore end
            // up in the same handler.
            const auto& record = std::get<local_db::LocalRawDocumentRecord>(read.value);
            state.rawDocuments.emplace(record.documentPath.value, record);
        } catch (...) {
            // The path is the one column a damaged row still has to yield; a failure to read it is
            // not caught.
            state.unreadableRawDocuments.insert(readTextColumn(row, "document_path"));
        }
    }
    for (const SqlRow& row :
         reader.fetchAll("SELECT * FROM sync_failures WHERE entity_kind IS NOT 'USER_CONFIG'")) {
        auto failure = decodeSyncFailureRow(row);
        // `emplace` takes both arguments by reference, and the pair builds its key before its
        // value, so the path is copied before the record is moved away.
        state.syncFailures.emplace(failure.documentPath.value, std::move(failure));
    }
    for (const SqlRow& row : rowsOf(reader, "sync_cursors")) {
        const auto cursor = decodeSyncCursorRow(row);
        // Mirrors the insert: workspace and collection go back into the key and the rest into the
        // position. The reread flag is read straight from the row, beside the decoded cursor.
        state.syncCursors[{cursor.workspaceId.value, cursor.collection}] = {
            .position = {.documentId = cursor.documentId,
                         .initialSyncCompleted = cursor.initialSyncCompleted,
                         .updatedAtNanoseconds = cursor.updatedAtNanoseconds,
                         .updatedAtSeconds = cursor.updatedAtSeconds},
            .rereadPending = readFlagColumn(row, "reread_pending")};
    }
    for (const SqlRow& row : rowsOf(reader, "attachment_cache_eviction_cursors")) {
        // The decoder takes the workspace as a separate argument, so it is read from the row
        // first.
        const domain::WorkspaceId workspaceId{readTextColumn(row, "workspace_id")};
        state.attachmentCacheEvictionCursors.emplace(
            workspaceId.value, decodeAttachmentCacheEvictionCursorRow(row, workspaceId));
    }
    for (const SqlRow& row : rowsOf(reader, "pending_attachment_cache_evictions")) {
        state.pendingAttachmentCacheEvictions.push_back(decodeAttachmentCacheEvictionRow(
            row, domain::WorkspaceId{readTextColumn(row, "workspace_id")}));
    }
    for (const SqlRow& row : rowsOf(reader, "pending_workspace_artifact_cleanups")) {
        state.pendingWorkspaceArtifactCleanups.emplace(readTextColumn(row, "user_id"),
                                                       readTextColumn(row, "workspace_id"));
    }
    for (const SqlRow& row : rowsOf(reader, "confirmed_deletions")) {
        auto deletion = decodeConfirmedDeletionRow(row);
        state.confirmedDeletions.emplace(deletion.documentPath.value, std::move(deletion));
    }
    for (const SqlRow& row : rowsOf(reader, "confirmed_placements")) {
        auto placement = decodeConfirmedPlacementRow(row);
        state.confirmedPlacements.emplace(placement.documentPath.value, std::move(placement));
    }
    state.lists = decodedRowsOf<local_db::ListProjectionRecord>(reader, "lists", decodeListRow);
    for (const SqlRow& row : rowsOf(reader, "tasks")) {
        state.tasks.push_back(decodeTaskRow(row));
        // A null sequence makes no entry, so the map lists just the tasks that have one. `back()`
        // is the task decoded just above, which supplies the key.
        if (const auto sequence = readOptionalIntegerColumn(row, "local_completion_sequence")) {
            state.localCompletionSequences[{state.tasks.back().workspaceId.value,
                                            state.tasks.back().id.value}] = *sequence;
        }
    }
    state.subtasks =
        decodedRowsOf<local_db::SubtaskProjectionRecord>(reader, "subtasks", decodeSubtaskRow);
    state.taskReminders = decodedRowsOf<local_db::TaskReminderProjectionRecord>(
        reader, "task_reminders", decodeTaskReminderRow);
    state.taskAssignees = decodedRowsOf<local_db::TaskAssigneeProjectionRecord>(
        reader, "task_assignees", decodeTaskAssigneeRow);
    state.comments =
        decodedRowsOf<local_db::CommentProjectionRecord>(reader, "comments", decodeCommentRow);
    state.users = decodedRowsOf<local_db::UserProjectionRecord>(reader, "users", decodeUserRow);
    state.userWorkspaceAccess = decodedRowsOf<local_db::UserWorkspaceAccessRecord>(
        reader, "user_workspace_access", decodeUserWorkspaceAccessRow);
    state.workspaces = decodedRowsOf<local_db::WorkspaceProjectionRecord>(reader, "workspaces",
                                                                          decodeWorkspaceRow);
    state.memberships = decodedRowsOf<local_db::MembershipProjectionRecord>(reader, "memberships",
                                                                            decodeMembershipRow);
    state.taskOutbox =
        decodedRowsOf<local_db::LocalTaskOutboxRow>(reader, "outbox", decodeTaskOutboxRow);
    state.listOutbox =
        decodedRowsOf<local_db::LocalListOutboxRow>(reader, "list_outbox", decodeListOutboxRow);
    return state;
}

}  // namespace

// Members are initialised in the order the class declares them, and each one here needs the one
// before: folder, pool, account driver, instrumented driver. They are destroyed in reverse, so the
// store lets go of its pool before the folder. The callback given to the account driver does
// nothing.
SqlSyncStore::SqlSyncStore()
    : pool_(openMigratedPool(folder_.file())),
      account_(std::make_shared<SqlAccountDriver>(pool_, [] {})),
      driver_(std::make_shared<local_db::testing::InstrumentedSyncDriver>(account_)) {}

local_db::testing::SyncStoreFactory SqlSyncStore::factory() {
    // Each call builds a new store with its own folder and database, so no rows carry over from
    // one store to the next.
    return [] { return std::make_unique<SqlSyncStore>(); };
}

std::shared_ptr<local_db::testing::InstrumentedSyncDriver> SqlSyncStore::driver() {
    return driver_;
}

void SqlSyncStore::setState(const SyncStoreState& state) {
    pool_->write([&state](SqlConnection& writer) {
        // Emptying the tables first makes the new state replace the old one instead of adding to
        // it. The deletes do not look at the kind, so `USER_CONFIG` documents and failures go too,
        // although `readState` never shows them. Tables outside the list, such as `user_configs`,
        // are not named here.
        for (const char* table : kStateTables) {
            writer.execute(std::string("DELETE FROM ") + table);
        }
        // The transaction is handed these two collectors, so they are declared before it and
        // outlive it. Whatever it puts in them is dropped when the write ends; nothing here passes
        // it on to the driver.
        SqlTaskCommentCountChanges changes;
        SqlUnreadableRows unreadable;
        SqlAccountTransaction rows(writer, changes, unreadable);
        insertRows(writer, rows, state);
    });
}

SyncStoreState SqlSyncStore::state() {
    // Reads through the pool rather than the driver, so looking at the state does not go through
    // the instrumentation.
    return pool_->read([](SqlConnection& reader) { return readState(reader); });
}

std::vector<local_db::LocalUnreadableRow> SqlSyncStore::unreadableRows() {
    // This and the two counts below ask the account driver directly, past the instrumented wrapper
    // that `driver()` returns.
    return account_->unreadableRows();
}

std::int64_t SqlSyncStore::pendingMutationCount() {
    return account_->readSupportRequestPendingMutationCount();
}

local_db::SupportRequestLocalWorkspaceCounts SqlSyncStore::workspaceCounts(
    const domain::WorkspaceId& workspaceId) {
    return account_->readSupportRequestWorkspaceCounts(workspaceId);
}

}  // namespace quorla::persistence::testing
