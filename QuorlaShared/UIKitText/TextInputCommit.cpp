/*
 * The order is fixed: normalise, cut to the limit, measure the result, then clamp the selection to
 * it.
 */
#include "UIKitText/TextInputCommit.h"

#include <algorithm>
#include <cstddef>
#include <utility>

#include "Domain/Text/GraphemeLogic.h"

namespace quorla::uikit_text::TextInputCommit {
namespace {

// Cuts after normalising, as the normaliser may lengthen or shorten the text.
std::string keptText(const std::string& text, std::optional<int> maxLength,
                     const std::function<std::string(const std::string&)>& normalize) {
    std::string normalized = normalize(text);
    if (!maxLength) {
        return normalized;
    }
    // Raised to 0 before the cast, since a negative number would turn into a huge unsigned count.
    const auto count = static_cast<std::size_t>(std::max(*maxLength, 0));
    return domain::GraphemeLogic::firstGraphemes(normalized, count);
}

// For a length of 5, {3, 4} becomes {3, 2} and {9, 2} becomes {5, 0}.
TextSelection clamp(TextSelection selection, int length) {
    const int location = std::min(length, std::max(selection.location, 0));
    return {.location = location,
            .length = std::min(length - location, std::max(selection.length, 0))};
}

// Expects well-formed UTF-8. A letter, a two-byte accented letter and a four-byte emoji count 1 +
// 1 + 2 = 4.
int utf16Length(const std::string& text) {
    int length = 0;
    for (const char byte : text) {
        const auto unit = static_cast<unsigned char>(byte);
        // One unit at each lead byte; a four-byte sequence (beyond U+FFFF) is a surrogate pair.
        if ((unit & 0xC0) != 0x80) {
            length += unit >= 0xF0 ? 2 : 1;
        }
    }
    return length;
}

}  // namespace

CommittedText commit(const std::string& text, TextSelection selection, std::optional<int> maxLength,
                     const std::function<std::string(const std::string&)>& normalize) {
    std::string kept = keptText(text, maxLength, normalize);
    // Measured first, because the next line moves `kept` away.
    const int length = utf16Length(kept);
    return {.text = std::move(kept), .selection = clamp(selection, length)};
}

}  // namespace quorla::uikit_text::TextInputCommit
