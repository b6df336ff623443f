// Decoders of the account database's bookkeeping rows: workspace access, the confirmed ledgers,
// the eviction cursor and the outbox rows as stored.
#pragma once

#include "Domain/Core/Identifiers.h"
#include "LocalDBModel/Outbox/LocalOutboxRows.h"
#include "LocalDBModel/Rows/UserProjectionRecords.h"
#include "LocalDBModel/SyncStore/Ledgers/ConfirmedLedgerRecords.h"
#include "LocalDBModel/SyncStore/Ledgers/LocalSyncMaintenanceRecords.h"
#include "Persistence/Access/SqlRow.h"

namespace quorla::persistence {

// Each throws `SqlRecordError::invalidColumn` naming the first column refused, in table order,
// unless it says otherwise.

// `projection_version` an integer, `user_id` and `workspace_id` text.
[[nodiscard]] local_db::UserWorkspaceAccessRecord decodeUserWorkspaceAccessRow(const SqlRow& row);

// A `confirmed_deletions` row; `entity_kind` must be "LIST" or "TASK".
[[nodiscard]] local_db::LocalConfirmedDeletionRecord decodeConfirmedDeletionRow(const SqlRow& row);

// A `confirmed_placements` row; `entity_kind` must be one of the five synced kinds.
[[nodiscard]] local_db::LocalConfirmedPlacementRecord decodeConfirmedPlacementRow(
    const SqlRow& row);

// An `attachment_cache_eviction_cursors` row read for `workspaceId`: `generation` must be an
// integer in 0 ... 2^53 - 1.
[[nodiscard]] local_db::LocalAttachmentCacheEvictionCursorRecord
decodeAttachmentCacheEvictionCursorRow(const SqlRow& row, const domain::WorkspaceId& workspaceId);

// Outbox rows with every column as stored, of any storage class; only a missing column is refused.
[[nodiscard]] local_db::LocalTaskOutboxRow decodeTaskOutboxRow(const SqlRow& row);
[[nodiscard]] local_db::LocalListOutboxRow decodeListOutboxRow(const SqlRow& row);

}  // namespace quorla::persistence
