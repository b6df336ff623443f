// The order of the documents of a collection and the resume cursor of a page. Pure.
#pragma once

#include <expected>
#include <optional>
#include <span>

#include "AppLogic/InitialSync/RemoteDocumentSnapshot.h"
#include "Domain/Core/DomainError.h"
#include "Domain/Core/Identifiers.h"
#include "SyncContract/SyncCursor.h"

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

}  // namespace quorla::app_logic::InitialSyncDocumentMapper
