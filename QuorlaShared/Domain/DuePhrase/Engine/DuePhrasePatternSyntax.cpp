/*
 * Reads pieces of regex syntax from UTF-32 text without compiling it: classes, escapes, group
 * openings and repeats. A reader takes the whole pattern and a position just past the character
 * that announced the piece, and moves that position on as it consumes. Syntax it does not
 * understand comes back as an empty or unreadable result, so a caller can give up on the pattern
 * instead of misjudging it. Classes go further: the text is first checked for constructs that
 * ICU's set parser and regex engine read differently, then re-escaped, and only then parsed into a
 * set.
 */
#include "Domain/DuePhrase/Engine/DuePhrasePatternSyntax.h"

#include <unicode/uniset.h>
#include <unicode/unistr.h>

#include <utility>

namespace quorla::domain::DuePhrasePatternSyntax {
namespace {

// Moves `position` only on a match, so failed attempts can be chained to try alternatives at the
// same place. The end of the pattern counts as no match.
bool takeScalar(std::u32string_view pattern, std::size_t& position, char32_t scalar) {
    if (position < pattern.size() && pattern[position] == scalar) {
        ++position;
        return true;
    }
    return false;
}

// Digits of a counted repeat; none when there are none.
std::optional<std::size_t> readCount(std::u32string_view pattern, std::size_t& position) {
    // Stays empty until the first digit, which keeps a written zero apart from no number: "{0}"
    // gives 0, while "{,3}" gives none and makes readRepeat fail.
    std::optional<std::size_t> value;
    while (position < pattern.size() && pattern[position] >= U'0' && pattern[position] <= U'9') {
        value = value.value_or(0) * 10 + static_cast<std::size_t>(pattern[position] - U'0');
        ++position;
    }
    return value;
}

// The hexadecimal scalar of an escape ("\\x", "\\u" or "\\U") whose digits start at `position`:
// "{digits}" or exactly `digits` digits; `position` ends past them. None when they are not
// hexadecimal digits, none are there or the value grows past U+10FFFF.
std::optional<char32_t> readHexEscape(std::u32string_view pattern, std::size_t& position,
                                      std::size_t digits) {
    char32_t value = 0;
    const bool braced = takeScalar(pattern, position, U'{');
    std::size_t read = 0;
    while (position < pattern.size() && (braced ? pattern[position] != U'}' : read < digits)) {
        const int nibble = hexDigitValue(pattern[position]);
        if (nibble < 0 || value > 0x10FFFF) {
            return std::nullopt;
        }
        value = value * 16 + static_cast<char32_t>(nibble);
        ++position;
        ++read;
    }
    if ((braced && !takeScalar(pattern, position, U'}')) || read == 0) {
        return std::nullopt;
    }
    return value;
}

bool isSurrogate(char32_t scalar) {
    return scalar >= 0xD800 && scalar <= 0xDFFF;
}

// True when the set parser reads the class `written` as the engine does. They part on the class
// escapes ("\w", "\S", "\D", "\h", "\v"...), "\b", "\Q", octal and control escapes, which
// the set parser takes as the letter or another scalar; on "[:" with a ":]" after it, a POSIX
// name to the engine (without one, both take the ":" as a member); on a "]" right after "[" or
// "[^", a member to the engine; on "-" and "&" beside a nested class or a property, where one
// takes an operator and the other a member; and on surrogates written as escapes, which the
// engine joins into the scalar of a pair (readEscape refuses those).
bool setParserReadsAsTheEngine(std::u32string_view written) {
    // True when a nested class or a property begins at `index`, which makes a "-" or "&" just
    // before it ambiguous.
    const auto setStartsAt = [&](std::size_t index) {
        return index < written.size() &&
               (written[index] == U'[' ||
                (written[index] == U'\\' && index + 1 < written.size() &&
                 (written[index + 1] == U'p' || written[index + 1] == U'P')));
    };
    bool opened = false;
    bool setEnded = false;
    for (std::size_t index = 0; index < written.size(); ++index) {
        const char32_t scalar = written[index];
        // Both flags describe only the token just before this one. Exchanging them for false
        // clears them for every kind of token, and the branches below set them again where they
        // apply.
        const bool justOpened = std::exchange(opened, false);
        const bool afterSet = std::exchange(setEnded, false);
        if (scalar == U'[') {
            if (index + 1 < written.size() && written[index + 1] == U':' &&
                written.find(U":]", index + 2) != std::u32string_view::npos) {
                return false;
            }
            opened = true;
            // Stepping over the "^" keeps `opened` true for the next character, so "[^]" is
            // refused just as "[]" is.
            if (index + 1 < written.size() && written[index + 1] == U'^') {
                ++index;
            }
        } else if (scalar == U']') {
            if (justOpened) {
                return false;
            }
            // In "[[ab]&&[bc]]" the inner "]" sets this and the "&" after it is refused; in
            // "[a-z]" the "-" touches no set and passes.
            setEnded = true;
        } else if ((scalar == U'-' || scalar == U'&') && (afterSet || setStartsAt(index + 1))) {
            return false;
        } else if (scalar == U'\\' && index + 1 < written.size()) {
            const char32_t letter = written[index + 1];
            // readEscape expects the position after the letter, hence two past the backslash.
            // Reading the escape whole also keeps an escaped "\]" or "\-" from being taken as
            // syntax.
            std::size_t position = index + 2;
            if (readEscape(written, position).kind == Escape::Kind::unreadable) {
                // "\N{name}" is the one escape accepted although readEscape cannot read it; it is
                // skipped to its closing brace without looking at the name.
                if (letter != U'N' || position >= written.size() || written[position] != U'{') {
                    return false;
                }
                position = written.find(U'}', position);
                if (position == std::u32string_view::npos) {
                    return false;
                }
                ++position;
            }
            setEnded = letter == U'p' || letter == U'P';
            // The loop's own increment then lands on the first character after the escape.
            index = position - 1;
        }
    }
    return true;
}

}  // namespace

// Looks for back references, "\k" or "\1" to "\9", among the two-byte pieces at class depth 0.
// "\0" does not count, nor does anything inside a class.
bool refersToGroups(std::string_view pattern) {
    bool refers = false;
    forEachPiece(pattern, [&](std::string_view piece, std::size_t, int classDepth) {
        refers = refers || (piece.size() == 2 && classDepth == 0 &&
                            (piece[1] == 'k' || (piece[1] >= '1' && piece[1] <= '9')));
    });
    return refers;
}

// Accepts ASCII digits only, in either case: both "b" and "B" give 11. The -1 for anything else is
// what readHexEscape tests for.
int hexDigitValue(char32_t scalar) {
    if (scalar >= U'0' && scalar <= U'9') {
        return static_cast<int>(scalar - U'0');
    }
    if (scalar >= U'a' && scalar <= U'f') {
        return static_cast<int>(scalar - U'a') + 10;
    }
    if (scalar >= U'A' && scalar <= U'F') {
        return static_cast<int>(scalar - U'A') + 10;
    }
    return -1;
}

// Escapes the characters that are plain members to the engine but syntax to the set parser, where
// "{ab}" would be one two-character string and "$" is special. "[$:]" becomes "[\$\:]".
std::u32string asSetPattern(std::u32string_view text) {
    std::u32string result;
    for (std::size_t index = 0; index < text.size(); ++index) {
        const char32_t scalar = text[index];
        // An escape is copied together with its character, so a "\$" already written is not
        // escaped a second time.
        if (scalar == U'\\' && index + 1 < text.size()) {
            result += scalar;
            result += text[++index];
            const char32_t letter = text[index];
            // The braces of these escapes belong to the escape and must stay bare: "[\x{41}{]"
            // becomes "[\x{41}\{]", with only the second "{" escaped.
            const bool braced =
                letter == U'x' || letter == U'p' || letter == U'P' || letter == U'N';
            if (braced && index + 1 < text.size() && text[index + 1] == U'{') {
                const std::size_t close = text.find(U'}', index);
                result += text.substr(index + 1, close - index);
                index = close;
            }
        } else if (scalar == U':' || scalar == U'$' || scalar == U'{' || scalar == U'}') {
            result += U'\\';
            result += scalar;
        } else {
            result += scalar;
        }
    }
    return result;
}

// `position` starts just after the opening "[", and the result is just after its matching "]". For
// "[a[b]c]d" from 1, the inner pair raises and lowers the depth, and the "]" at 6 returns 7. None
// means the class is never closed.
std::optional<std::size_t> classEnd(std::u32string_view pattern, std::size_t position) {
    int depth = 0;
    while (position < pattern.size()) {
        const char32_t scalar = pattern[position++];
        // The escaped character is skipped unseen, so "\]" does not close the class and "\[" does
        // not open one.
        if (scalar == U'\\') {
            ++position;
        } else if (scalar == U'[') {
            ++depth;
        } else if (scalar == U']') {
            if (depth == 0) {
                return position;
            }
            --depth;
        }
    }
    return std::nullopt;
}

// On false `set` keeps its former value, whether the syntax check or ICU refused the class. `set`
// must not be frozen on entry, because ICU ignores assignment to a frozen set.
bool readClass(std::u32string_view written, icu::UnicodeSet& set) {
    if (!setParserReadsAsTheEngine(written)) {
        return false;
    }
    const std::u32string text = asSetPattern(written);
    UErrorCode status = U_ZERO_ERROR;
    // Options 0: white space in a set is a member, as it is in the engine's sets.
    icu::UnicodeSet parsed(
        icu::UnicodeString::fromUTF32(reinterpret_cast<const UChar32*>(text.data()),
                                      static_cast<int32_t>(text.size())),
        0, nullptr, status);
    if (U_FAILURE(status)) {
        return false;
    }
    set = std::move(parsed);
    // Freezing makes the set immutable, speeds up lookups and lets several threads read it at
    // once.
    set.freeze();
    return true;
}

// `position` must be just past the letter, with the backslash two before it; on success it ends
// past the whole escape.
Escape readEscape(std::u32string_view pattern, std::size_t& position) {
    const char32_t letter = pattern[position - 1];
    switch (letter) {
        case U'p':
        case U'P': {
            const std::size_t start = position - 2;
            if (takeScalar(pattern, position, U'{')) {
                position = pattern.find(U'}', position);
                if (position == std::u32string_view::npos) {
                    position = pattern.size();
                    return {};
                }
            }
            // Steps over the closing brace, or over the single letter of the short form "\pL". The
            // text from the backslash on is then wrapped as a class of its own, "[\p{Lu}]" for
            // "\p{Lu}", which can be parsed as a set.
            ++position;
            std::u32string property(U"[");
            property.append(pattern.substr(start, position - start)).append(U"]");
            return {.kind = Escape::Kind::property, .scalar = 0, .property = std::move(property)};
        }
        case U'x':
        case U'u':
        case U'U': {
            const auto scalar = readHexEscape(pattern, position,
                                              letter == U'x'   ? 2
                                              : letter == U'u' ? 4
                                                               : 8);
            // The engine joins escaped surrogates into the scalar of a pair.
            if (!scalar || isSurrogate(*scalar)) {
                return {};
            }
            return {.kind = Escape::Kind::scalar, .scalar = *scalar, .property = {}};
        }
        case U't':
            return {.kind = Escape::Kind::scalar, .scalar = U'\t', .property = {}};
        case U'n':
            return {.kind = Escape::Kind::scalar, .scalar = U'\n', .property = {}};
        case U'r':
            return {.kind = Escape::Kind::scalar, .scalar = U'\r', .property = {}};
        case U'f':
            return {.kind = Escape::Kind::scalar, .scalar = U'\f', .property = {}};
        case U'e':
            return {.kind = Escape::Kind::scalar, .scalar = 0x1B, .property = {}};
        case U'a':
            return {.kind = Escape::Kind::scalar, .scalar = 0x07, .property = {}};
        default:
            break;
    }
    // The remaining ASCII letters and digits are classes, assertions, back references and the
    // like, never the character itself, so they are unreadable here. Any other escaped character
    // stands for itself, as "\." does for ".".
    if ((letter >= U'a' && letter <= U'z') || (letter >= U'A' && letter <= U'Z') ||
        (letter >= U'0' && letter <= U'9')) {
        return {};
    }
    return {.kind = Escape::Kind::scalar, .scalar = letter, .property = {}};
}

// These escapes test a place in the text and consume nothing. readEscape reports them as
// unreadable, so a caller that wants to tell them apart has to ask here.
bool isZeroWidthEscape(char32_t letter) {
    switch (letter) {
        case U'b':
        case U'B':
        case U'A':
        case U'z':
        case U'Z':
        case U'G':
            return true;
        default:
            return false;
    }
}

// `position` must be just past the "(". A bare capturing group leaves it there; otherwise it ends
// at the group's body, except that an unreadable opening, such as the flags in "(?i)", leaves it
// partway.
GroupOpening readGroupOpening(std::u32string_view pattern, std::size_t& position) {
    const auto take = [&](char32_t scalar) { return takeScalar(pattern, position, scalar); };
    if (!take(U'?') || take(U':') || take(U'>')) {
        return GroupOpening::plain;
    }
    if (take(U'=') || take(U'!')) {
        return GroupOpening::lookAround;
    }
    if (!take(U'<')) {
        return GroupOpening::unreadable;
    }
    // Look-behind has to be tried before a name: "(?<=a>b)" would otherwise pass for a group named
    // "=a".
    if (take(U'=') || take(U'!')) {
        return GroupOpening::lookAround;
    }
    while (position < pattern.size() && pattern[position] != U'>') {
        ++position;
    }
    return take(U'>') ? GroupOpening::plain : GroupOpening::unreadable;
}

// Without a quantifier at `position` nothing is consumed and the default Repeat is returned; none
// is kept for braces that do not form a count.
std::optional<Repeat> readRepeat(std::u32string_view pattern, std::size_t& position) {
    const auto take = [&](char32_t scalar) { return takeScalar(pattern, position, scalar); };
    Repeat repeat;
    if (take(U'?')) {
        repeat = {.minimum = 0, .maximum = 1};
    } else if (take(U'*')) {
        repeat = {.minimum = 0, .maximum = std::nullopt};
    } else if (take(U'+')) {
        repeat = {.minimum = 1, .maximum = std::nullopt};
    } else if (take(U'{')) {
        const auto low = readCount(pattern, position);
        if (!low) {
            return std::nullopt;
        }
        // "{3}" means exactly three, so both bounds start equal. A comma replaces the maximum:
        // "{2,5}" gives 2 and 5, and "{2,}" gives 2 with no maximum.
        repeat = {.minimum = *low, .maximum = *low};
        if (take(U',')) {
            repeat.maximum = readCount(pattern, position);
        }
        if (!take(U'}')) {
            return std::nullopt;
        }
    } else {
        return repeat;
    }
    // A lazy "?" or possessive "+" after the quantifier changes how the engine tries counts, not
    // their bounds, so it is consumed and dropped. Left in place, it would be read as the start of
    // the next piece.
    if (!take(U'?')) {
        take(U'+');
    }
    return repeat;
}

}  // namespace quorla::domain::DuePhrasePatternSyntax
