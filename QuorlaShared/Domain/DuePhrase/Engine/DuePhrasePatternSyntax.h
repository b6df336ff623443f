// The pieces of pattern syntax the readers of due-phrase patterns (the literal filter and the start
// automaton) both read the same way: how a group opens and what repeat follows an atom.
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

namespace quorla::domain::DuePhrasePatternSyntax {

enum class GroupOpening { plain, lookAround, unreadable };

// Reads, at `position` just past a "(", what opens the group: nothing, "?:", "?>" or "?<name>"
// (plain), "?=", "?!", "?<=" or "?<!" (a look-around), or anything else (unreadable: inline
// options and the like). `position` ends where the group's body starts.
GroupOpening readGroupOpening(std::u32string_view pattern, std::size_t& position);

// The value of a hexadecimal digit; -1 for any other scalar.
int hexDigitValue(char32_t scalar);

// True for the letters of the escapes that match no text: "\b", "\B", "\A", "\z", "\Z", "\G".
bool isZeroWidthEscape(char32_t letter);

// A repeat: at least `minimum` times, at most `maximum` (none: unbounded).
struct Repeat {
    std::size_t minimum = 1;
    std::optional<std::size_t> maximum = 1;

    bool operator==(const Repeat&) const = default;
};

// Reads the repeat at `position` ("?", "*", "+", "{n}", "{n,}", "{n,m}", each maybe followed by a
// lazy or possessive mark, which changes how, not what, it matches): one time when there is none,
// and none at all when "{" opens no count.
std::optional<Repeat> readRepeat(std::u32string_view pattern, std::size_t& position);

}  // namespace quorla::domain::DuePhrasePatternSyntax
