/*
 * Splits a microsecond count into whole seconds and nonnegative nanoseconds.
 */
#include "LocalServer/Store/StoreTime.h"

namespace quorla::local_server {

firestore::FirestoreTimestampValue timestampOfMicroseconds(std::int64_t microseconds) {
    auto seconds = microseconds / 1'000'000;
    auto rest = microseconds % 1'000'000;
    // Division truncates toward zero: -1 gives 0 and -1, which becomes second -1 and 999'999
    // microseconds.
    if (rest < 0) {
        rest += 1'000'000;
        --seconds;
    }
    auto timestamp = firestore::FirestoreTimestampValue::create(seconds, rest * 1000);
    if (!timestamp) {
        throw timestamp.error();
    }
    return *timestamp;
}

}  // namespace quorla::local_server
