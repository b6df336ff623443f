// Self-describing values that keep data this client does not understand, so that it can be
// stored, compared and written back unchanged.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <variant>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "Domain/Time/Instant.h"

namespace quorla::domain {

struct StoredDisplayValue;

// String keys to values. Keys compare byte for byte (no normalisation), each occurs once, and a
// later insertion under a present key replaces its value in place. Iteration follows first
// insertion, so entries written back keep the order they were read in; equality and hashing ignore
// the order.
class StoredDisplayMap {
public:
    struct Entry;

    StoredDisplayMap() = default;
    // Inserts the pairs in order; the last value given for a key wins.
    explicit StoredDisplayMap(std::vector<Entry> entries);
    StoredDisplayMap(std::initializer_list<Entry> entries);

    // The value stored under `key`, or none.
    [[nodiscard]] const StoredDisplayValue* find(std::string_view key) const;
    void insert(std::string key, StoredDisplayValue value);

    [[nodiscard]] std::size_t size() const;
    [[nodiscard]] bool empty() const;
    [[nodiscard]] std::vector<Entry>::const_iterator begin() const;
    [[nodiscard]] std::vector<Entry>::const_iterator end() const;

    // Hand-written: entries_ keeps insertion order, which equality must ignore.
    bool operator==(const StoredDisplayMap& other) const;

private:
    std::vector<Entry> entries_;
    std::unordered_map<std::string, std::size_t> indexByKey_;
};

// One value: null, boolean, 64-bit integer, double, string, instant, array or map. Values of
// different cases never compare equal (integer 1 is not number 1.0); numbers compare as doubles,
// so 0 equals -0 and NaN equals nothing.
struct StoredDisplayValue {
    struct Null {
        bool operator==(const Null&) const = default;
    };
    using Array = std::vector<StoredDisplayValue>;

    std::variant<Null, bool, std::int64_t, double, std::string, Instant, Array, StoredDisplayMap>
        value;

    bool operator==(const StoredDisplayValue&) const = default;
};

struct StoredDisplayMap::Entry {
    std::string key;
    StoredDisplayValue value;

    bool operator==(const Entry&) const = default;
};

// Defined once Entry is complete: clang instantiates the vector's members where they are used.
inline std::size_t StoredDisplayMap::size() const {
    return entries_.size();
}
inline bool StoredDisplayMap::empty() const {
    return entries_.empty();
}

// Untagged coding: each case writes its plain JSON value (an instant its own object). Decoding
// infers the case from the JSON shape: null, boolean, integer that fits 64 bits, other number,
// string, array, object; it never yields an instant.
void to_json(nlohmann::json& json, const StoredDisplayValue& value);
void from_json(const nlohmann::json& json, StoredDisplayValue& value);

// Coded as one JSON object; decoding refuses anything but an object.
void to_json(nlohmann::json& json, const StoredDisplayMap& map);
void from_json(const nlohmann::json& json, StoredDisplayMap& map);

}  // namespace quorla::domain

template <>
struct std::hash<quorla::domain::StoredDisplayValue> {
    std::size_t operator()(const quorla::domain::StoredDisplayValue& value) const noexcept;
};

template <>
struct std::hash<quorla::domain::StoredDisplayMap> {
    // Independent of entry order, as equality is.
    std::size_t operator()(const quorla::domain::StoredDisplayMap& map) const noexcept;
};
