/*
 * Keeps a document's members in a flat list in insertion order and, once there are kIndexedFrom of
 * them, adds a hash index from key to position. Lookups, updates and removals all start from
 * positionOf, which uses the index if there is one and scans otherwise. The index must match the
 * list exactly, so append extends it and remove rebuilds it. Enumeration order is worked out on
 * request: entries, on which keys and values rely, puts array-index keys first, and sortedEntries
 * goes by key bytes.
 */
#include "FirestoreContract/FirestoreMap.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <optional>
#include <tuple>
#include <unordered_map>
#include <utility>

#include "FirestoreContract/FirestoreValue.h"

namespace quorla::firestore {
namespace {

constexpr std::uint64_t kLargestArrayIndex = 4294967294;

// The value of an array-index key: the canonical decimal text (no sign, no leading zero) of an
// integer from 0 to 4294967294. None for an ordinary key.
std::optional<std::uint64_t> arrayIndex(std::string_view key) {
    // "0" passes but "007" does not. With at most ten digits the sum below cannot overflow 64
    // bits, and "4294967295" gets through this test only to fail the last one.
    if (key.empty() || key.size() > 10 || (key.size() > 1 && key.front() == '0')) {
        return std::nullopt;
    }
    std::uint64_t value = 0;
    for (char c : key) {
        if (c < '0' || c > '9') {
            return std::nullopt;
        }
        value = value * 10 + static_cast<std::uint64_t>(c - '0');
    }
    if (value > kLargestArrayIndex) {
        return std::nullopt;
    }
    return value;
}

// Transparent, so that lookups by string_view need no temporary key.
struct KeyHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view key) const noexcept {
        return std::hash<std::string_view>{}(key);
    }
};

}  // namespace

// Defined here, where the members that create, move or destroy the owned index can see the
// complete type; that is why even the defaulted ones are in this file.
struct FirestoreMap::KeyIndex {
    // Lookup by string_view needs both the hash and the equality to be transparent, hence
    // std::equal_to<>.
    std::unordered_map<std::string, std::size_t, KeyHash, std::equal_to<>> positions;
};

FirestoreMap::FirestoreMap() = default;

FirestoreMap::FirestoreMap(std::initializer_list<std::pair<std::string, FirestoreValue>> entries) {
    // Sized for the worst case; a repeated key goes through set and leaves the map with fewer
    // entries.
    reserve(entries.size());
    for (const auto& [key, value] : entries) {
        set(key, value);
    }
}

FirestoreMap::FirestoreMap(const std::vector<std::pair<std::string, FirestoreValue>>& entries) {
    reserve(entries.size());
    for (const auto& [key, value] : entries) {
        set(key, value);
    }
}

// The index is cloned, not shared. It stores positions and not pointers, so it fits the copied
// list as it is.
FirestoreMap::FirestoreMap(const FirestoreMap& other)
    : entries_(other.entries_),
      index_(other.index_ ? std::make_unique<KeyIndex>(*other.index_) : nullptr) {}

FirestoreMap::FirestoreMap(FirestoreMap&& other) noexcept = default;

FirestoreMap& FirestoreMap::operator=(const FirestoreMap& other) {
    if (this != &other) {
        // The copy is finished before this map is touched, so an exception while copying leaves
        // the old content in place.
        FirestoreMap copy(other);
        *this = std::move(copy);
    }
    return *this;
}

FirestoreMap& FirestoreMap::operator=(FirestoreMap&& other) noexcept = default;

FirestoreMap::~FirestoreMap() = default;

// Returns entries_.size() when the key is absent, and callers must test for that before using the
// result as a position.
std::size_t FirestoreMap::positionOf(std::string_view key) const {
    if (index_) {
        const auto found = index_->positions.find(key);
        return found == index_->positions.end() ? entries_.size() : found->second;
    }
    const auto found = std::ranges::find_if(
        entries_, [key](const auto& entry) { return std::string_view(entry.first) == key; });
    return static_cast<std::size_t>(found - entries_.begin());
}

void FirestoreMap::rebuildIndex() {
    // A map that has shrunk below the threshold goes back to scanning; append builds the index
    // again when the size returns to it.
    if (entries_.size() < kIndexedFrom) {
        index_.reset();
        return;
    }
    auto index = std::make_unique<KeyIndex>();
    index->positions.reserve(entries_.size());
    for (std::size_t position = 0; position < entries_.size(); ++position) {
        index->positions.emplace(entries_[position].first, position);
    }
    index_ = std::move(index);
}

const FirestoreValue* FirestoreMap::find(std::string_view key) const {
    const std::size_t position = positionOf(key);
    return position == entries_.size() ? nullptr : &entries_[position].second;
}

