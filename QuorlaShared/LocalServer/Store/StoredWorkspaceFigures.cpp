#include "LocalServer/Store/StoredWorkspaceFigures.h"

#include <string>
#include <variant>

#include <QLoggingCategory>

#include "LocalServer/Store/DocumentPath.h"
#include "LocalServer/Store/ServerStore.h"
#include "Persistence/Access/SqlConnection.h"

namespace quorla::local_server {
namespace {

Q_LOGGING_CATEGORY(figuresLog, "quorla.local-server.store")

using local_db::SQLiteValue;

// What a workspace document can publish: 2^53-1.
constexpr std::int64_t kMostBytes = 9'007'199'254'740'991;

}  // namespace

std::optional<std::int64_t> StoreReader::storedAttachmentBytes(std::string_view workspaceId) const {
    const auto row =
        sql_.fetchOne("SELECT attachment_bytes FROM workspace_figures WHERE workspace_id = ?",
                      {SQLiteValue::text(std::string(workspaceId))});
    if (!row) {
        return std::nullopt;
    }
    const auto* bytes = std::get_if<std::int64_t>(&row->value("attachment_bytes").value);
    if (bytes == nullptr || *bytes < 0 || *bytes > kMostBytes) {
        qCWarning(figuresLog, "the stored attachment bytes of workspace %.*s do not read",
                  static_cast<int>(workspaceId.size()), workspaceId.data());
        return std::nullopt;
    }
    return *bytes;
}

void StoreWriter::putAttachmentBytes(std::string_view workspaceId, std::int64_t bytes) {
    sql_.execute(
        "INSERT INTO workspace_figures (workspace_id, attachment_bytes) VALUES (?, ?)"
        " ON CONFLICT (workspace_id) DO UPDATE SET attachment_bytes = excluded.attachment_bytes",
        {SQLiteValue::text(std::string(workspaceId)), SQLiteValue::integer(bytes)});
}

void StoreWriter::forgetFigures(std::string_view path) {
    const auto place = parseDocumentPath(path);
    if (!place || !place->parent.empty() || place->collection != "workspaces") {
        return;
    }
    sql_.execute("DELETE FROM workspace_figures WHERE workspace_id = ?",
                 {SQLiteValue::text(place->id)});
}

}  // namespace quorla::local_server
