#include "L10n/Runtime/PlaceholderText.h"

#include <cstdio>
#include <cstdlib>

namespace quorla::l10n {

void ArgumentMap::insert(std::string_view name, std::string text) {
    if (find(name) != nullptr) {
        std::fprintf(stderr, "argument map: placeholder %.*s given twice\n",
                     static_cast<int>(name.size()), name.data());
        std::abort();
    }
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
    std::size_t open = text.find('{');
    // Equal to searching \{([^{}]+)\} from the cursor: the brace after an opening one decides.
    while (open != std::string_view::npos) {
        const std::size_t next = text.find_first_of("{}", open + 1);
        if (next == std::string_view::npos) {
            break;
        }
        if (text[next] == '{') {
            open = next;
            continue;
        }
        if (next == open + 1) {
            open = text.find('{', next + 1);
            continue;
        }
        const std::string_view name = text.substr(open + 1, next - open - 1);
        result.append(text, cursor, open - cursor);
        if (const std::string* value = arguments.find(name)) {
            result.append(*value);
        } else {
            result.append(text, open, next + 1 - open);
        }
        cursor = next + 1;
        open = text.find('{', cursor);
    }
    result.append(text, cursor);
    return result;
}

}  // namespace quorla::l10n