void FirestoreMap::set(std::string key, FirestoreValue value) {
    if (const std::size_t position = positionOf(key); position != entries_.size()) {
        // Replaces the value where it stands, so an updated key keeps its place in the order.
        entries_[position].second = std::move(value);
        return;
    }
    append(std::move(key)) = std::move(value);
}

FirestoreValue* FirestoreMap::appendInKeyOrder(std::string key) {
    // Only the last key is compared: after "b", both "a" and "b" give null and "c" is added. This
    // proves a key new only while the entries are in ascending order, so the map must have been
    // filled that way.
    if (!entries_.empty() && !(entries_.back().first < key)) {
        return nullptr;
    }
    return &append(std::move(key));
}

// The key must not be present already, as nothing here checks for it. The new value starts out
// null, and the reference may dangle after the next append.
FirestoreValue& FirestoreMap::append(std::string key) {
    if (index_) {
        // Runs before the list grows, so its size is the new entry's position, and before the key
        // is moved from.
        index_->positions.emplace(key, entries_.size());
    }
    entries_.emplace_back(std::piecewise_construct, std::forward_as_tuple(std::move(key)),
                          std::forward_as_tuple());
    if (!index_ && entries_.size() == kIndexedFrom) {
        rebuildIndex();
    }
    return entries_.back().second;
}

void FirestoreMap::remove(std::string_view key) {
    const std::size_t position = positionOf(key);
    if (position == entries_.size()) {
        return;
    }
    entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(position));
    if (index_) {
        // Every entry behind the erased one has moved down by one, which makes the stored
        // positions stale.
        rebuildIndex();
    }
}

void FirestoreMap::reserve(std::size_t count) {
    entries_.reserve(count);
}

std::size_t FirestoreMap::count() const {
    return entries_.size();
}

bool FirestoreMap::isEmpty() const {
    return entries_.empty();
}

// Array-index keys come first in numeric order, then the others as inserted: "b", "10", "2", "a"
// are listed as "2", "10", "b", "a".
std::vector<FirestoreMapEntry> FirestoreMap::entries() const {
    std::vector<FirestoreMapEntry> result;
    result.reserve(entries_.size());
    std::vector<std::pair<std::uint64_t, std::size_t>> indexed;
    for (std::size_t position = 0; position < entries_.size(); ++position) {
        if (const auto index = arrayIndex(entries_[position].first)) {
            indexed.emplace_back(*index, position);
        }
    }
    std::sort(indexed.begin(), indexed.end());
    for (const auto& [index, position] : indexed) {
        result.emplace_back(entries_[position].first, entries_[position].second);
    }
    for (const auto& [key, value] : entries_) {
        // With no array-index keys found, the empty check saves parsing each key a second time.
        if (indexed.empty() || !arrayIndex(key)) {
            result.emplace_back(key, value);
        }
    }
    return result;
}

std::vector<std::string> FirestoreMap::keys() const {
    std::vector<std::string> result;
    result.reserve(entries_.size());
    for (const auto& [key, value] : entries()) {
        result.push_back(key);
    }
    return result;
}

std::vector<FirestoreValue> FirestoreMap::values() const {
    std::vector<FirestoreValue> result;
    result.reserve(entries_.size());
    for (const auto& [key, value] : entries()) {
        result.push_back(value);
    }
    return result;
}

std::vector<FirestoreMapEntry> FirestoreMap::sortedEntries() const {
    // Sorts positions instead of entries, so keys and values are not moved about and the map keeps
    // its own order.
    std::vector<std::size_t> positions(entries_.size());
    for (std::size_t position = 0; position < positions.size(); ++position) {
        positions[position] = position;
    }
    // std::string compares its bytes as unsigned char, which is code-point order for UTF-8.
    std::sort(positions.begin(), positions.end(), [this](std::size_t a, std::size_t b) {
        return entries_[a].first < entries_[b].first;
    });
    std::vector<FirestoreMapEntry> result;
    result.reserve(positions.size());
    for (std::size_t position : positions) {
        result.emplace_back(entries_[position].first, entries_[position].second);
    }
    return result;
}

// Order does not count: with equal sizes and unique keys, finding each entry in the other map is
// enough. Two equal maps can therefore still produce different JSON text.
bool FirestoreMap::operator==(const FirestoreMap& other) const {
    if (count() != other.count()) {
        return false;
    }
    for (const auto& [key, value] : entries_) {
        const FirestoreValue* otherValue = other.find(key);
        if (otherValue == nullptr || !(*otherValue == value)) {
            return false;
        }
    }
    return true;
}

}  // namespace quorla::firestore
