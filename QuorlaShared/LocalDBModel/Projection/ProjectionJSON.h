// The canonical JSON of the projection's JSON text columns.
#pragma once

#include <string>

#include "FirestoreContract/FirestoreValue.h"

namespace quorla::local_db::ProjectionConverter {

// Every map's entries sorted by key in UTF-16 code-unit order (recursively), array elements
// canonicalised in place, a timestamp turned into the map {"nanoseconds", "seconds"}.
[[nodiscard]] firestore::FirestoreValue canonicalizeProjectionJSONValue(
    const firestore::FirestoreValue& value);

// The compact text of the canonical form. Throws domain::InvariantError for a value holding a
// number that is not finite, which no validated domain value holds.
[[nodiscard]] std::string canonicalProjectionJSONText(const firestore::FirestoreValue& value);

}  // namespace quorla::local_db::ProjectionConverter
