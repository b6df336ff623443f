// The pieces of pattern syntax the readers and rewriters of due-phrase patterns read the same way:
// escapes and classes, how a group opens and what repeat follows an atom.
#pragma once

#include <unicode/utypes.h>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

U_NAMESPACE_BEGIN
class UnicodeSet;
U_NAMESPACE_END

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

// A class as the regex engine reads it (from "[" to its "]"), written for the set parser, which
// gives ":" after "[" (a POSIX name), "$" (a variable or an end) and braces (a string) meanings
// the engine's sets do not: those are passed escaped.
std::u32string asSetPattern(std::u32string_view text);

// Where the class whose "[" lies just before `position` ends, just past its "]", nested classes
// and escapes included; none when it is not closed.
std::optional<std::size_t> classEnd(std::u32string_view pattern, std::size_t position);

// Reads a class written as the engine reads it (a "[...]" whole) into `set`, frozen, as the set
// parser reads it after asSetPattern; false when the set parser refuses it or would read it
// otherwise than the engine (class escapes, "\b", "\Q", octal and control escapes, POSIX names,
// a "]" first, escaped surrogates).
bool readClass(std::u32string_view written, icu::UnicodeSet& set);

// What an escape that is no zero-width or class escape stands for: one scalar (a hexadecimal or
// control escape, or an escaped character that is no letter or digit), the class of a property
// ("[\p{...}]" or "[\P{...}]"), or nothing this reading follows (another letter or digit, or a
// surrogate written in hexadecimal, which the engine joins with the next into a pair).
struct Escape {
    enum class Kind : std::uint8_t { scalar, property, unreadable };
    Kind kind = Kind::unreadable;
    char32_t scalar = 0;
    std::u32string property;
};

// Reads the escape whose letter lies just before `position` (past the "\"); `position` ends past
// it.
Escape readEscape(std::u32string_view pattern, std::size_t& position);

// Where a reader of a pattern's scalars stands, with the steps every such reader takes. A
// reader that meets what it does not follow stops: it is then at the end and has failed.
class Cursor {
public:
    explicit Cursor(std::u32string pattern) : pattern_(std::move(pattern)) {}

protected:
    bool atEnd() const { return position_ >= pattern_.size(); }
    char32_t peek() const { return atEnd() ? U'\0' : pattern_[position_]; }
    bool take(char32_t scalar) {
        if (atEnd() || peek() != scalar) {
            return false;
        }
        ++position_;
        return true;
    }
    void stop() {
        failed_ = true;
        position_ = pattern_.size();
    }
    // The class whose "[" was just read, whole, read past; none, having stopped, when it is not
    // closed.
    std::optional<std::u32string_view> readClassText() {
        const std::size_t open = position_ - 1;
        const auto end = classEnd(pattern_, position_);
        if (!end) {
            stop();
            return std::nullopt;
        }
        position_ = *end;
        return std::u32string_view(pattern_).substr(open, position_ - open);
    }

    std::u32string pattern_;
    std::size_t position_ = 0;
    bool failed_ = false;
};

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
