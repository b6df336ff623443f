// What a successful document parser returns: the entity with the document's server timestamps,
// and for lists and tasks also their placement revision.
#pragma once

#include <cstdint>

#include "FirestoreContract/FirestoreTimestampValue.h"

namespace quorla::firestore {

// A parsed document without placement (user configuration, task comments, user).
template <class Entity>
struct ParsedFirestoreEntity {
    FirestoreTimestampValue createdAt;
    Entity entity;
    FirestoreTimestampValue updatedAt;

    bool operator==(const ParsedFirestoreEntity&) const = default;
};

// A parsed list or task document. `placementRevision` is 1 to 2^53-1, as readPlacementRevision
// accepts it.
template <class Entity>
struct ParsedPlacedFirestoreEntity {
    FirestoreTimestampValue createdAt;
    Entity entity;
    FirestoreTimestampValue updatedAt;
    std::int64_t placementRevision = 0;

    bool operator==(const ParsedPlacedFirestoreEntity&) const = default;
};

}  // namespace quorla::firestore
