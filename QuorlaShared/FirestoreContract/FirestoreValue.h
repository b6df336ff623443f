// The value tree of cloud documents: every document body is a FirestoreMap of these.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "FirestoreContract/FirestoreMap.h"
#include "FirestoreContract/FirestoreTimestampValue.h"

namespace quorla::firestore {

// The payload of the `null` case.
struct FirestoreNull {
    bool operator==(const FirestoreNull&) const = default;
};

using FirestoreArray = std::vector<FirestoreValue>;

// One document value. The alternatives are the cases bool, integer, double, string, timestamp,
// array, map and null, in that order. Equality needs the same case: an integer never equals a
// double, doubles compare as IEEE numbers (NaN unequal to itself, 0.0 equal to -0.0), strings by
// their bytes. Build numbers that arrive as doubles through `number`.
struct FirestoreValue {
    using Storage = std::variant<bool, std::int64_t, double, std::string, FirestoreTimestampValue,
                                 FirestoreArray, FirestoreMap, FirestoreNull>;

    Storage storage = FirestoreNull{};

    // `integer` for a finite whole x with -2^63 <= x < 2^63 (-0.0 gives 0), `double` otherwise.
    static FirestoreValue number(double x);

    // The payload of `double`, the nearest double of `integer`, none for every other case.
    std::optional<double> numberValue() const;

    template <class Case>
    const Case* getIf() const {
        return std::get_if<Case>(&storage);
    }
    template <class Case>
    bool is() const {
        return std::holds_alternative<Case>(storage);
    }

    bool operator==(const FirestoreValue&) const = default;
};

// The map view of a value: a map unchanged, a timestamp as the map "nanoseconds" then "seconds"
// (both `integer`), none for every other case.
std::optional<FirestoreMap> firestoreMapValue(const FirestoreValue& value);

// Structured coding form: integers are written as doubles and timestamps as their keyed form;
// in ordered JSON map members keep the map's enumeration order. Decoding takes null, bool, number
// (through `number`), string, array and object in that order of tries, object members in the order
// the JSON value lists them (so ordered JSON keeps a stored map's order); it never yields a
// timestamp.
void to_json(nlohmann::json& json, const FirestoreValue& value);
void to_json(nlohmann::ordered_json& json, const FirestoreValue& value);
void from_json(const nlohmann::json& json, FirestoreValue& value);
void from_json(const nlohmann::ordered_json& json, FirestoreValue& value);
void to_json(nlohmann::json& json, const FirestoreMap& map);
void to_json(nlohmann::ordered_json& json, const FirestoreMap& map);
// Throws the JSON library's error for a value that is not an object.
void from_json(const nlohmann::json& json, FirestoreMap& map);
void from_json(const nlohmann::ordered_json& json, FirestoreMap& map);

}  // namespace quorla::firestore

// Both hashes follow the value's structure and ignore map insertion order, so they agree with ==.
template <>
struct std::hash<quorla::firestore::FirestoreValue> {
    std::size_t operator()(const quorla::firestore::FirestoreValue& value) const noexcept;
};

template <>
struct std::hash<quorla::firestore::FirestoreMap> {
    std::size_t operator()(const quorla::firestore::FirestoreMap& map) const noexcept;
};
