// A document body paired with the path it would be written to.
#pragma once

#include <string>

#include "FirestoreContract/FirestoreValue.h"

namespace quorla::firestore {

// Equal when the bodies hold the same entries (in any order) and the paths are byte-equal.
struct FirestoreCreateOperation {
    FirestoreMap data;
    std::string documentPath;

    bool operator==(const FirestoreCreateOperation&) const = default;
};

}  // namespace quorla::firestore
