// A document as the server's store holds it, and a change one commit made.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "FirestoreContract/FirestoreValue.h"

namespace quorla::local_server {

// `path` is below the database's documents ("users/u1"); the times are the store's stamps of its
// first and of its last write; `changeSequence` the change log's entry of its last write.
struct StoredDocument {
    std::string path;
    firestore::FirestoreMap body;
    std::int64_t createTimeMicroseconds = 0;
    std::int64_t updateTimeMicroseconds = 0;
    std::int64_t changeSequence = 0;

    bool operator==(const StoredDocument&) const = default;
};

// A document row as a read took it from the store, its body still the stored text: a reader copies
// rows and ends its transaction before the decoding work begins.
struct StoredDocumentRow {
    std::string path;
    std::string body;
    std::int64_t createTimeMicroseconds = 0;
    std::int64_t updateTimeMicroseconds = 0;
    std::int64_t changeSequence = 0;
};

// One entry of the change log as a commit wrote it: the document after the write, or null for a
// deletion, and the store's stamp of the change (a write's update time).
struct DocumentChange {
    std::int64_t sequence = 0;
    std::string path;
    std::shared_ptr<const StoredDocument> document;
    std::int64_t stampMicroseconds = 0;
};

}  // namespace quorla::local_server
