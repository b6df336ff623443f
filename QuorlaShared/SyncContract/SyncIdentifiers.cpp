/*
 * Both factories pass their text and their own error code to one template, which turns emptiness
 * into that code and otherwise moves the text into the typed identifier.
 */
#include "SyncContract/SyncIdentifiers.h"

#include <utility>

#include "SyncContract/SyncErrorCodes.h"

namespace quorla::sync::SyncIdentifiers {
namespace {

// No argument reveals Identifier, so each caller names it; a code that belongs to another type
// would still compile.
template <class Identifier>
std::expected<Identifier, domain::DomainError> createSyncIdentifier(std::string value,
                                                                    const char* emptyCode) {
    if (value.empty()) {
        return std::unexpected(domain::DomainError{emptyCode});
    }
    return Identifier{std::move(value)};
}

}  // namespace

std::expected<LocalOperationId, domain::DomainError> createLocalOperationId(std::string value) {
    return createSyncIdentifier<LocalOperationId>(std::move(value), kEmptyLocalOperationId);
}

std::expected<SyncDocumentId, domain::DomainError> createSyncDocumentId(std::string value) {
    return createSyncIdentifier<SyncDocumentId>(std::move(value), kEmptySyncDocumentId);
}

}  // namespace quorla::sync::SyncIdentifiers
