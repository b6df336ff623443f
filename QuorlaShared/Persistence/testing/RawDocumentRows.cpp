/*
 * Creates the raw document table directly, without the migrations, and plants rows in it field by
 * field. The insert names no columns, so the order of its nine values depends on the column order
 * in the create statement; change the two together.
 */
#include "Persistence/testing/RawDocumentRows.h"

#include "Domain/Core/RawValue.h"

namespace quorla::persistence::testing {

void createRawDocumentTable(SqlConnection& connection) {
    // There is no `IF NOT EXISTS`, so this fails on a database that already has the table, such as
    // a migrated one.
    connection.execute(
        "CREATE TABLE firestore_raw_documents (\n"
        "    document_id TEXT NOT NULL,\n"
        "    document_path TEXT PRIMARY KEY NOT NULL,\n"
        "    entity_kind TEXT NOT NULL,\n"
        "    received_at_milliseconds INTEGER NOT NULL,\n"
        "    record_state TEXT NOT NULL,\n"
        "    tagged_payload TEXT NOT NULL,\n"
        "    updated_at_nanoseconds INTEGER,\n"
        "    updated_at_seconds INTEGER,\n"
        "    workspace_id TEXT\n"
        ")");
}

void insertRawDocumentRow(SqlConnection& connection, const local_db::LocalRawDocumentRecord& record,
                          const std::optional<std::string>& entityKind) {
    using local_db::SQLiteValue;
    // A given `entityKind` is stored in place of the record's own kind, and an absent workspace is
    // bound as null. The path is the primary key, so a second row with the same path is rejected.
    connection.execute(
        "INSERT INTO firestore_raw_documents VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)",
        {SQLiteValue::text(record.documentId.value), SQLiteValue::text(record.documentPath.value),
         SQLiteValue::text(entityKind.value_or(std::string(domain::toRawValue(record.entityKind)))),
         SQLiteValue::integer(record.receivedAtMilliseconds),
         SQLiteValue::text(std::string(domain::toRawValue(record.recordState))),
         SQLiteValue::text(record.taggedPayload.value),
         SQLiteValue::integer(record.updatedAtNanoseconds),
         SQLiteValue::integer(record.updatedAtSeconds),
         record.workspaceId ? SQLiteValue::text(record.workspaceId->value) : SQLiteValue::null()});
}

}  // namespace quorla::persistence::testing
