// What the transport hands to readers: documents and query results as the server sent them, each
// converted only when a reader asks.
#pragma once

#include <memory>
#include <vector>

#include "FirebaseAdapters/DocumentClient/FirestoreRemoteDocument.h"

namespace google::firestore::v1 {
class Document;
}

namespace quorla::firebase_adapters {

// One document of a read. `fromCache` tells a snapshot served from a local copy from one the
// server sent now.
struct FirestoreSyncDocumentSnapshot {
    bool exists = false;
    bool fromCache = false;
    // The document as received; for a document that does not exist, only its name. Never null.
    std::shared_ptr<const google::firestore::v1::Document> document;

    // The converted document (remoteDocument); throws as that does. Snapshots a reader skips are
    // never converted.
    [[nodiscard]] FirestoreRemoteDocument convert() const;
};

// How a document entered, changed in or left a query's results.
struct FirestoreSyncDocumentChange {
    enum class Kind { added, modified, removed };

    Kind kind = Kind::added;
    FirestoreSyncDocumentSnapshot document;
};

// One result of a query: its documents in query order and how they changed since the previous
// result (for a first result, every document added).
struct FirestoreSyncQuerySnapshot {
    bool fromCache = false;
    std::vector<FirestoreSyncDocumentSnapshot> documents;
    std::vector<FirestoreSyncDocumentChange> changes;
};

}  // namespace quorla::firebase_adapters
