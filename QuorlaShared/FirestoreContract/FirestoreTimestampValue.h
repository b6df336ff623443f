// The point in time that cloud documents carry, bounded to the years 0001 to 9999, and the rules
// that build one from numbers, from document values and from a domain Instant.
#pragma once

#include <cstddef>
#include <cstdint>
#include <exception>
#include <expected>
#include <functional>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "Domain/Core/Hashing.h"
#include "Domain/Time/Instant.h"
#include "FirestoreContract/FirestoreContractErrorCodes.h"

namespace quorla::firestore {

struct FirestoreValue;

// The one failure of every timestamp rule; its code never varies. Decoding throws it, so it is a
// std::exception: a caller catching decode errors as such must not miss it.
struct FirestoreTimestampError : std::exception {
    std::string code = kInvalidFirestoreTimestamp;

    [[nodiscard]] const char* what() const noexcept override { return code.c_str(); }

    // Not defaulted: std::exception has no equality, and it holds no state of ours.
    bool operator==(const FirestoreTimestampError& other) const { return code == other.code; }
};

// Whole seconds since 1970-01-01T00:00:00Z and the nanoseconds within that second. Every value
// lies within [minimumSeconds, maximumSeconds] and [0, 999999999]: `create` is the only way in.
class FirestoreTimestampValue {
public:
    static constexpr std::int64_t minimumSeconds = -62135596800;  // 0001-01-01T00:00:00Z
    static constexpr std::int64_t maximumSeconds = 253402300799;  // 9999-12-31T23:59:59Z
    static constexpr std::int64_t maximumNanoseconds = 999999999;

    // Fails when either field lies outside its bounds; nothing is wrapped or clamped.
    [[nodiscard]] static std::expected<FirestoreTimestampValue, FirestoreTimestampError> create(
        std::int64_t seconds, std::int64_t nanoseconds);

    std::int64_t seconds() const { return seconds_; }
    std::int64_t nanoseconds() const { return nanoseconds_; }

    bool operator==(const FirestoreTimestampValue&) const = default;

private:
    FirestoreTimestampValue(std::int64_t seconds, std::int64_t nanoseconds)
        : seconds_(seconds), nanoseconds_(nanoseconds) {}

    std::int64_t seconds_;
    std::int64_t nanoseconds_;
};

// Accepts two doubles only when both are finite, whole and within the bounds (-0.0 counts as 0).
[[nodiscard]] std::expected<FirestoreTimestampValue, FirestoreTimestampError>
createFirestoreTimestampValue(double seconds, double nanoseconds);

// A `timestamp` value as it is, or a map whose numeric "seconds" and "nanoseconds" pass
// createFirestoreTimestampValue (other keys ignored); anything else fails.
[[nodiscard]] std::expected<FirestoreTimestampValue, FirestoreTimestampError>
parseFirestoreTimestampValue(const FirestoreValue& value);

// True only for the `timestamp` case: a map of "seconds" and "nanoseconds" is not one.
bool isFirestoreTimestampValue(const FirestoreValue& value);

// Never fails: every timestamp lies within the range of an Instant.
domain::Instant instantFromFirestoreTimestamp(const FirestoreTimestampValue& timestamp);

// Fails for an instant outside the timestamp bounds, which an Instant can hold.
[[nodiscard]] std::expected<FirestoreTimestampValue, FirestoreTimestampError>
firestoreTimestampFromInstant(const domain::Instant& instant);

// Coded as {"code": "INVALID_FIRESTORE_TIMESTAMP"}; decoding any other code throws the JSON
// library's other_error (data corrupted) "Invalid Firestore timestamp error code.".
void to_json(nlohmann::json& json, const FirestoreTimestampError& error);
void from_json(const nlohmann::json& json, FirestoreTimestampError& error);

}  // namespace quorla::firestore

// Coded as {"seconds": <integer>, "nanoseconds": <integer>}, "seconds" first in ordered JSON.
// Decoding reads "seconds", then "nanoseconds", as numbers and throws FirestoreTimestampError
// itself when createFirestoreTimestampValue rejects them; a missing or non-numeric member throws
// the JSON library's error. A serializer rather than from_json, because a timestamp has no
// default value to decode into.
template <>
struct nlohmann::adl_serializer<quorla::firestore::FirestoreTimestampValue> {
    static quorla::firestore::FirestoreTimestampValue from_json(const nlohmann::json& json);
    static void to_json(nlohmann::json& json,
                        const quorla::firestore::FirestoreTimestampValue& timestamp);
    static void to_json(nlohmann::ordered_json& json,
                        const quorla::firestore::FirestoreTimestampValue& timestamp);
};

template <>
struct std::hash<quorla::firestore::FirestoreTimestampValue> {
    std::size_t operator()(const quorla::firestore::FirestoreTimestampValue& value) const noexcept {
        return quorla::domain::hashCombine(std::hash<std::int64_t>{}(value.seconds()),
                                           std::hash<std::int64_t>{}(value.nanoseconds()));
    }
};

template <>
struct std::hash<quorla::firestore::FirestoreTimestampError> {
    std::size_t operator()(const quorla::firestore::FirestoreTimestampError& error) const noexcept {
        return std::hash<std::string>{}(error.code);
    }
};
