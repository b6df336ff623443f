// Turns the cloud documents of the initial sync into the local sync store's inputs, and a stored
// raw document back into its conversion; also fixes the order of a collection's documents and the
// resume cursor of a page. Pure: any thread may call it.
#pragma once

#include <cstdint>
#include <expected>
#include <optional>
#include <span>

#include "AppLogic/InitialSync/RemoteDocumentSnapshot.h"
#include "Domain/Core/DomainError.h"
#include "Domain/Core/Identifiers.h"
#include "LocalDBModel/SyncStore/LocalSyncRawDocuments.h"
#include "LocalDBModel/SyncStore/UserConfig/LocalUserConfigSnapshotInput.h"
#include "LocalDBModel/SyncStore/Writes/ApplyInputs.h"
#include "SyncContract/Cursor/SyncCursor.h"

namespace quorla::app_logic::InitialSyncDocumentMapper {

// True when `lhs` comes first: by update seconds, then nanoseconds, then document identifier in
// UTF-16 code units (a proper prefix first). Equal keys give false both ways.
[[nodiscard]] bool compareRemoteDocuments(const RemoteDocumentSnapshot& lhs,
                                          const RemoteDocumentSnapshot& rhs);

// The cursor of the last document as passed (callers sort first); none for no documents. Fails
// with "EMPTY_SYNC_DOCUMENT_ID" when that document's identifier is empty.
[[nodiscard]] std::expected<std::optional<sync::SyncCursor>, domain::DomainError>
cursorFromLastDocument(const domain::WorkspaceId& workspaceId, sync::SyncCollection collection,
                       std::span<const RemoteDocumentSnapshot> documents);

// Each mapping below never fails: a document that does not parse becomes the conversion `failed`
// with "INVALID_FIRESTORE_DOCUMENT:" and the failing field, beside a complete raw row. The raw row
// keeps the snapshot's identifier, path, tagged payload and update time as received and
// `receivedAtMilliseconds` unchanged; `fromCache` is not kept.

// The user document, parsed under its own identifier; raw kind `user`, `active`, no workspace.
[[nodiscard]] local_db::ApplyLocalUserSnapshotInput toUserSnapshotInput(
    const RemoteDocumentSnapshot& snapshot, std::int64_t receivedAtMilliseconds);

// A workspace document, parsed under `workspaceId` (not the snapshot's identifier); raw kind
// `workspace`, `active`, in `workspaceId`. The ledger is the document's, or the empty ledger when
// it carries none; none only when the document fails to parse.
[[nodiscard]] local_db::ApplyLocalWorkspaceSnapshotInput toWorkspaceSnapshotInput(
    const domain::WorkspaceId& workspaceId, const RemoteDocumentSnapshot& snapshot,
    std::int64_t receivedAtMilliseconds);

// A document of `collection` in `workspaceId`: a list or task (active, failed or a tombstone's
// `deleted`) or the comments of the task named by the identifier ("INVALID_FIRESTORE_DOCUMENT:$"
// for an empty one). A list or task is raw `deleted` when it is a tombstone or its "recordState"
// is the string "DELETED", even when it fails to parse; comments are always `active`.
[[nodiscard]] local_db::LocalCollectionDocumentInput toCollectionInput(
    const domain::WorkspaceId& workspaceId, sync::SyncCollection collection,
    const RemoteDocumentSnapshot& snapshot, std::int64_t receivedAtMilliseconds);

// The user's configuration document: active or failed (never deleted) with raw `active`. No
// document gives `deleted` beside a made-up tombstone: id `userId`, path "userConfigs/" + id, the
// tagged empty map as payload, update time 0/0.
[[nodiscard]] local_db::ApplyLocalUserConfigSnapshotInput toUserConfigSnapshotInput(
    const std::optional<RemoteDocumentSnapshot>& snapshot, const domain::UserId& userId,
    std::int64_t receivedAtMilliseconds);

// The conversion of a stored row, in the case of its kind, by the mapping of that kind; the
// stored record state is not read. A row whose update time is no instant, whose payload does not
// decode, or which is workspace-scoped without a non-empty workspace gives `failed` with
// "INVALID_RAW_DOCUMENT".
[[nodiscard]] local_db::LocalProjectionRebuildConversion rebuildProjectionFromRawDocument(
    const local_db::LocalRawDocumentRecord& record);

}  // namespace quorla::app_logic::InitialSyncDocumentMapper
