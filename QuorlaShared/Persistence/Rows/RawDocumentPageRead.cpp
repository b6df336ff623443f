#include "Persistence/Rows/RawDocumentPageRead.h"

#include <utility>
#include <variant>

#include "Persistence/Rows/SyncRowDecoders.h"

namespace quorla::persistence {

std::vector<local_db::LocalRawDocumentReadResult> readRawDocumentsAfter(
    SqlConnection& reader, const std::optional<std::string>& afterPath, std::int64_t limit) {
    const auto after =
        afterPath ? local_db::SQLiteValue::text(*afterPath) : local_db::SQLiteValue::null();
    std::vector<local_db::LocalRawDocumentReadResult> page;
    for (const auto& row : reader.fetchAll(
             "SELECT * FROM firestore_raw_documents WHERE entity_kind <> 'USER_CONFIG'\n"
             "AND (? IS NULL OR document_path > ?) ORDER BY document_path ASC LIMIT ?",
             {after, after, local_db::SQLiteValue::integer(limit)})) {
        page.push_back(decodeRawDocumentRow(row));
    }
    return page;
}

std::optional<local_db::LocalRawDocumentRecord> readStoredRawDocument(
    SqlConnection& connection, const std::string& documentPath) {
    const auto row =
        connection.fetchOne("SELECT * FROM firestore_raw_documents WHERE document_path = ?",
                            {local_db::SQLiteValue::text(documentPath)});
    if (!row) {
        return std::nullopt;
    }
    auto result = decodeRawDocumentRow(*row);
    if (auto* document = std::get_if<local_db::LocalRawDocumentRecord>(&result.value)) {
        return std::move(*document);
    }
    return std::nullopt;
}

}  // namespace quorla::persistence
