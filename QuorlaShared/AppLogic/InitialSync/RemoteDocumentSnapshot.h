// One cloud document as the remote source delivered it, and one page of a paged collection read.
#pragma once

#include <string>
#include <vector>

#include "Domain/Time/Instant.h"
#include "FirestoreContract/FirestoreMap.h"
#include "FirestoreContract/FirestoreValue.h"

namespace quorla::app_logic {

// Made by the source with `updatedAt` within 0001-9999 and `taggedPayload` the tagged text of
// `data`; nothing here checks either. Equality covers every field, `fromCache` included; `data`
// compares without regard to key order.
struct RemoteDocumentSnapshot {
    firestore::FirestoreMap data;
    std::string documentId;
    std::string documentPath;
    bool fromCache = false;
    std::string taggedPayload;
    domain::Instant updatedAt;

    bool operator==(const RemoteDocumentSnapshot&) const = default;
};

// Documents in collection order, at most the page size asked for; `isLastPage` when nothing
// followed the last one at the time of the read.
struct RemoteCollectionPage {
    std::vector<RemoteDocumentSnapshot> documents;
    bool isLastPage = false;

    bool operator==(const RemoteCollectionPage&) const = default;
};

}  // namespace quorla::app_logic
