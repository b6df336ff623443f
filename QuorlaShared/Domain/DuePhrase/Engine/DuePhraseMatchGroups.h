// The named groups that took part in a match, each with its text. A match has a few, so they are
// kept in a short list by name, reused from match to match, and read like a map.
#pragma once

#include <cstddef>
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
    // Empties the list, keeping its entries' storage for the next match.
    void clear() { size_ = 0; }

    // The group `name`, or end() when it took no part. Inline, as readers ask for several groups
    // of every hit; names mostly differ in length, which is compared first.
    const_iterator find(std::string_view name) const {
        const auto last = end();
        auto group = begin();
        while (group != last &&
               (group->first.size() != name.size() || std::string_view(group->first) != name)) {
            ++group;
        }
        return group;
    }
    // The text of the group `name`; throws std::out_of_range when it took no part.
    const std::u16string& at(std::string_view name) const;

    const_iterator begin() const { return groups_.begin(); }
    const_iterator end() const { return groups_.begin() + static_cast<std::ptrdiff_t>(size_); }
    bool empty() const { return size_ == 0; }
    std::size_t size() const { return size_; }

    bool operator==(const DuePhraseMatchGroups& other) const;

private:
    // The first size_ entries, by name, each once; the entries after them are spare, kept with
    // their strings' storage so that the next match writes its groups without allocating.
    std::vector<value_type> groups_;
    std::size_t size_ = 0;
};

}  // namespace quorla::domain
