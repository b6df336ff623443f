// The body of every cloud document: an ordered map from text keys to document values. Include
// "FirestoreContract/FirestoreValue.h" to use it; the two types are defined together.
#pragma once

#include <cstddef>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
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
//
// The entries are one vector in insertion order, searched from the front: a document's maps hold
// a few dozen keys at most, where that beats hashing every key. A map that grows past
// `kIndexedFrom` keys also keeps an index of its keys, so a large map still builds and reads in
// linear time.
class FirestoreMap {
public:
    FirestoreMap();
    // Inserts in list order; a repeated key keeps its first position and its last value.
    FirestoreMap(std::initializer_list<std::pair<std::string, FirestoreValue>> entries);
    explicit FirestoreMap(const std::vector<std::pair<std::string, FirestoreValue>>& entries);
    FirestoreMap(const FirestoreMap& other);
    FirestoreMap(FirestoreMap&& other) noexcept;
    FirestoreMap& operator=(const FirestoreMap& other);
    FirestoreMap& operator=(FirestoreMap&& other) noexcept;
    ~FirestoreMap();

    // The value stored under `key`, or null when absent.
    const FirestoreValue* find(std::string_view key) const;
    void set(std::string key, FirestoreValue value);
    // Appends `key` with a null value to fill in place, when the map is empty or `key` sorts after
    // its last key (UTF-8 byte order); none otherwise, the map unchanged. A map built by this alone
    // holds each key once without a search. The value lives until the map next changes.
    FirestoreValue* appendInKeyOrder(std::string key);
    // Removing an absent key changes nothing.
    void remove(std::string_view key);
    // Makes room for `count` entries in all.
    void reserve(std::size_t count);

    std::size_t count() const;
    bool isEmpty() const;

    // Entries in enumeration order, recomputed on every call.
    std::vector<FirestoreMapEntry> entries() const;
    std::vector<std::string> keys() const;
    std::vector<FirestoreValue> values() const;
    // Entries ordered by key in code-point order, which is the unsigned byte order of UTF-8.
    std::vector<FirestoreMapEntry> sortedEntries() const;

    // Same keys (by bytes) with equal values, whatever the insertion order.
    bool operator==(const FirestoreMap& other) const;

    // How many keys a map holds before it keeps an index of them.
    static constexpr std::size_t kIndexedFrom = 32;

private:
    // The position of `key` among the entries, or `count()` when absent.
    std::size_t positionOf(std::string_view key) const;
    // Appends a key known to be absent, its value null.
    FirestoreValue& append(std::string key);
    void rebuildIndex();

    struct KeyIndex;
    std::vector<std::pair<std::string, FirestoreValue>> entries_;
    std::unique_ptr<KeyIndex> index_;
};

}  // namespace quorla::firestore
