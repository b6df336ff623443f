// Short texts for what the cloud readers deliver, so tests compare whole sequences at once.
#pragma once

#include <expected>
#include <optional>
#include <string>
#include <vector>

#include "FirebaseAdapters/DocumentClient/FirestoreRemoteDocument.h"
#include "FirebaseAdapters/DocumentClient/FirestoreSyncError.h"
#include "FirebaseAdapters/testing/SyncErrorNames.h"

namespace quorla::firebase_adapters {

// The document's identifier, marked " (cache)" when it came from the cache.
inline std::string describeDocument(const FirestoreRemoteDocument& document) {
    return document.fromCache ? document.documentId + " (cache)" : document.documentId;
}

inline std::string describeDocuments(const std::vector<FirestoreRemoteDocument>& documents) {
    std::string text;
    for (const auto& document : documents) {
        text += (text.empty() ? "" : " ") + describeDocument(document);
    }
    return text;
}

inline std::string describeDocuments(const std::optional<FirestoreRemoteDocument>& document) {
    return document ? describeDocument(*document) : "none";
}

inline std::string describeDocuments(const FirestoreRemoteDocument& document) {
    return describeDocument(document);
}

// The value described as above, or the failure's name.
template <class T>
std::string describeResult(const std::expected<T, FirestoreSyncError>& result) {
    return result ? describeDocuments(*result) : testing::syncErrorName(result.error());
}

}  // namespace quorla::firebase_adapters
