/*
 * Rewrites and trims names one scalar at a time: nextScalar moves the offset past what it read,
 * and the kept text is copied from the original bytes. Both trimming functions share one scan and
 * differ only in the predicate they pass.
 */
#include "Domain/Text/NameText.h"

#include <unicode/uchar.h>

#include "Domain/Text/UnicodeText.h"

namespace quorla::domain {
namespace {

bool isLineBreak(char32_t scalar) {
    return (scalar >= 0x0A && scalar <= 0x0D) || scalar == 0x85 || scalar == 0x2028 ||
           scalar == 0x2029;
}

}  // namespace

std::string NameText::normalizeSingleLineName(std::string_view text) {
    std::string result;
    result.reserve(text.size());
    bool inLineBreakRun = false;
    for (std::size_t offset = 0; offset < text.size();) {
        const std::size_t start = offset;
        const char32_t scalar = nextScalar(text, offset);
        if (isLineBreak(scalar)) {
            if (!inLineBreakRun) {
                // Only the first break of a run writes a space, so "a\r\n\nb" becomes "a b".
                result.push_back(' ');
            }
            inLineBreakRun = true;
        } else {
            // Copying the source bytes instead of encoding the scalar again leaves ill-formed
            // UTF-8 as it was, not as U+FFFD.
            result.append(text.substr(start, offset - start));
            inLineBreakRun = false;
        }
    }
    return result;
}

bool isTrimmableWhitespace(char32_t scalar) {
    return (scalar >= 0x09 && scalar <= 0x0D) || scalar == 0x20 || scalar == 0xA0 ||
           scalar == 0x1680 || (scalar >= 0x2000 && scalar <= 0x200A) || scalar == 0x2028 ||
           scalar == 0x2029 || scalar == 0x202F || scalar == 0x205F || scalar == 0x3000 ||
           scalar == 0xFEFF;
}

namespace {

// `text` without the leading and trailing scalars for which `isTrimmed` holds.
std::string trimScalars(std::string_view text, bool (*isTrimmed)(char32_t)) {
    // The text's size stands for "nothing kept yet"; a kept scalar starts below it, so the two
    // cannot be confused.
    std::size_t begin = text.size();
    std::size_t end = 0;
    for (std::size_t offset = 0; offset < text.size();) {
        const std::size_t start = offset;
        if (!isTrimmed(nextScalar(text, offset))) {
            if (begin == text.size()) {
                begin = start;
            }
            // Moves on with every kept scalar, which takes inner whitespace in: " a b " ends with
            // begin 1 and end 4, giving "a b".
            end = offset;
        }
    }
    if (begin == text.size()) {
        return {};
    }
    return std::string(text.substr(begin, end - begin));
}

}  // namespace

std::string trimWhitespace(std::string_view text) {
    return trimScalars(text, isTrimmableWhitespace);
}

bool isWhitespaceOrLineBreak(char32_t scalar) {
    // U+0009 to U+000D and U+0085 are control characters by category, so the separator test below
    // would miss them.
    if ((scalar >= 0x09 && scalar <= 0x0D) || scalar == 0x20 || scalar == 0x85 || scalar == 0xA0) {
        return true;
    }
    const auto category = u_charType(static_cast<UChar32>(scalar));
    return category == U_SPACE_SEPARATOR || category == U_LINE_SEPARATOR ||
           category == U_PARAGRAPH_SEPARATOR;
}

std::string trimWhitespaceAndLineBreaks(std::string_view text) {
    return trimScalars(text, isWhitespaceOrLineBreak);
}

}  // namespace quorla::domain
