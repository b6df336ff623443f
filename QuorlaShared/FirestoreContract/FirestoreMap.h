// The body of every cloud document: an ordered map from text keys to document values. Include
// "FirestoreContract/FirestoreValue.h" to use it; the two types are defined together.
#pragma once

#include <cstddef>
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace quorla::firestore {

struct FirestoreValue;

// One entry as enumeration hands it out; it refers into the map and lives no longer than it.
using FirestoreMapEntry = std::pair<const std::string&, const FirestoreValue&>;

// Keys are identified by their exact UTF-8 bytes (no normalisation). A new key is appended, a
// replaced value keeps its key's place, a removed and re-inserted key goes to the end. Enumeration
// lists the array-index keys ("0" to "4294967294") in numeric order first, then the other keys in
// insertion order; equality and hashing ignore order.
class FirestoreMap {
public:
    FirestoreMap() = default;
    // Inserts in list order; a repeated key keeps its first position and its last value.
    FirestoreMap(std::initializer_list<std::pair<std::string, FirestoreValue>> entries);
    explicit FirestoreMap(const std::vector<std::pair<std::string, FirestoreValue>>& entries);

    // The value stored under `key`, or null when absent.
    const FirestoreValue* find(std::string_view key) const;
    void set(std::string key, FirestoreValue value);
    // Removing an absent key changes nothing.
    void remove(std::string_view key);

    std::size_t count() const { return keyOrder_.size(); }
    bool isEmpty() const { return keyOrder_.empty(); }

    // Entries in enumeration order, recomputed on every call.
    std::vector<FirestoreMapEntry> entries() const;
    std::vector<std::string> keys() const;
    std::vector<FirestoreValue> values() const;
    // Entries ordered by key in code-point order, which is the unsigned byte order of UTF-8.
    std::vector<FirestoreMapEntry> sortedEntries() const;

    // Same keys (by bytes) with equal values, whatever the insertion order.
    bool operator==(const FirestoreMap& other) const;

private:
    std::vector<std::string> keyOrder_;
    std::vector<FirestoreValue> values_;  // parallel to keyOrder_
    // Transparent, so that lookups by string_view need no temporary key.
    struct KeyHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view key) const noexcept {
            return std::hash<std::string_view>{}(key);
        }
    };
    std::unordered_map<std::string, std::size_t, KeyHash, std::equal_to<>> positions_;
};

}  // namespace quorla::firestore
