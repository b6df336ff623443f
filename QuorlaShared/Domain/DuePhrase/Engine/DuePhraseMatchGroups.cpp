/*
 * Keeps a match's groups sorted by name in a vector whose first size_ entries are in use. Adding a
 * group fills a spare entry before it makes a new one, and lookups and comparisons see the used
 * entries alone.
 */
#include "Domain/DuePhrase/Engine/DuePhraseMatchGroups.h"

#include <algorithm>
#include <stdexcept>

namespace quorla::domain {

DuePhraseMatchGroups::DuePhraseMatchGroups(std::initializer_list<value_type> groups) {
    for (const auto& [name, text] : groups) {
        emplace(name, text);
    }
}

DuePhraseMatchGroups::DuePhraseMatchGroups(
    const std::map<std::string, std::u16string, std::less<>>& groups)
    : groups_(groups.begin(), groups.end()), size_(groups_.size()) {}

void DuePhraseMatchGroups::emplace(std::string_view name, std::u16string_view text) {
    const auto first = groups_.begin();
    auto place = first + static_cast<std::ptrdiff_t>(size_);
    // Groups mostly come in order of name, and are then appended.
    if (size_ > 0 && !(groups_[size_ - 1].first < name)) {
        // The last name is not less than `name` here, so the search finds an entry and `place` can
        // be read.
        place = std::lower_bound(
            first, place, name,
            [](const value_type& group, std::string_view each) { return group.first < each; });
        if (place->first == name) {
            return;
        }
    }
    // Kept as an index, since emplace_back may move the entries and leave `place` invalid.
    const auto index = place - first;
    if (size_ == groups_.size()) {
        groups_.emplace_back();
    }
    // Written into the first spare entry, then turned into its place.
    value_type& spare = groups_[size_];
    spare.first.assign(name);
    spare.second.assign(text);
    const auto written = groups_.begin() + static_cast<std::ptrdiff_t>(size_);
    // Adding b to a, c writes it at index 2; rotating from index 1 gives a, b, c.
    std::rotate(groups_.begin() + index, written, written + 1);
    ++size_;
}

bool DuePhraseMatchGroups::operator==(const DuePhraseMatchGroups& other) const {
    return std::equal(begin(), end(), other.begin(), other.end());
}

const std::u16string& DuePhraseMatchGroups::at(std::string_view name) const {
    const auto found = find(name);
    if (found == end()) {
        throw std::out_of_range("no group " + std::string(name) + " took part in the match");
    }
    return found->second;
}

}  // namespace quorla::domain
