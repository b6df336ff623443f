// The pure rules that keep the confirmed placement ledger consistent with the stored raw
// documents: the placement a stored document carries, the newer of two confirmed placements, and
// a placement written back into a document.
#pragma once

#include <expected>
#include <optional>
#include <variant>

#include "FirestoreContract/FirestoreDocumentParseError.h"
#include "FirestoreContract/FirestoreRawDocument.h"
#include "LocalDBModel/SyncStore/Ledgers/ConfirmedLedgerRecords.h"
#include "LocalDBModel/SyncStore/LocalSyncRawDocuments.h"

namespace quorla::local_db {

// Why a stored document's placement could not be read: its payload does not decode, or a
// placement field is malformed ("INVALID_FIRESTORE_DOCUMENT" on that field).
using ConfirmedPlacementError =
    std::variant<firestore::FirestoreRawDocumentError, firestore::FirestoreDocumentParseError>;

namespace ConfirmedPlacementLogic {

// None for a deleted record or one without workspace, before the payload is decoded; none for a
// user, workspace or comments record once its payload decodes. For a task or list, the payload's
// "recordState" must be the text "ACTIVE", "placementRevision" a number that is finite, whole
// and 1 to 2^53-1, "orderKey" any text, and a task's "listId" a non-empty text; the first check
// that fails names its field.
[[nodiscard]] std::expected<std::optional<LocalRawPlacementRecord>, ConfirmedPlacementError>
fromRaw(const LocalRawDocumentRecord& raw);

// The record to keep for a document: the candidate when nothing is stored; otherwise the placement
// of the higher revision (a tie keeps the stored one) with the larger of the two sequences.
[[nodiscard]] LocalConfirmedPlacementRecord latest(
    const LocalConfirmedPlacementRecord& candidate,
    const std::optional<LocalConfirmedPlacementRecord>& stored);

// `raw` whose payload carries the placement: "orderKey", "placementRevision" and, when the
// placement has one, "listId" set (existing keys keep their place, new ones are appended; a stored
// "listId" stays when the placement has none). Only the payload changes; the paths are not
// compared. Fails as the payload's decoding or encoding does.
[[nodiscard]] std::expected<LocalRawDocumentRecord, firestore::FirestoreRawDocumentError>
replacingRawPlacement(const LocalRawDocumentRecord& raw, const LocalRawPlacementRecord& placement);

}  // namespace ConfirmedPlacementLogic
}  // namespace quorla::local_db
