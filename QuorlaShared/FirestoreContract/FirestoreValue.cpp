/*
 * Hashes document values, normalises their numbers and converts values and maps to and from plain
 * and ordered JSON. One HashFeed walks a whole tree, its value and map methods calling each other
 * for nested content, and the std::hash operators at the end return its final state. On the JSON
 * side one template per direction serves both JSON types; the to_json and from_json overloads only
 * forward to it, and nested elements come back through those overloads. A round trip is not exact
 * for every case: integers go out as doubles and timestamps as their keyed form, which decodes as
 * a map.
 */
#include "FirestoreContract/FirestoreValue.h"

#include <bit>
#include <cmath>
#include <type_traits>

#include "Domain/Core/Json.h"

namespace quorla::firestore {
namespace {

// 2^63 as a double: the first double beyond the signed 64-bit range.
constexpr double kTwoPow63 = 9223372036854775808.0;

// Collects the hash feed of a value as 64-bit FNV-1a over its bytes.
class HashFeed {
public:
    // FNV-1a mixes the byte in before it multiplies; swapping the two steps gives a different
    // hash. The product wraps modulo 2^64, which unsigned arithmetic defines.
    void byte(std::uint8_t value) {
        state_ ^= value;
        state_ *= 0x100000001b3ULL;
    }
    // Shifting feeds the low byte first on every machine, so the feed does not depend on the byte
    // order in memory.
    void word(std::uint64_t value) {
        for (int shift = 0; shift < 64; shift += 8) {
            byte(static_cast<std::uint8_t>(value >> shift));
        }
    }
    // The length goes first so that neighbouring texts cannot run together: "ab" then "c" feeds
    // other bytes than "a" then "bc".
    void bytes(std::string_view text) {
        word(text.size());
        for (char c : text) {
            byte(static_cast<std::uint8_t>(c));
        }
    }
    std::size_t result() const { return static_cast<std::size_t>(state_); }

