/*
 * Reads the two timestamps one after the other and stops at the first failure, so when both are
 * bad the error names "createdAt".
 */
#include "FirestoreContract/Documents/DocumentReading.h"

#include "FirestoreContract/FirestoreFieldReaders.h"

namespace quorla::firestore {

std::expected<DocumentTimestamps, FirestoreDocumentParseError> readDocumentTimestamps(
    const FirestoreMap& body, const DocumentUnderRead& document) {
    const auto createdAt = readTimestampField(body.find("createdAt"), "createdAt", document.entity,
                                              document.documentId);
    if (!createdAt) {
        // The field reader's error is passed on unchanged, as it was given the key, kind and
        // identifier of the document.
        return std::unexpected(createdAt.error());
    }
    const auto updatedAt = readTimestampField(body.find("updatedAt"), "updatedAt", document.entity,
                                              document.documentId);
    if (!updatedAt) {
        return std::unexpected(updatedAt.error());
    }
    return DocumentTimestamps{.createdAt = *createdAt, .updatedAt = *updatedAt};
}

}  // namespace quorla::firestore
