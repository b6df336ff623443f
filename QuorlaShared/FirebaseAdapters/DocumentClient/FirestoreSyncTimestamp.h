// The update time of a cloud document and the positions in an ordered collection read.
#pragma once

#include <cstdint>
#include <string>

namespace quorla::firebase_adapters {

// A point in time from 0001-01-01T00:00:00Z to 9999-12-31T23:59:59.999999999Z.
class FirestoreSyncTimestamp {
public:
    // Throws FirestoreValueConversionError::invalidTimestamp for seconds outside
    // -62135596800...253402300799 or nanoseconds outside 0...999999999 (values beyond 32 bits
    // included); nothing is wrapped or clamped.
    FirestoreSyncTimestamp(std::int64_t seconds, std::int64_t nanoseconds);

    [[nodiscard]] std::int64_t seconds() const noexcept { return seconds_; }
    [[nodiscard]] std::int32_t nanoseconds() const noexcept { return nanoseconds_; }

    bool operator==(const FirestoreSyncTimestamp&) const = default;

private:
    std::int64_t seconds_;
    std::int32_t nanoseconds_;
};

// A position in a collection ordered by "updatedAt" and then by document identifier; a read
// given one starts strictly after it.
struct FirestoreSyncCursor {
    FirestoreSyncTimestamp updatedAt;
    std::string documentId;

    bool operator==(const FirestoreSyncCursor&) const = default;
};

}  // namespace quorla::firebase_adapters
