/*
 * Caches a byte sum for each workspace and decides on opening whether the sums still hold. Two
 * numbers in the meta table settle that: equal last_sequence and figures_through keep the sums,
 * and a difference clears them and moves the mark. Later writes have to move the mark along with
 * the log, or the next opening discards good sums.
 */
#include "LocalServer/Store/StoredWorkspaceFigures.h"

#include <string>
#include <string_view>
#include <variant>

#include <QLoggingCategory>

#include "LocalServer/Store/DocumentPath.h"
#include "LocalServer/Store/ServerStore.h"
#include "Persistence/Access/SqlConnection.h"

namespace quorla::local_server {
namespace {

Q_LOGGING_CATEGORY(storedFiguresLog, "quorla.local-server.store")

using local_db::SQLiteValue;

// What a workspace document can publish: 2^53-1.
constexpr std::int64_t kMostBytes = 9'007'199'254'740'991;

// A missing row or a value that is not an integer gives -1. A log at 0 without a mark therefore
// differs (0 against -1), and the first mark is written.
std::int64_t lastSequenceOf(persistence::SqlConnection& sql, std::string_view key) {
    const auto row =
        sql.fetchOne("SELECT value FROM meta WHERE key = ?", {SQLiteValue::text(std::string(key))});
    const auto* value = row ? std::get_if<std::int64_t>(&row->value("value").value) : nullptr;
    return value != nullptr ? *value : -1;
}

}  // namespace

void ensureWorkspaceFigures(persistence::SqlConnection& sql) {
    sql.execute(
        "CREATE TABLE IF NOT EXISTS workspace_figures (workspace_id TEXT PRIMARY KEY NOT NULL,"
        " attachment_bytes INTEGER NOT NULL) WITHOUT ROWID");
    const std::int64_t last = lastSequenceOf(sql, "last_sequence");
    if (lastSequenceOf(sql, "figures_through") == last) {
        return;
    }
    sql.execute("DELETE FROM workspace_figures");
    // Counts the rows the DELETE removed, so it must be asked before another statement writes. A
    // table just created has none, and no warning appears.
    if (sql.changes() > 0) {
        qCWarning(storedFiguresLog,
                  "another server wrote the store since its attachment sums were kept: "
                  "each workspace is counted again");
    }
    markWorkspaceFiguresCurrent(sql, last);
}

void markWorkspaceFiguresCurrent(persistence::SqlConnection& sql, std::int64_t lastSequence) {
    sql.execute(
        "INSERT INTO meta (key, value) VALUES ('figures_through', ?)"
        " ON CONFLICT (key) DO UPDATE SET value = excluded.value",
        {SQLiteValue::integer(lastSequence)});
}

std::optional<std::int64_t> StoreReader::storedAttachmentBytes(std::string_view workspaceId) const {
    const auto row =
        sql_.fetchOne("SELECT attachment_bytes FROM workspace_figures WHERE workspace_id = ?",
                      {SQLiteValue::text(std::string(workspaceId))});
    if (!row) {
        return std::nullopt;
    }
    const auto* bytes = std::get_if<std::int64_t>(&row->value("attachment_bytes").value);
    // An unreadable sum gets the same answer as a missing one, so a caller has a single case to
    // handle; kMostBytes itself is still accepted.
    if (bytes == nullptr || *bytes < 0 || *bytes > kMostBytes) {
        qCWarning(storedFiguresLog, "the stored attachment bytes of workspace %.*s do not read",
                  static_cast<int>(workspaceId.size()), workspaceId.data());
        return std::nullopt;
    }
    return *bytes;
}

// `bytes` is the new total, not a difference: it replaces the stored sum.
void StoreWriter::putAttachmentBytes(std::string_view workspaceId, std::int64_t bytes) {
    sql_.execute(
        "INSERT INTO workspace_figures (workspace_id, attachment_bytes) VALUES (?, ?)"
        " ON CONFLICT (workspace_id) DO UPDATE SET attachment_bytes = excluded.attachment_bytes",
        {SQLiteValue::text(std::string(workspaceId)), SQLiteValue::integer(bytes)});
}

void StoreWriter::forgetFigures(std::string_view path) {
    const auto place = parseDocumentPath(path);
    // "workspaces/w1" drops the sum of w1; a document below it has a parent and leaves the sum
    // alone.
    if (!place || !place->parent.empty() || place->collection != "workspaces") {
        return;
    }
    sql_.execute("DELETE FROM workspace_figures WHERE workspace_id = ?",
                 {SQLiteValue::text(place->id)});
}

}  // namespace quorla::local_server
