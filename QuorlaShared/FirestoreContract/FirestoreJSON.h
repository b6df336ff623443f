// The compact JSON text form of document values, written and read byte-exactly.
#pragma once

#include <cstddef>
#include <expected>
#include <functional>
#include <string>
#include <string_view>

#include "FirestoreContract/FirestoreValue.h"

namespace quorla::firestore {

// A reader failure ("Invalid JSON at byte N.", N the 0-based byte offset) or the writer's
// "JSON numbers must be finite.".
struct FirestoreJSONError {
    std::string message;

    bool operator==(const FirestoreJSONError&) const = default;
};

// Arrays and objects open deeper than this fail to read, at the byte that opens one too many, so
// input from outside can never exhaust the stack.
inline constexpr std::size_t kMaximumJsonNestingDepth = 512;

// Compact JSON without whitespace: maps in their enumeration order, timestamps as
// {"seconds":S,"nanoseconds":N}, numbers as appendJsonNumber writes them (integers through their
// nearest double). Fails for an infinite or NaN double anywhere in the value.
[[nodiscard]] std::expected<std::string, FirestoreJSONError> jsonString(
    const FirestoreValue& value);

// Reads one RFC 8259 JSON value from UTF-8 bytes, surrounded by optional whitespace. Numbers go
// through FirestoreValue::number; objects keep member order (a repeated key keeps its first place
// and its last value); a timestamp is never produced. Strings must be valid UTF-8 without unpaired
// surrogate escapes, and a number beyond the range of a double is rejected.
[[nodiscard]] std::expected<FirestoreValue, FirestoreJSONError> firestoreValueFromJson(
    std::string_view json);

}  // namespace quorla::firestore

template <>
struct std::hash<quorla::firestore::FirestoreJSONError> {
    std::size_t operator()(const quorla::firestore::FirestoreJSONError& error) const noexcept {
        return std::hash<std::string>{}(error.message);
    }
};
