#include "Persistence/Rows/RawDocumentPageRead.h"

#include <utility>
#include <variant>

#include "Persistence/Rows/RowDecoding.h"
#include "Persistence/Rows/SyncRowDecoders.h"

namespace quorla::persistence {
namespace {

constexpr std::string_view kRowIdColumn[] = {"rowid"};

// Rows keyed by a path that is no text: none of them can be named by a position in the pages.
void reportRowsWithoutTextPath(SqlConnection& reader, SqlUnreadableRows& unreadable) {
    reader.forEachRow(
        "SELECT rowid FROM firestore_raw_documents WHERE typeof(document_path) <> 'text'", {},
        [&unreadable](SqlRow&& row) {
            unreadable.report({.table = std::string(kRawDocumentsTable.table),
                               .key = describeRowKey(row, {kRawDocumentsTable.table, kRowIdColumn}),
                               .reason = "its document path is no text"});
        });
}

// The rows a page statement selects, in its order, each decoded or marked unreadable.
std::vector<local_db::LocalRawDocumentReadResult> pageRows(
    SqlConnection& reader, std::string_view statement, std::vector<local_db::SQLiteValue> arguments,
    SqlUnreadableRows& unreadable) {
    std::vector<local_db::LocalRawDocumentReadResult> page;
    reader.forEachStatementRow(statement, arguments, [&](const SqlStatementRow& row) {
        auto read = readableRow(row, kRawDocumentsTable, unreadable, decodeRawDocumentRowInPlace);
        if (read) {
            page.push_back(std::move(*read));
        } else {
            page.push_back({local_db::LocalUnreadableRawDocument{
                {row.text(row.position("document_path"), "document_path")}}});
        }
    });
    return page;
}

}  // namespace

std::vector<local_db::LocalRawDocumentReadResult> readRawDocumentsAfter(
    SqlConnection& reader, const std::optional<std::string>& afterPath, std::int64_t limit,
    SqlUnreadableRows& unreadable) {
    if (!afterPath) {
        reportRowsWithoutTextPath(reader, unreadable);
    }
    // A later page seeks to its start in the path index; a condition that may also let every
    // path through would have each page walk the index from the first path.
    constexpr std::string_view kFirstPage =
        "SELECT * FROM firestore_raw_documents WHERE entity_kind IS NOT 'USER_CONFIG'\n"
        "AND typeof(document_path) = 'text'\n"
        "ORDER BY document_path ASC LIMIT ?";
    constexpr std::string_view kLaterPage =
        "SELECT * FROM firestore_raw_documents WHERE entity_kind IS NOT 'USER_CONFIG'\n"
        "AND typeof(document_path) = 'text' AND document_path > ?\n"
        "ORDER BY document_path ASC LIMIT ?";
    std::vector<local_db::SQLiteValue> arguments;
    if (afterPath) {
        arguments.push_back(local_db::SQLiteValue::text(*afterPath));
    }
    arguments.push_back(local_db::SQLiteValue::integer(limit));
    return pageRows(reader, afterPath ? kLaterPage : kFirstPage, std::move(arguments), unreadable);
}

std::vector<local_db::LocalRawDocumentReadResult> readStaleRawDocumentsAfter(
    SqlConnection& reader, const std::string& afterPath, std::int64_t limit,
    std::int64_t projectionVersion, SqlUnreadableRows& unreadable) {
    // The stale paths are few on an unchanged account; the rows of another version are found by
    // a scan of their tables, cheaper by far than rebuilding them.
    constexpr std::string_view kStalePage =
        "SELECT * FROM firestore_raw_documents WHERE entity_kind IS NOT 'USER_CONFIG'\n"
        "AND typeof(document_path) = 'text' AND document_path > ?1 AND document_path IN (\n"
        "SELECT document_path FROM projection_stale_documents\n"
        "UNION ALL SELECT 'workspaces/' || workspace_id || '/tasks/' || id FROM tasks\n"
        "WHERE projection_version IS NOT ?2\n"
        "UNION ALL SELECT 'workspaces/' || workspace_id || '/lists/' || id FROM lists\n"
        "WHERE projection_version IS NOT ?2)\n"
        "ORDER BY document_path ASC LIMIT ?3";
    return pageRows(
        reader, kStalePage,
        {local_db::SQLiteValue::text(afterPath), local_db::SQLiteValue::integer(projectionVersion),
         local_db::SQLiteValue::integer(limit)},
        unreadable);
}

std::optional<local_db::LocalRawDocumentRecord> readStoredRawDocument(
    SqlConnection& connection, const std::string& documentPath, SqlUnreadableRows& unreadable) {
    auto result = readableRowIfAny(
        connection.fetchOne("SELECT * FROM firestore_raw_documents WHERE document_path = ?",
                            {local_db::SQLiteValue::text(documentPath)}),
        kRawDocumentsTable, unreadable, decodeRawDocumentRow);
    if (!result) {
        return std::nullopt;
    }
    if (auto* document = std::get_if<local_db::LocalRawDocumentRecord>(&result->value)) {
        return std::move(*document);
    }
    return std::nullopt;
}

}  // namespace quorla::persistence
