/*
 * Refuses an out-of-range time during construction, so no FirestoreSyncTimestamp object exists
 * with invalid parts.
 */
#include "FirebaseAdapters/DocumentClient/FirestoreSyncTimestamp.h"

#include "FirebaseAdapters/DocumentClient/FirestoreValueConversionError.h"
#include "FirestoreContract/FirestoreTimestampValue.h"

namespace quorla::firebase_adapters {
namespace {

// The bounds are the document timestamp's own.
std::int64_t checkedSeconds(std::int64_t seconds, std::int64_t nanoseconds) {
    if (!firestore::FirestoreTimestampValue::create(seconds, nanoseconds)) {
        throw FirestoreValueConversionError::invalidTimestamp;
    }
    return seconds;
}

}  // namespace

// seconds_ is declared first and so initialized first; its check covers both arguments before
// nanoseconds is narrowed. 4294967296 nanoseconds therefore throws instead of wrapping to 0.
FirestoreSyncTimestamp::FirestoreSyncTimestamp(std::int64_t seconds, std::int64_t nanoseconds)
    : seconds_(checkedSeconds(seconds, nanoseconds)),
      nanoseconds_(static_cast<std::int32_t>(nanoseconds)) {}

}  // namespace quorla::firebase_adapters
