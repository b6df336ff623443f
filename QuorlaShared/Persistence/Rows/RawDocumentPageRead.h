// Reading stored synced documents: one by path, and pages that leave out the user-configuration
// documents sharing their table.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "LocalDBModel/SyncStore/LocalSyncRawDocuments.h"
#include "Persistence/Access/SqlConnection.h"

namespace quorla::persistence {

// At most `limit` rows of `firestore_raw_documents` whose path comes strictly after `afterPath`
// (from the first without one), by path in byte order, each decoded by `decodeRawDocumentRow`;
// "USER_CONFIG" rows are never read. Run it inside one read of the pool so the page is one
// snapshot. The first row that does not decode fails the whole page with its `SqlRecordError`.
[[nodiscard]] std::vector<local_db::LocalRawDocumentReadResult> readRawDocumentsAfter(
    SqlConnection& reader, const std::optional<std::string>& afterPath, std::int64_t limit);

// The stored document at `documentPath`; none when no row has it or the row is damaged (no update
// time). A row the decoder refuses throws its `SqlRecordError`.
[[nodiscard]] std::optional<local_db::LocalRawDocumentRecord> readStoredRawDocument(
    SqlConnection& connection, const std::string& documentPath);

}  // namespace quorla::persistence
