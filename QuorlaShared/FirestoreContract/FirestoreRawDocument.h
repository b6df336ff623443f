// The tagged JSON text in which the account database keeps every received document body: each
// value is an object naming its case, so timestamps survive the round trip.
#pragma once

#include <cstddef>
#include <expected>
#include <functional>
#include <string>
#include <string_view>

#include "FirestoreContract/FirestoreValue.h"

namespace quorla::firestore {

// One of five fixed messages; equal errors have equal messages.
struct FirestoreRawDocumentError {
    std::string message;

    bool operator==(const FirestoreRawDocumentError&) const = default;
};

// Tagged values nested deeper than this fail to decode as invalid tagged values. Well below what
// the JSON reader allows, since every tagged level takes two or three JSON levels.
inline constexpr std::size_t kMaximumTaggedNestingDepth = 128;

// The tagged text of `body` as a map. Maps are written with their keys in code-point order and a
// map that reads as a timestamp is written as one, so equal bodies give identical text. Fails for
// an infinite or NaN double anywhere.
[[nodiscard]] std::expected<std::string, FirestoreRawDocumentError> encodeFirestoreRawDocument(
    const FirestoreMap& body);
[[nodiscard]] std::expected<std::string, FirestoreRawDocumentError> encodeFirestoreRawDocument(
    const FirestoreValue& value);

// The body back from its tagged text. Numbers come back through FirestoreValue::number and a root
// timestamp as the map of "nanoseconds" and "seconds"; the first invalid JSON, tagged value,
// tagged map or non-map root fails the whole decode.
[[nodiscard]] std::expected<FirestoreMap, FirestoreRawDocumentError> decodeFirestoreRawDocument(
    std::string_view text);

}  // namespace quorla::firestore

template <>
struct std::hash<quorla::firestore::FirestoreRawDocumentError> {
    std::size_t operator()(
        const quorla::firestore::FirestoreRawDocumentError& error) const noexcept {
        return std::hash<std::string>{}(error.message);
    }
};
