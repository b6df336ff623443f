// Decoders of the sync store's rows: sync cursors, stored raw documents and pending
// attachment-cache evictions.
#pragma once

#include <vector>

#include "Domain/Core/Identifiers.h"
#include "LocalDBModel/SyncStore/Ledgers/LocalSyncCursorRecords.h"
#include "LocalDBModel/SyncStore/Ledgers/LocalSyncMaintenanceRecords.h"
#include "LocalDBModel/SyncStore/LocalSyncRawDocuments.h"
#include "Persistence/Access/SqlConnection.h"
#include "Persistence/Access/SqlRow.h"
#include "Persistence/Access/SqlStatementRow.h"
#include "Persistence/Rows/SqlUnreadableRows.h"

namespace quorla::persistence {

// A `sync_cursors` row; `collection` must be exactly "LISTS", "TASKS" or "COMMENTS". Throws
// `SqlRecordError::invalidColumn` naming the first column refused, in table order.
[[nodiscard]] local_db::LocalSyncCursorRecord decodeSyncCursorRow(const SqlRow& row);

// A `firestore_raw_documents` row. With both update columns null the document is damaged: only
// its id, path, kind, received time and workspace are checked, and it comes back `invalid` with
// "INVALID_RAW_DOCUMENT", failed at its received time, projection version 1. Otherwise every
// column is checked in table order (a non-null update column that is no integer first), so exactly
// one null update column is refused by its name; a kind other than the five synced ones
// ("USER_CONFIG" included) refuses "entity_kind".
[[nodiscard]] local_db::LocalRawDocumentReadResult decodeRawDocumentRow(const SqlRow& row);
// As `decodeRawDocumentRow`, on the row in place.
[[nodiscard]] local_db::LocalRawDocumentReadResult decodeRawDocumentRowInPlace(
    const SqlStatementRow& row);

// A `pending_attachment_cache_evictions` row read for `workspaceId`. The row's workspace must be
// that one (same bytes) and its generation an integer in 0 ... 2^53 - 1, else "generation";
// "WORKSPACE_RECONCILE" takes no attachment id, "ATTACHMENT" takes one and a generation of at
// least 1, anything else refuses "attachment_id". An attachment id that breaks the identifier rule
// throws that rule's `domain::DomainError`.
[[nodiscard]] local_db::LocalAttachmentCacheEvictionRecord decodeAttachmentCacheEvictionRow(
    const SqlRow& row, const domain::WorkspaceId& workspaceId);

// Every pending eviction of the workspace by generation, decoded as above; a row that does not
// decode is reported to `unreadable` and left out.
[[nodiscard]] std::vector<local_db::LocalAttachmentCacheEvictionRecord>
readPendingAttachmentCacheEvictionRows(SqlConnection& connection,
                                       const domain::WorkspaceId& workspaceId,
                                       SqlUnreadableRows& unreadable);

}  // namespace quorla::persistence
