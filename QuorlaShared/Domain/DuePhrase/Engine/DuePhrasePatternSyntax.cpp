#include "Domain/DuePhrase/Engine/DuePhrasePatternSyntax.h"

#include <unicode/uniset.h>
#include <unicode/unistr.h>

#include <utility>

namespace quorla::domain::DuePhrasePatternSyntax {
namespace {

bool takeScalar(std::u32string_view pattern, std::size_t& position, char32_t scalar) {
    if (position < pattern.size() && pattern[position] == scalar) {
        ++position;
        return true;
    }
    return false;
}

// Digits of a counted repeat; none when there are none.
std::optional<std::size_t> readCount(std::u32string_view pattern, std::size_t& position) {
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

}  // namespace

bool refersToGroups(std::string_view pattern) {
    bool refers = false;
    forEachPiece(pattern, [&](std::string_view piece, std::size_t, int classDepth) {
        refers = refers || (piece.size() == 2 && classDepth == 0 &&
                            (piece[1] == 'k' || (piece[1] >= '1' && piece[1] <= '9')));
    });
    return refers;
}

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

std::u32string asSetPattern(std::u32string_view text) {
    std::u32string result;
    for (std::size_t index = 0; index < text.size(); ++index) {
        const char32_t scalar = text[index];
        if (scalar == U'\\' && index + 1 < text.size()) {
            result += scalar;
            result += text[++index];
            const char32_t letter = text[index];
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

std::optional<std::size_t> classEnd(std::u32string_view pattern, std::size_t position) {
    int depth = 0;
    while (position < pattern.size()) {
        const char32_t scalar = pattern[position++];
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

bool readClass(std::u32string_view written, icu::UnicodeSet& set) {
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
    set.freeze();
    return true;
}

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
            if (!scalar) {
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
    if ((letter >= U'a' && letter <= U'z') || (letter >= U'A' && letter <= U'Z') ||
        (letter >= U'0' && letter <= U'9')) {
        return {};
    }
    return {.kind = Escape::Kind::scalar, .scalar = letter, .property = {}};
}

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
    if (take(U'=') || take(U'!')) {
        return GroupOpening::lookAround;
    }
    while (position < pattern.size() && pattern[position] != U'>') {
        ++position;
    }
    return take(U'>') ? GroupOpening::plain : GroupOpening::unreadable;
}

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
    if (!take(U'?')) {
        take(U'+');
    }
    return repeat;
}

}  // namespace quorla::domain::DuePhrasePatternSyntax
