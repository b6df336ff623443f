// The named groups that took part in a match, each with its text. A match has a few, so they are
// kept in a short list by name, reused from match to match, and read like a map.
#pragma once

#include <algorithm>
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
    // Adds the group `name`, which sorts after every name the list holds, as a match's groups come
    // in order of their distinct names: emplace without the search for its place.
    void append(std::string_view name, std::u16string_view text) {
        if (size_ == groups_.size()) {
            groups_.emplace_back();
        }
        value_type& spare = groups_[size_++];
        overwrite(spare.first, name);
        overwrite(spare.second, text);
    }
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
    // `to` made `from`: assign takes the general replace path, where a match's short names and
    // texts mostly need only a copy into the storage the entry keeps. When GCC 12's
    // resize_and_overwrite grows a string it hands the operation the grown capacity, not the size
    // asked for, so it is only asked for what the storage already holds.
    template <class Char>
    static void overwrite(std::basic_string<Char>& to, std::basic_string_view<Char> from) {
        if (from.size() > to.capacity()) {
            to.assign(from);
            return;
        }
        to.resize_and_overwrite(from.size(), [&](Char* data, std::size_t size) {
            std::copy_n(from.data(), size, data);
            return size;
        });
    }

    // The first size_ entries, by name, each once; the entries after them are spare, kept with
    // their strings' storage so that the next match writes its groups without allocating.
    std::vector<value_type> groups_;
    std::size_t size_ = 0;
};

}  // namespace quorla::domain
