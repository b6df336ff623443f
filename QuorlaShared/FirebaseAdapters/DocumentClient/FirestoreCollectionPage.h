// One page of a paged collection read.
#pragma once

#include <vector>

#include "FirebaseAdapters/DocumentClient/FirestoreRemoteDocument.h"

namespace quorla::firebase_adapters {

// Documents in query order; `isLastPage` when nothing followed the last one at the time of the
// read.
struct FirestoreCollectionPage {
    std::vector<FirestoreRemoteDocument> documents;
    bool isLastPage = false;

    bool operator==(const FirestoreCollectionPage&) const = default;
};

}  // namespace quorla::firebase_adapters
