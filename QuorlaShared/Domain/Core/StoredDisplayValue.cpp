/*
 * Implements a map that keeps insertion order, plus the JSON coding and hashing of the values it
 * holds. Entries sit in a vector for iteration, while an index gives each key's position in it;
 * insert updates the two together. Equality and hashing of maps ignore the order. Values can hold
 * maps and maps hold values, so coding, comparison and hashing recurse through nested data.
 */
#include "Domain/Core/StoredDisplayValue.h"

#include <limits>
#include <type_traits>

#include "Domain/Core/Hashing.h"
#include "Domain/Core/Json.h"

namespace quorla::domain {

StoredDisplayMap::StoredDisplayMap(std::vector<Entry> entries) {
    // Going through insert settles repeated keys: a=1, b=2, a=3 becomes a=3, b=2, the first
    // position with the last value.
    for (Entry& entry : entries) {
        insert(std::move(entry.key), std::move(entry.value));
    }
}

// An initializer list exposes its elements as const, so they are copied into a vector that the
// other constructor can move from.
StoredDisplayMap::StoredDisplayMap(std::initializer_list<Entry> entries)
    : StoredDisplayMap(std::vector<Entry>(entries)) {}

const StoredDisplayValue* StoredDisplayMap::find(std::string_view key) const {
    const auto found = indexByKey_.find(std::string(key));
    // The pointer refers into the vector, so a later insert that makes it grow leaves the pointer
    // dangling.
    return found == indexByKey_.end() ? nullptr : &entries_[found->second].value;
}

void StoredDisplayMap::insert(std::string key, StoredDisplayValue value) {
    // `key` is passed without a move because it is still needed for the entry below. The current
    // size is the position that push_back is about to fill.
    const auto [found, inserted] = indexByKey_.try_emplace(key, entries_.size());
    if (inserted) {
        entries_.push_back(Entry{std::move(key), std::move(value)});
    } else {
        entries_[found->second].value = std::move(value);
    }
}

std::vector<StoredDisplayMap::Entry>::const_iterator StoredDisplayMap::begin() const {
    return entries_.begin();
}

std::vector<StoredDisplayMap::Entry>::const_iterator StoredDisplayMap::end() const {
    return entries_.end();
}

bool StoredDisplayMap::operator==(const StoredDisplayMap& other) const {
    if (size() != other.size()) {
        return false;
    }
    // With equal sizes and unique keys, looking up one side's entries in the other is enough; no
    // second pass is needed.
    for (const Entry& entry : entries_) {
        const StoredDisplayValue* otherValue = other.find(entry.key);
        if (otherValue == nullptr || !(*otherValue == entry.value)) {
            return false;
        }
    }
    return true;
}

void to_json(nlohmann::json& json, const StoredDisplayValue& value) {
    std::visit(
        [&json](const auto& payload) {
            using Payload = std::decay_t<decltype(payload)>;
            if constexpr (std::is_same_v<Payload, StoredDisplayValue::Null>) {
                json = nullptr;
            } else {
                json = payload;
            }
        },
        value.value);
}

void from_json(const nlohmann::json& json, StoredDisplayValue& value) {
    if (json.is_null()) {
        value.value = StoredDisplayValue::Null{};
    } else if (json.is_boolean()) {
        value.value = json.get<bool>();
    } else if (json.is_number_integer() &&
               (!json.is_number_unsigned() ||
                json.get<std::uint64_t>() <=
                    static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()))) {
        // An unsigned number above 2^63-1 misses this branch and becomes a double below. The
        // integer 3 is kept as an integer, but 3.0 as a double.
        value.value = json.get<std::int64_t>();
    } else if (json.is_number()) {
        value.value = json.get<double>();
    } else if (json.is_string()) {
        value.value = json.get<std::string>();
    } else if (json.is_array()) {
        value.value = json.get<StoredDisplayValue::Array>();
    } else {
        // Whatever is left must be an object; the map's decoder throws if it is not.
        value.value = json.get<StoredDisplayMap>();
    }
}

void to_json(nlohmann::json& json, const StoredDisplayMap& map) {
    // Makes an empty map come out as {} and drops anything `json` held before. nlohmann::json
    // sorts its keys, so the insertion order is not written out.
    json = nlohmann::json::object();
    for (const auto& entry : map) {
        json[entry.key] = entry.value;
    }
}

void from_json(const nlohmann::json& json, StoredDisplayMap& map) {
    if (!json.is_object()) {
        throw nlohmann::json::type_error::create(302, "expected an object", &json);
    }
    // Filled apart from `map`, so a member that throws leaves the caller's map untouched. Entries
    // arrive in the sorted key order of nlohmann::json.
    StoredDisplayMap decoded;
    for (const auto& [key, member] : json.items()) {
        decoded.insert(key, member.get<StoredDisplayValue>());
    }
    map = std::move(decoded);
}

}  // namespace quorla::domain

std::size_t std::hash<quorla::domain::StoredDisplayValue>::operator()(
    const quorla::domain::StoredDisplayValue& value) const noexcept {
    using quorla::domain::StoredDisplayValue;
    const std::size_t payloadHash = std::visit(
        [this](const auto& payload) -> std::size_t {
            using Payload = std::decay_t<decltype(payload)>;
            if constexpr (std::is_same_v<Payload, StoredDisplayValue::Null>) {
                return 0;
            } else if constexpr (std::is_same_v<Payload, double>) {
                // -0.0 equals 0.0, so both must hash alike: adding 0.0 turns -0.0 into +0.0.
                return std::hash<double>{}(payload + 0.0);
            } else if constexpr (std::is_same_v<Payload, StoredDisplayValue::Array>) {
                // Starts from the length and mixes the elements in sequence, so [1, 2] and [2, 1]
                // normally hash differently, in line with array equality.
                std::size_t seed = payload.size();
                for (const StoredDisplayValue& element : payload) {
                    seed = quorla::domain::hashCombine(seed, (*this)(element));
                }
                return seed;
            } else {
                return std::hash<Payload>{}(payload);
            }
        },
        value.value);
    // Payload hashes of different cases can coincide, so the case index is mixed in to tell, say,
    // null from a number.
    return quorla::domain::hashCombine(value.value.index(), payloadHash);
}

std::size_t std::hash<quorla::domain::StoredDisplayMap>::operator()(
    const quorla::domain::StoredDisplayMap& map) const noexcept {
    // A commutative sum of per-entry hashes, so insertion order does not matter.
    std::size_t sum = map.size();
    for (const auto& entry : map) {
        // Key and value are combined before summing, which ties each value to its key: a=1, b=2
        // and a=2, b=1 normally give different sums.
        sum += quorla::domain::hashCombine(
            std::hash<std::string>{}(entry.key),
            std::hash<quorla::domain::StoredDisplayValue>{}(entry.value));
    }
    return sum;
}
