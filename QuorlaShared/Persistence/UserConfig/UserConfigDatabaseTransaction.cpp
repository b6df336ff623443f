/*
 * Writes the local rows of one user configuration: its projection, its raw server document and its
 * sync failure. Each method binds the fields of its argument to a fixed SQL statement and runs it
 * through the connection given at construction. The class holds nothing but that reference, so the
 * connection must outlive it. The upserts replace whole rows by key and the deletes remove by the
 * same keys, so repeating a call with the same argument leaves the same rows.
 */
#include "Persistence/UserConfig/UserConfigDatabaseTransaction.h"

#include "Persistence/Access/SqlArguments.h"

namespace quorla::persistence {
// Removes the failure by path, the same key that the failure upsert conflicts on. A path without a
// failure matches no row, and nothing changes.
void UserConfigDatabaseTransaction::deleteSyncFailure(const std::string& documentPath) {
    db_.execute("DELETE FROM sync_failures WHERE document_path = ?", {boundText(documentPath)});
}

// Touches only the projection row; a raw document or failure stored for the same user stays until
// its own method changes it.
void UserConfigDatabaseTransaction::deleteUserConfig(const domain::UserId& userId) {
    db_.execute("DELETE FROM user_configs WHERE uid = ?", {boundText(userId.value)});
}

void UserConfigDatabaseTransaction::upsertSyncFailure(
    const local_db::LocalUserConfigFailureRecord& record) {
    // One failure is kept per document path: a second one overwrites every other column, so the
    // row tells of the latest failure only. The placeholders are positional, so the bound values
    // must stay in the order of the column list.
    db_.execute(
        "INSERT INTO sync_failures (document_id, document_path, entity_kind, error_code, "
        "failed_at_milliseconds, projection_version,\nworkspace_id) VALUES (?, ?, ?, ?, ?, ?, ?) "
        "ON CONFLICT(document_path) DO UPDATE SET document_id = excluded.document_id,\n"
        "entity_kind = excluded.entity_kind, error_code = excluded.error_code, "
        "failed_at_milliseconds = excluded.failed_at_milliseconds,\nprojection_version = "
        "excluded.projection_version, workspace_id = excluded.workspace_id",
        {boundText(record.documentId), boundText(record.documentPath),
         boundRawValue(local_db::LocalUserConfigEntityKind::userConfig),
         boundText(record.errorCode), boundInteger(record.failedAtMilliseconds),
         boundInteger(record.projectionVersion), boundOptionalText(record.workspaceId)});
}

void UserConfigDatabaseTransaction::upsertRawDocument(
    const local_db::LocalUserConfigRawDocumentRecord& record) {
    // The path is the conflict key, and the update time is stored as separate seconds and
    // nanoseconds columns. No time is compared here, so a record written later replaces the stored
    // one even when its update time is older.
    db_.execute(
        "INSERT INTO firestore_raw_documents (document_id, document_path, entity_kind, "
        "received_at_milliseconds, record_state,\ntagged_payload, updated_at_nanoseconds, "
        "updated_at_seconds, workspace_id) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)\n"
        "ON CONFLICT(document_path) DO UPDATE SET document_id = excluded.document_id, "
        "entity_kind = excluded.entity_kind,\nreceived_at_milliseconds = "
        "excluded.received_at_milliseconds, record_state = excluded.record_state,\n"
        "tagged_payload = excluded.tagged_payload, updated_at_nanoseconds = "
        "excluded.updated_at_nanoseconds,\nupdated_at_seconds = excluded.updated_at_seconds, "
        "workspace_id = excluded.workspace_id",
        {boundText(record.documentId), boundText(record.documentPath),
         boundRawValue(local_db::LocalUserConfigEntityKind::userConfig),
         boundInteger(record.receivedAtMilliseconds), boundRawValue(record.recordState),
         boundText(record.taggedPayload), boundInteger(record.updatedAtNanoseconds),
         boundInteger(record.updatedAtSeconds), boundOptionalText(record.workspaceId)});
}

void UserConfigDatabaseTransaction::upsertUserConfig(
    const local_db::UserConfigProjectionRecord& row) {
    // Keyed by uid, with the version stored as plain data: a lower version overwrites a higher
    // one. An absent announcements confirmation also replaces a stored one, since each non-key
    // column is taken from the new row.
    db_.execute(
        "INSERT INTO user_configs (uid, version, completed_task_visibility, display_json, "
        "workspace_display_json,\nupdated_at, task_row_display_json, announcements_confirmed_at)\n"
        "VALUES (?, ?, ?, ?, ?, ?, ?, ?)\nON CONFLICT(uid) DO UPDATE SET version = "
        "excluded.version,\ncompleted_task_visibility = excluded.completed_task_visibility, "
        "display_json = excluded.display_json,\nworkspace_display_json = "
        "excluded.workspace_display_json, updated_at = excluded.updated_at,\n"
        "task_row_display_json = excluded.task_row_display_json, announcements_confirmed_at = "
        "excluded.announcements_confirmed_at",
        {boundText(row.uid), boundInteger(row.version), boundRawValue(row.completedTaskVisibility),
         boundText(row.displayJson), boundText(row.workspaceDisplayJson), boundText(row.updatedAt),
         boundText(row.taskRowDisplayJson), boundOptionalText(row.announcementsConfirmedAt)});
}

}  // namespace quorla::persistence
