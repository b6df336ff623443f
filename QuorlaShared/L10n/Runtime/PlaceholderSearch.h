// Where the next placeholder of a catalog text stands: the search every reader of placeholders
// shares, so the runtime's filling, the catalog compiler's checks and the pseudo-locale agree.
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

namespace quorla::l10n {

// The braces of one placeholder: text[open] is "{", text[close] is "}", and the name between
// them is one or more characters other than braces.
struct PlaceholderMatch {
    std::size_t open;
    std::size_t close;

    [[nodiscard]] std::string_view nameIn(std::string_view text) const {
        return text.substr(open + 1, close - open - 1);
    }
};

// The leftmost placeholder at or after `from`, as a search for \{([^{}]+)\} finds it; none when
// no further one stands in the text. Inline, so the catalog compiler needs no runtime library.
constexpr std::optional<PlaceholderMatch> findPlaceholder(std::string_view text, std::size_t from) {
    std::size_t open = text.find('{', from);
    while (open != std::string_view::npos) {
        // The brace after an opening one decides: another "{" restarts there, a "}" right after
        // it leaves an empty name, and the search goes on past it.
        const std::size_t next = text.find_first_of("{}", open + 1);
        if (next == std::string_view::npos) {
            return std::nullopt;
        }
        if (text[next] == '}' && next > open + 1) {
            return PlaceholderMatch{open, next};
        }
        open = text[next] == '{' ? next : text.find('{', next + 1);
    }
    return std::nullopt;
}

}  // namespace quorla::l10n
