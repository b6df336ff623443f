/*
 * Converts document maps into display copies and back with two pairs of mutually recursive
 * functions. In each pair the map function walks the entries and gives each value to the value
 * function, which visits the variant and calls the map function again for a nested map; arrays
 * recurse within the value function. Copying reports no errors, while writing back returns the
 * first timestamp error from any depth and no partial map.
 */
#include "FirestoreContract/Documents/StoredDisplayCopy.h"

#include <string>
#include <type_traits>
#include <utility>
#include <variant>

namespace quorla::firestore {
namespace {

using domain::StoredDisplayValue;

// The branches are chosen at compile time for each payload type. The return type of the lambda is
// spelled out because std::visit requires the same one for all alternatives.
StoredDisplayValue displayValueOf(const FirestoreValue& value) {
    return std::visit(
        [](const auto& payload) -> StoredDisplayValue {
            using Case = std::decay_t<decltype(payload)>;
            if constexpr (std::is_same_v<Case, FirestoreTimestampValue>) {
                return StoredDisplayValue{instantFromFirestoreTimestamp(payload)};
            } else if constexpr (std::is_same_v<Case, FirestoreArray>) {
                StoredDisplayValue::Array elements;
                elements.reserve(payload.size());
                for (const FirestoreValue& element : payload) {
                    elements.push_back(displayValueOf(element));
                }
                return StoredDisplayValue{std::move(elements)};
            } else if constexpr (std::is_same_v<Case, FirestoreMap>) {
                // Callable ahead of its definition because the header declares it; the two
                // functions call each other for nested maps.
                return StoredDisplayValue{storedDisplayCopy(payload)};
            } else if constexpr (std::is_same_v<Case, FirestoreNull>) {
                return StoredDisplayValue{StoredDisplayValue::Null{}};
            } else {
                // Takes the payload types without a branch above. A new alternative in
                // FirestoreValue would land here too, and compiles only if StoredDisplayValue can
                // be built from it.
                return StoredDisplayValue{payload};
            }
        },
        value.storage);
}

// Counterpart of displayValueOf. The explicit return type lets a branch return either a value or
// std::unexpected.
std::expected<FirestoreValue, FirestoreTimestampError> documentValueOf(
    const StoredDisplayValue& value) {
    return std::visit(
        [](const auto& payload) -> std::expected<FirestoreValue, FirestoreTimestampError> {
            using Case = std::decay_t<decltype(payload)>;
            if constexpr (std::is_same_v<Case, domain::Instant>) {
                // The one place where an error starts; the array and map branches merely pass it
                // upwards.
                auto timestamp = firestoreTimestampFromInstant(payload);
                if (!timestamp) {
                    return std::unexpected(timestamp.error());
                }
                return FirestoreValue{*timestamp};
            } else if constexpr (std::is_same_v<Case, StoredDisplayValue::Array>) {
                FirestoreArray elements;
                elements.reserve(payload.size());
                for (const StoredDisplayValue& element : payload) {
                    // The first element that fails ends the array, and the elements converted
                    // before it are discarded.
                    auto written = documentValueOf(element);
                    if (!written) {
                        return std::unexpected(written.error());
                    }
                    elements.push_back(std::move(*written));
                }
                return FirestoreValue{std::move(elements)};
            } else if constexpr (std::is_same_v<Case, domain::StoredDisplayMap>) {
                auto map = firestoreMapOfDisplayCopy(payload);
                if (!map) {
                    return std::unexpected(map.error());
                }
                return FirestoreValue{std::move(*map)};
            } else if constexpr (std::is_same_v<Case, StoredDisplayValue::Null>) {
                return FirestoreValue{FirestoreNull{}};
            } else {
                // bool, integer, double (kept a double, never narrowed by FirestoreValue::number,
                // so the written value equals the one read) and string.
                return FirestoreValue{payload};
            }
        },
        value.value);
}

}  // namespace

// Traced with {"a": [true, null]}: the entry "a" reaches the array branch, true is taken over by
// the last branch and null becomes Null. firestoreMapOfDisplayCopy runs the same steps backwards
// and yields the same map.
domain::StoredDisplayMap storedDisplayCopy(const FirestoreMap& map) {
    domain::StoredDisplayMap copy;
    for (const auto& [key, value] : map.entries()) {
        copy.insert(key, displayValueOf(value));
    }
    return copy;
}

std::expected<FirestoreMap, FirestoreTimestampError> firestoreMapOfDisplayCopy(
    const domain::StoredDisplayMap& copy) {
    FirestoreMap map;
    for (const auto& entry : copy) {
        auto value = documentValueOf(entry.value);
        if (!value) {
            return std::unexpected(value.error());
        }
        // The key is copied and not moved because the display copy is const, so the same avatar
        // can be written again later.
        map.set(entry.key, std::move(*value));
    }
    return map;
}

}  // namespace quorla::firestore
