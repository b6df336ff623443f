// The store's stamps, microseconds since 1970, as document timestamps.
#pragma once

#include <cstdint>

#include "FirestoreContract/FirestoreTimestampValue.h"

namespace quorla::local_server {

// The timestamp of `microseconds`; throws firestore::FirestoreTimestampError outside the years
// 0001 to 9999, which no stamp of a running clock reaches.
[[nodiscard]] firestore::FirestoreTimestampValue timestampOfMicroseconds(std::int64_t microseconds);

}  // namespace quorla::local_server
