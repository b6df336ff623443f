/*
 * Keeps the arguments of a text and puts them in place of its placeholders, copying the template
 * from left to right between the matches of findPlaceholder.
 */
#include "L10n/Runtime/PlaceholderText.h"

#include "L10n/Runtime/PlaceholderSearch.h"

#include <cstdio>
#include <cstdlib>

namespace quorla::l10n {

void ArgumentMap::insert(std::string_view name, std::string text) {
    if (find(name) != nullptr) {
        std::fprintf(stderr, "argument map: placeholder %.*s given twice\n",
                     static_cast<int>(name.size()), name.data());
        std::abort();
    }
    // The text is owned, but the name is stored as a view, so its characters must outlive the map.
    entries_.emplace_back(name, std::move(text));
}

const std::string* ArgumentMap::find(std::string_view name) const {
    for (const auto& [entryName, text] : entries_) {
        if (entryName == name) {
            return &text;
        }
    }
    return nullptr;
}

std::string interpolatePlaceholders(std::string_view text, const ArgumentMap& arguments) {
    std::string result;
    result.reserve(text.size());
    std::size_t cursor = 0;
    while (const auto match = findPlaceholder(text, cursor)) {
        result.append(text, cursor, match->open - cursor);
        if (const std::string* value = arguments.find(match->nameIn(text))) {
            result.append(*value);
        } else {
            // The braces are copied too: with only "name" set to "Ann", "{name} {x}" gives "Ann
            // {x}".
            result.append(text, match->open, match->close + 1 - match->open);
        }
        cursor = match->close + 1;
    }
    // After a placeholder at the very end, cursor equals the size and this appends nothing.
    result.append(text, cursor);
    return result;
}

}  // namespace quorla::l10n
