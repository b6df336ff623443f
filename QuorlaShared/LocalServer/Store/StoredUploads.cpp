/*
 * Follows an upload through one row: putUpload inserts it without an object, markUploadStored
 * records the hash and size of the bytes, and markUploadCompleted sets the final flag.
 * StoreReader::upload returns the row in whichever of these states it is. The two mark methods
 * update by key, so putUpload has to come first; for an unknown key they change no row and raise
 * no error.
 */
#include "LocalServer/Store/StoredUploads.h"

#include <string>

#include "LocalServer/Store/ServerStore.h"
#include "Persistence/Access/SqlColumnReaders.h"
#include "Persistence/Access/SqlConnection.h"

namespace quorla::local_server {
namespace {

using local_db::SQLiteValue;

SQLiteValue uploadText(std::string_view text) {
    return SQLiteValue::text(std::string(text));
}

// Columns are read by name, so the order SELECT * yields does not matter, but a renamed column
// must change here too. object_sha256 alone may be NULL and needs the optional reader; completed
// is an integer, with anything but 0 read as true.
StoredUpload uploadOfRow(const persistence::SqlRow& row) {
    StoredUpload upload{
        .objectKey = persistence::readTextColumn(row, "object_key"),
        .kind = persistence::readTextColumn(row, "kind"),
        .uid = persistence::readTextColumn(row, "uid"),
        .operationId = persistence::readTextColumn(row, "operation_id"),
        .workspaceId = persistence::readTextColumn(row, "workspace_id"),
        .taskId = persistence::readTextColumn(row, "task_id"),
        .fileName = persistence::readTextColumn(row, "file_name"),
        .mimeType = persistence::readTextColumn(row, "mime_type"),
        .declaredBytes = persistence::readIntegerColumn(row, "declared_bytes"),
        .expiresMicroseconds = persistence::readIntegerColumn(row, "expires_us"),
        .objectSha256 = persistence::readOptionalTextColumn(row, "object_sha256"),
        .objectBytes = persistence::readIntegerColumn(row, "object_bytes"),
        .completed = persistence::readIntegerColumn(row, "completed") != 0,
    };
    return upload;
}

}  // namespace

// A table that exists is left as it is, so a column added to this statement would not reach files
// that already have the table.
void ensureUploadTables(persistence::SqlConnection& sql) {
    // The object's file is "objects/<object_sha256>"; NULL until a PUT stored it.
    sql.execute(
        "CREATE TABLE IF NOT EXISTS uploads (object_key TEXT PRIMARY KEY NOT NULL,"
        " kind TEXT NOT NULL, uid TEXT NOT NULL, operation_id TEXT NOT NULL,"
        " workspace_id TEXT NOT NULL, task_id TEXT NOT NULL, file_name TEXT NOT NULL,"
        " mime_type TEXT NOT NULL, declared_bytes INTEGER NOT NULL, expires_us INTEGER NOT NULL,"
        " object_sha256 TEXT, object_bytes INTEGER NOT NULL DEFAULT 0,"
        " completed INTEGER NOT NULL DEFAULT 0) WITHOUT ROWID");
}

std::optional<StoredUpload> StoreReader::upload(std::string_view objectKey) const {
    const auto row =
        sql_.fetchOne("SELECT * FROM uploads WHERE object_key = ?", {uploadText(objectKey)});
    if (!row) {
        return std::nullopt;
    }
    return uploadOfRow(*row);
}

// The hash, size and completed flag of `upload` are not written: the new row starts with the
// column defaults NULL, 0 and 0. A key already present makes the insert fail, so a stored upload
// is not reset.
void StoreWriter::putUpload(const StoredUpload& upload) {
    sql_.execute(
        "INSERT INTO uploads (object_key, kind, uid, operation_id, workspace_id, task_id,"
        " file_name, mime_type, declared_bytes, expires_us) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
        {uploadText(upload.objectKey), uploadText(upload.kind), uploadText(upload.uid),
         uploadText(upload.operationId), uploadText(upload.workspaceId), uploadText(upload.taskId),
         uploadText(upload.fileName), uploadText(upload.mimeType),
         SQLiteValue::integer(upload.declaredBytes),
         SQLiteValue::integer(upload.expiresMicroseconds)});
}

// One statement sets both values, so no row has the new hash with the old size. A repeated call
// replaces them and leaves the completed flag alone.
void StoreWriter::markUploadStored(std::string_view objectKey, std::string_view sha256Hex,
                                   std::int64_t bytes) {
    sql_.execute("UPDATE uploads SET object_sha256 = ?, object_bytes = ? WHERE object_key = ?",
                 {uploadText(sha256Hex), SQLiteValue::integer(bytes), uploadText(objectKey)});
}

void StoreWriter::markUploadCompleted(std::string_view objectKey) {
    sql_.execute("UPDATE uploads SET completed = 1 WHERE object_key = ?", {uploadText(objectKey)});
}

}  // namespace quorla::local_server
