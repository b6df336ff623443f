#include "FirestoreContract/FirestoreMap.h"

#include <algorithm>
#include <cstdint>
#include <optional>

#include "FirestoreContract/FirestoreValue.h"

namespace quorla::firestore {
namespace {

constexpr std::uint64_t kLargestArrayIndex = 4294967294;

// The value of an array-index key: the canonical decimal text (no sign, no leading zero) of an
// integer from 0 to 4294967294. None for an ordinary key.
std::optional<std::uint64_t> arrayIndex(std::string_view key) {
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

}  // namespace

FirestoreMap::FirestoreMap(std::initializer_list<std::pair<std::string, FirestoreValue>> entries) {
    for (const auto& [key, value] : entries) {
        set(key, value);
    }
}

FirestoreMap::FirestoreMap(const std::vector<std::pair<std::string, FirestoreValue>>& entries) {
    for (const auto& [key, value] : entries) {
        set(key, value);
    }
}

const FirestoreValue* FirestoreMap::find(std::string_view key) const {
    const auto found = positions_.find(key);
    return found == positions_.end() ? nullptr : &values_[found->second];
}

void FirestoreMap::set(std::string key, FirestoreValue value) {
    if (const auto found = positions_.find(key); found != positions_.end()) {
        values_[found->second] = std::move(value);
        return;
    }
    positions_.emplace(key, keyOrder_.size());
    keyOrder_.push_back(std::move(key));
    values_.push_back(std::move(value));
}

void FirestoreMap::remove(std::string_view key) {
    const auto found = positions_.find(key);
    if (found == positions_.end()) {
        return;
    }
    const std::size_t position = found->second;
    positions_.erase(found);
    keyOrder_.erase(keyOrder_.begin() + static_cast<std::ptrdiff_t>(position));
    values_.erase(values_.begin() + static_cast<std::ptrdiff_t>(position));
    for (auto& [otherKey, otherPosition] : positions_) {
        if (otherPosition > position) {
            --otherPosition;
        }
    }
}

std::vector<FirestoreMapEntry> FirestoreMap::entries() const {
    std::vector<std::pair<std::uint64_t, std::size_t>> indexed;
    std::vector<std::size_t> ordinary;
    for (std::size_t position = 0; position < keyOrder_.size(); ++position) {
        if (const auto index = arrayIndex(keyOrder_[position])) {
            indexed.emplace_back(*index, position);
        } else {
            ordinary.push_back(position);
        }
    }
    std::sort(indexed.begin(), indexed.end());
    std::vector<FirestoreMapEntry> result;
    result.reserve(keyOrder_.size());
    for (const auto& [index, position] : indexed) {
        result.emplace_back(keyOrder_[position], values_[position]);
    }
    for (std::size_t position : ordinary) {
        result.emplace_back(keyOrder_[position], values_[position]);
    }
    return result;
}

std::vector<std::string> FirestoreMap::keys() const {
    std::vector<std::string> result;
    result.reserve(keyOrder_.size());
    for (const auto& [key, value] : entries()) {
        result.push_back(key);
    }
    return result;
}

std::vector<FirestoreValue> FirestoreMap::values() const {
    std::vector<FirestoreValue> result;
    result.reserve(values_.size());
    for (const auto& [key, value] : entries()) {
        result.push_back(value);
    }
    return result;
}

std::vector<FirestoreMapEntry> FirestoreMap::sortedEntries() const {
    std::vector<std::size_t> positions(keyOrder_.size());
    for (std::size_t position = 0; position < positions.size(); ++position) {
        positions[position] = position;
    }
    // std::string compares its bytes as unsigned char, which is code-point order for UTF-8.
    std::sort(positions.begin(), positions.end(),
              [this](std::size_t a, std::size_t b) { return keyOrder_[a] < keyOrder_[b]; });
    std::vector<FirestoreMapEntry> result;
    result.reserve(positions.size());
    for (std::size_t position : positions) {
        result.emplace_back(keyOrder_[position], values_[position]);
    }
    return result;
}

bool FirestoreMap::operator==(const FirestoreMap& other) const {
    if (count() != other.count()) {
        return false;
    }
    for (std::size_t position = 0; position < keyOrder_.size(); ++position) {
        const FirestoreValue* otherValue = other.find(keyOrder_[position]);
        if (otherValue == nullptr || !(*otherValue == values_[position])) {
            return false;
        }
    }
    return true;
}

}  // namespace quorla::firestore
