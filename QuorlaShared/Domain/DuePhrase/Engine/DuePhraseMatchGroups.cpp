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
    : groups_(groups.begin(), groups.end()) {}

void DuePhraseMatchGroups::emplace(std::string_view name, std::u16string_view text) {
    // Groups mostly come in order of name, and are then appended.
    if (groups_.empty() || groups_.back().first < name) {
        groups_.emplace_back(name, text);
        return;
    }
    const auto place = std::lower_bound(
        groups_.begin(), groups_.end(), name,
        [](const value_type& group, std::string_view each) { return group.first < each; });
    if (place->first != name) {
        groups_.emplace(place, name, text);
    }
}

DuePhraseMatchGroups::const_iterator DuePhraseMatchGroups::find(std::string_view name) const {
    return std::find_if(groups_.begin(), groups_.end(),
                        [&](const value_type& group) { return group.first == name; });
}

const std::u16string& DuePhraseMatchGroups::at(std::string_view name) const {
    const auto found = find(name);
    if (found == groups_.end()) {
        throw std::out_of_range("no group " + std::string(name) + " took part in the match");
    }
    return found->second;
}

}  // namespace quorla::domain
