// Reading stored synced documents: one by path, and pages that leave out the user-configuration
// documents sharing their table.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "LocalDBModel/SyncStore/LocalSyncRawDocuments.h"
#include "Persistence/Access/SqlConnection.h"
#include "Persistence/Rows/SqlUnreadableRows.h"

namespace quorla::persistence {

// At most `limit` rows of `firestore_raw_documents` whose path comes strictly after `afterPath`
// (from the first without one), by path in byte order, each decoded by `decodeRawDocumentRow`;
// "USER_CONFIG" rows are never read. Run it inside one read of the pool so the page is one
// snapshot. A row that does not decode is reported to `unreadable` and comes as
// `LocalUnreadableRawDocument`, keeping its place in the page. A row whose path is no text cannot
// be paged to: the first page reports each such row and no page holds it.
[[nodiscard]] std::vector<local_db::LocalRawDocumentReadResult> readRawDocumentsAfter(
    SqlConnection& reader, const std::optional<std::string>& afterPath, std::int64_t limit,
    SqlUnreadableRows& unreadable);

// As `readRawDocumentsAfter` (after "" for the first page), but only the documents whose rows are
// stale: written since the projection was last made fresh by anything that did not write their
// rows with them, or whose task or list row carries another projection version than
// `projectionVersion` (a damaged one among them).
[[nodiscard]] std::vector<local_db::LocalRawDocumentReadResult> readStaleRawDocumentsAfter(
    SqlConnection& reader, const std::string& afterPath, std::int64_t limit,
    std::int64_t projectionVersion, SqlUnreadableRows& unreadable);

// The stored document at `documentPath`; none when no row has it, the row is damaged (no update
// time) or it does not decode (reported to `unreadable`).
[[nodiscard]] std::optional<local_db::LocalRawDocumentRecord> readStoredRawDocument(
    SqlConnection& connection, const std::string& documentPath, SqlUnreadableRows& unreadable);

}  // namespace quorla::persistence