    void value(const FirestoreValue& value);
    void map(const FirestoreMap& map);

private:
    std::uint64_t state_ = 0xcbf29ce484222325ULL;
};

void HashFeed::value(const FirestoreValue& value) {
    std::visit(
        [this](const auto& payload) {
            using Case = std::decay_t<decltype(payload)>;
            // Each case feeds its own tag before its payload, so the integer 1 (word 2, word 1)
            // and true (word 1, byte 1) differ, as equality demands no less. The tags are not the
            // variant's indexes: null is 0 here but the last alternative in Storage.
            if constexpr (std::is_same_v<Case, FirestoreNull>) {
                word(0);
            } else if constexpr (std::is_same_v<Case, bool>) {
                word(1);
                byte(payload ? 1 : 0);
            } else if constexpr (std::is_same_v<Case, std::int64_t>) {
                word(2);
                word(static_cast<std::uint64_t>(payload));
            } else if constexpr (std::is_same_v<Case, double>) {
                word(3);
                // -0.0 equals 0.0, so it must feed the same pattern.
                word(std::bit_cast<std::uint64_t>(payload == 0.0 ? 0.0 : payload));
            } else if constexpr (std::is_same_v<Case, std::string>) {
                word(4);
                bytes(payload);
            } else if constexpr (std::is_same_v<Case, FirestoreTimestampValue>) {
                word(5);
                word(static_cast<std::uint64_t>(payload.seconds()));
                word(static_cast<std::uint64_t>(payload.nanoseconds()));
            } else if constexpr (std::is_same_v<Case, FirestoreArray>) {
                word(6);
                // The count marks where an array ends: without it [[1], 2] and [[1, 2]] would feed
                // the same words.
                word(payload.size());
                for (const FirestoreValue& element : payload) {
                    this->value(element);
                }
            } else {
                word(7);
                map(payload);
            }
        },
        value.storage);
}

void HashFeed::map(const FirestoreMap& map) {
    // Equal maps may have been filled in different orders, so the entries are fed sorted;
    // enumeration order would give equal maps different hashes.
    for (const auto& [key, entryValue] : map.sortedEntries()) {
        bytes(key);
        value(entryValue);
    }
}

}  // namespace

FirestoreValue FirestoreValue::number(double x) {
    // The range is checked before the cast: converting an out-of-range double is undefined.
    if (std::isfinite(x) && x >= -kTwoPow63 && x < kTwoPow63 && std::trunc(x) == x) {
        return FirestoreValue{static_cast<std::int64_t>(x)};
    }
    // Reached by fractions such as 2.5, by whole numbers outside the range such as 1e19, and by
    // NaN and the infinities. The upper bound is exclusive because 2^63 itself does not fit the
    // integer, while -2^63 does.
    return FirestoreValue{x};
}

std::optional<double> FirestoreValue::numberValue() const {
    if (const auto* integer = getIf<std::int64_t>()) {
        // Beyond 2^53 the cast may round: 9007199254740993 comes back as 9007199254740992.
        return static_cast<double>(*integer);
    }
    if (const auto* floating = getIf<double>()) {
        return *floating;
    }
    return std::nullopt;
}

std::optional<FirestoreMap> firestoreMapValue(const FirestoreValue& value) {
    if (const auto* map = value.getIf<FirestoreMap>()) {
        return *map;
    }
    if (const auto* timestamp = value.getIf<FirestoreTimestampValue>()) {
        return FirestoreMap{{"nanoseconds", FirestoreValue{timestamp->nanoseconds()}},
                            {"seconds", FirestoreValue{timestamp->seconds()}}};
    }
    return std::nullopt;
}

namespace {

template <class Json>
void encodeFirestoreValue(Json& json, const FirestoreValue& value) {
    std::visit(
        [&json](const auto& payload) {
            using Case = std::decay_t<decltype(payload)>;
            if constexpr (std::is_same_v<Case, FirestoreNull>) {
                json = nullptr;
            } else if constexpr (std::is_same_v<Case, std::int64_t>) {
                // The JSON number is a floating one even for whole values, so integers beyond 2^53
                // can lose their last digits here.
                json = static_cast<double>(payload);
            } else {
                // For arrays and maps this assignment recurses: the library finds the to_json
                // overloads of this namespace for each nested value.
                json = payload;
            }
        },
        value.storage);
}

// Members in enumeration order; plain JSON then sorts them, ordered JSON keeps that order.
template <class Json>
void encodeFirestoreMap(Json& json, const FirestoreMap& map) {
    // Without this an empty map would leave the JSON value as it was, null for a fresh one,
    // instead of {}.
    json = Json::object();
    for (const auto& [key, value] : map.entries()) {
        json[key] = value;
    }
}

template <class Json>
void decodeFirestoreValue(const Json& json, FirestoreValue& value) {
    if (json.is_null()) {
        value = FirestoreValue{};
    } else if (json.is_boolean()) {
        value = FirestoreValue{json.template get<bool>()};
    } else if (json.is_number()) {
        // Signed, unsigned and floating JSON numbers all pass through double, so 5 and 5.0 both
        // decode to the integer 5.
        value = FirestoreValue::number(json.template get<double>());
    } else if (json.is_string()) {
        value = FirestoreValue{json.template get<std::string>()};
    } else if (json.is_array()) {
        value = FirestoreValue{json.template get<FirestoreArray>()};
    } else {
        // Whatever is left is tried as a map; a value that is no object is then rejected by the
        // check in decodeFirestoreMap.
        value = FirestoreValue{json.template get<FirestoreMap>()};
    }
}

template <class Json>
void decodeFirestoreMap(const Json& json, FirestoreMap& map) {
    if (!json.is_object()) {
        throw Json::type_error::create(302, "a document map must be an object", &json);
    }
    // Old content is dropped only after the type check, so a non-object leaves the target
    // untouched, while a member that fails to decode leaves it partly filled.
    map = FirestoreMap{};
    for (const auto& [key, member] : json.items()) {
        map.set(key, member.template get<FirestoreValue>());
    }
}

}  // namespace

void to_json(nlohmann::json& json, const FirestoreValue& value) {
    encodeFirestoreValue(json, value);
}

void to_json(nlohmann::ordered_json& json, const FirestoreValue& value) {
    encodeFirestoreValue(json, value);
}

void to_json(nlohmann::json& json, const FirestoreMap& map) {
    encodeFirestoreMap(json, map);
}

void to_json(nlohmann::ordered_json& json, const FirestoreMap& map) {
    encodeFirestoreMap(json, map);
}

void from_json(const nlohmann::json& json, FirestoreValue& value) {
    decodeFirestoreValue(json, value);
}

void from_json(const nlohmann::ordered_json& json, FirestoreValue& value) {
    decodeFirestoreValue(json, value);
}

void from_json(const nlohmann::json& json, FirestoreMap& map) {
    decodeFirestoreMap(json, map);
}

void from_json(const nlohmann::ordered_json& json, FirestoreMap& map) {
    decodeFirestoreMap(json, map);
}

}  // namespace quorla::firestore

std::size_t std::hash<quorla::firestore::FirestoreValue>::operator()(
    const quorla::firestore::FirestoreValue& value) const noexcept {
    quorla::firestore::HashFeed feed;
    feed.value(value);
    return feed.result();
}

std::size_t std::hash<quorla::firestore::FirestoreMap>::operator()(
    const quorla::firestore::FirestoreMap& map) const noexcept {
    // No case tag is fed here, so a bare map does not feed the same words as a FirestoreValue
    // holding that map, which starts with word 7.
    quorla::firestore::HashFeed feed;
    feed.map(map);
    return feed.result();
}
