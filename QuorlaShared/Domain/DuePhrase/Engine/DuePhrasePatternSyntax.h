// The pieces of pattern syntax the readers and rewriters of due-phrase patterns read the same way:
// escapes and classes, how a group opens and what repeat follows an atom.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace quorla::domain::DuePhrasePatternSyntax {

// Calls `visit(piece, index, classDepth)` for every piece of `pattern` in order: an escape ("\"
// and the character after it) whole, else one character, with how deep in classes it lies ("["
// and "]" nest as the engine's sets do, each counted with itself).
template <class Visit>
void forEachPiece(std::string_view pattern, Visit visit) {
    int classDepth = 0;
    for (std::size_t index = 0; index < pattern.size(); ++index) {
        if (pattern[index] == '\\' && index + 1 < pattern.size()) {
            visit(pattern.substr(index, 2), index, classDepth);
            ++index;
            continue;
        }
        if (pattern[index] == '[') {
            ++classDepth;
        } else if (pattern[index] == ']' && classDepth > 0) {
            --classDepth;
        }
        visit(pattern.substr(index, 1), index, classDepth);
    }
}

// True when the pattern refers back to what a group captured: "\k<name>" or "\1".."\9" outside a
// class.
bool refersToGroups(std::string_view pattern);

enum class GroupOpening { plain, lookAround, unreadable };

// Reads, at `position` just past a "(", what opens the group: nothing, "?:", "?>" or "?<name>"
// (plain), "?=", "?!", "?<=" or "?<!" (a look-around), or anything else (unreadable: inline
// options and the like). `position` ends where the group's body starts.
GroupOpening readGroupOpening(std::u32string_view pattern, std::size_t& position);

// The value of a hexadecimal digit; -1 for any other scalar.
int hexDigitValue(char32_t scalar);

// The hexadecimal scalar of an escape ("\x", "\u" or "\U") whose digits start at `position`:
// "{digits}" or exactly `digits` digits; `position` ends past them. None when they are not
// hexadecimal digits, none are there or the value grows past U+10FFFF.
std::optional<char32_t> readHexEscape(std::u32string_view pattern, std::size_t& position,
                                      std::size_t digits);

// A class as the regex engine reads it (from "[" to its "]"), written for the set parser, which
// gives ":" after "[" (a POSIX name), "$" (a variable or an end) and braces (a string) meanings
// the engine's sets do not: those are passed escaped.
std::u32string asSetPattern(std::u32string_view text);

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
