#include "Persistence/Rows/RawDocumentPageRead.h"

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

}  // namespace quorla::persistence
