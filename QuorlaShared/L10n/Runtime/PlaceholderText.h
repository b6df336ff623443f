// Filling "{name}" placeholders of a catalog text from an argument map, in one pass.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace quorla::l10n {

// Placeholder name to text for one accessor call. A handful of entries, so a vector searched in
// order; an accessor inserts each of its distinct labels once.
class ArgumentMap {
public:
    ArgumentMap() = default;
    explicit ArgumentMap(std::size_t capacity) { entries_.reserve(capacity); }

    // Adds `name` with `text`. A name given twice is a fault of the generated accessor: the
    // process aborts.
    void insert(std::string_view name, std::string text);

    // The text of `name`; null when the map has none.
    [[nodiscard]] const std::string* find(std::string_view name) const;

    [[nodiscard]] bool empty() const { return entries_.empty(); }

private:
    std::vector<std::pair<std::string_view, std::string>> entries_;
};

// The template with every placeholder (a "{", one or more characters other than braces, a "}")
// whose name the map holds replaced by its text. Placeholders the map lacks and stray braces stay
// as written; inserted texts are never searched again.
std::string interpolatePlaceholders(std::string_view text, const ArgumentMap& arguments);

}  // namespace quorla::l10n
