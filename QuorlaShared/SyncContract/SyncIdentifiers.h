// The two identifiers only the sync contract owns, and the checked way to make them.
#pragma once

#include <expected>
#include <string>

#include "Domain/Core/DomainError.h"
#include "Domain/Core/DomainIdentifier.h"

namespace quorla::sync {

// One local change that must reach the server: it travels with the mutation and comes back on
// the server's result, which settlement pairs with the outbox entry by it.
using LocalOperationId = domain::DomainIdentifier<struct LocalOperationIdTag>;

// One downloaded cloud document inside its collection; the tie-breaker of a sync cursor.
using SyncDocumentId = domain::DomainIdentifier<struct SyncDocumentIdTag>;

// Each refuses only the empty string; any other text, blanks included, is kept unchanged.
namespace SyncIdentifiers {

// "EMPTY_LOCAL_OPERATION_ID" for the empty string.
[[nodiscard]] std::expected<LocalOperationId, domain::DomainError> createLocalOperationId(
    std::string value);

// "EMPTY_SYNC_DOCUMENT_ID" for the empty string.
[[nodiscard]] std::expected<SyncDocumentId, domain::DomainError> createSyncDocumentId(
    std::string value);

}  // namespace SyncIdentifiers
}  // namespace quorla::sync
