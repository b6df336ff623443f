// One cloud document as every reader hands it on: its converted body and where it came from.
#pragma once

#include <string>

#include "FirebaseAdapters/DocumentClient/FirestoreSyncTimestamp.h"
#include "FirestoreContract/FirestoreMap.h"
#include "FirestoreContract/FirestoreValue.h"

namespace quorla::firebase_adapters {

// `documentId` is the last segment of `documentPath`, the slash-separated path below the
// database's documents; `updatedAt` is the body's "updatedAt". Maps compare by content.
struct FirestoreRemoteDocument {
    firestore::FirestoreMap data;
    std::string documentId;
    std::string documentPath;
    bool fromCache = false;
    FirestoreSyncTimestamp updatedAt;

    bool operator==(const FirestoreRemoteDocument&) const = default;
};

}  // namespace quorla::firebase_adapters
