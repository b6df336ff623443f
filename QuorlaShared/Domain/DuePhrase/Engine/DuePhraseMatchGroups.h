// The named groups that took part in a match, each with its text. A match has a few, so they are
// kept in a short list by name, reused from match to match, and read like a map.
#pragma once

#include <initializer_list>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace quorla::domain {

class DuePhraseMatchGroups {
public:
    using value_type = std::pair<std::string, std::u16string>;
    using const_iterator = std::vector<value_type>::const_iterator;

    DuePhraseMatchGroups() = default;
    DuePhraseMatchGroups(std::initializer_list<value_type> groups);
    // Groups as tables and tests write them.
    DuePhraseMatchGroups(const std::map<std::string, std::u16string, std::less<>>& groups);

    // Adds the group `name` unless the list holds it already, as a map's emplace does.
    void emplace(std::string_view name, std::u16string_view text);
    // Empties the list, keeping its storage for the next match.
    void clear() { groups_.clear(); }

    // The group `name`, or end() when it took no part.
    const_iterator find(std::string_view name) const;
    // The text of the group `name`; throws std::out_of_range when it took no part.
    const std::u16string& at(std::string_view name) const;

    const_iterator begin() const { return groups_.begin(); }
    const_iterator end() const { return groups_.end(); }
    bool empty() const { return groups_.empty(); }
    std::size_t size() const { return groups_.size(); }

    bool operator==(const DuePhraseMatchGroups&) const = default;

private:
    // By name, each once.
    std::vector<value_type> groups_;
};

}  // namespace quorla::domain
