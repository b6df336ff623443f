// Stored raw documents for tests and benchmarks: the table's shape and rows planted in it.
#pragma once

#include <optional>
#include <string>

#include "LocalDBModel/SyncStore/LocalSyncRawDocuments.h"
#include "Persistence/Access/SqlConnection.h"

namespace quorla::persistence::testing {

// Creates `firestore_raw_documents` with declared column types, keyed by document path.
void createRawDocumentTable(SqlConnection& connection);

// Inserts one row; `entityKind` is the stored text (so "USER_CONFIG" can be planted too).
void insertRawDocumentRow(SqlConnection& connection, const local_db::LocalRawDocumentRecord& record,
                          const std::optional<std::string>& entityKind = std::nullopt);

}  // namespace quorla::persistence::testing
