// Display copies: a document map kept as stored display values, so that an avatar of a kind this
// client does not know survives storage and is written back as it was read.
#pragma once

#include <expected>

#include "Domain/Core/StoredDisplayValue.h"
#include "FirestoreContract/FirestoreTimestampValue.h"
#include "FirestoreContract/FirestoreValue.h"

namespace quorla::firestore {

// The map entry by entry in its enumeration order, each value converted one to one (`double` to
// number, `timestamp` to an instant, `map` to object, arrays element by element).
[[nodiscard]] domain::StoredDisplayMap storedDisplayCopy(const FirestoreMap& map);

// The copy back as a document map, entries in their stored order (number to `double`, object to
// `map`). Fails for an instant outside the timestamp bounds, which no read copy holds.
[[nodiscard]] std::expected<FirestoreMap, FirestoreTimestampError> firestoreMapOfDisplayCopy(
    const domain::StoredDisplayMap& copy);

}  // namespace quorla::firestore
