// The list document, workspaces/{workspace}/lists/{list}: its readers, which turn a received body
// into a list or a tombstone, and its writers, which fix the form the readers accept.
#pragma once

#include <cstdint>
#include <expected>
#include <string_view>

#include "Domain/Core/Identifiers.h"
#include "Domain/List/List.h"
#include "FirestoreContract/FirestoreDeletionReason.h"
#include "FirestoreContract/FirestoreDocumentParseError.h"
#include "FirestoreContract/FirestoreTimestampValue.h"
#include "FirestoreContract/FirestoreValue.h"
#include "FirestoreContract/ParsedFirestoreEntity.h"
#include "FirestoreContract/ParsedFirestoreSyncDocument.h"

namespace quorla::firestore {

// Reads a live list; the first failure decides: the identifier ("$documentId", only the empty
// text), "recordState" exactly "ACTIVE", "name" and "orderKey" (any text), "createdAt",
// "updatedAt", "placementRevision". The list's workspace is the one passed; other keys are
// ignored. The value form takes a map, or a timestamp as its map view, else fails with "$".
[[nodiscard]] std::expected<ParsedPlacedFirestoreEntity<domain::List>, FirestoreDocumentParseError>
parseListDocument(const domain::WorkspaceId& workspaceId, std::string_view documentId,
                  const FirestoreMap& body);
[[nodiscard]] std::expected<ParsedPlacedFirestoreEntity<domain::List>, FirestoreDocumentParseError>
parseListDocument(const domain::WorkspaceId& workspaceId, std::string_view documentId,
                  const FirestoreValue& body);

// "recordState" "DELETED" reads the tombstone without looking at the identifier; anything else
// runs parseListDocument, so a body of neither state fails at "$documentId" for an empty
// identifier, else at "recordState".
[[nodiscard]] std::expected<ParsedFirestoreSyncDocument<domain::List>, FirestoreDocumentParseError>
parseListSyncDocument(const domain::WorkspaceId& workspaceId, std::string_view documentId,
                      const FirestoreMap& body);
[[nodiscard]] std::expected<ParsedFirestoreSyncDocument<domain::List>, FirestoreDocumentParseError>
parseListSyncDocument(const domain::WorkspaceId& workspaceId, std::string_view documentId,
                      const FirestoreValue& body);

// "createdAt", "name", "orderKey", "placementRevision", "recordState" ("ACTIVE"), "updatedAt".
// Nothing is checked: a revision below 1 is written and then refused by the reader.
[[nodiscard]] FirestoreMap serializeListDocument(const domain::List& list,
                                                 const FirestoreTimestampValue& createdAt,
                                                 const FirestoreTimestampValue& updatedAt,
                                                 std::int64_t placementRevision);

// "deletedAt", "deletionReason", "placementRevision", "recordState" ("DELETED"), "updatedAt".
[[nodiscard]] FirestoreMap serializeListTombstoneDocument(const FirestoreTimestampValue& deletedAt,
                                                          const FirestoreTimestampValue& updatedAt,
                                                          ListDeletionReason reason,
                                                          std::int64_t placementRevision);

}  // namespace quorla::firestore
