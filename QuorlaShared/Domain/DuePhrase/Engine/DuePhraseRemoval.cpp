#include "Domain/DuePhrase/Engine/DuePhraseRemoval.h"

#include <unicode/uchar.h>
#include <unicode/utf16.h>
#include <unicode/utf8.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "Domain/Text/NameText.h"
#include "Domain/Text/UnicodeText.h"

namespace quorla::domain::DuePhraseRemoval {
namespace {

// All separators are in the Basic Multilingual Plane, so a code unit comparison is a scalar one.
bool isSeparatorPunctuation(char16_t unit) {
    switch (unit) {
        case u',':
        case u'、':
        case u'，':
        case u'،':
        case u':':
        case u'：':
        case u'。':
        case u'．':
            return true;
        default:
            return false;
    }
}

// A surrogate half is never whitespace or a separator, so trimming stops at it as it would at
// the scalar it belongs to.
bool isTrimmed(char16_t unit, bool withPunctuation) {
    return isTrimmableWhitespace(unit) || (withPunctuation && isSeparatorPunctuation(unit));
}

std::u16string trim(std::u16string_view text, bool start, bool end, bool withPunctuation) {
    std::size_t begin = 0;
    std::size_t limit = text.size();
    while (start && begin < limit && isTrimmed(text[begin], withPunctuation)) {
        ++begin;
    }
    while (end && limit > begin && isTrimmed(text[limit - 1], withPunctuation)) {
        --limit;
    }
    return std::u16string(text.substr(begin, limit - begin));
}

bool isContentScalar(UChar32 scalar) {
    constexpr auto kPunctuation = U_GC_PC_MASK | U_GC_PD_MASK | U_GC_PS_MASK | U_GC_PE_MASK |
                                  U_GC_PI_MASK | U_GC_PF_MASK | U_GC_PO_MASK;
    return U_IS_SURROGATE(scalar) || (!isTrimmableWhitespace(static_cast<char32_t>(scalar)) &&
                                      (U_GET_GC_MASK(scalar) & kPunctuation) == 0);
}

// Whether a stretch starts or ends at `offset`.
bool hasEdgeAt(std::span<const DuePhraseRange> ranges, std::int64_t offset) {
    return std::any_of(ranges.begin(), ranges.end(), [offset](const DuePhraseRange& range) {
        return range.start == offset || range.end == offset;
    });
}

bool isCovered(std::span<const DuePhraseRange> ranges, std::int64_t start, std::int64_t end) {
    return std::any_of(ranges.begin(), ranges.end(), [&](const DuePhraseRange& range) {
        return range.start <= start && end <= range.end;
    });
}

}  // namespace

std::u16string removed(std::u16string_view title, std::span<const DuePhraseRange> ranges) {
    const auto length = static_cast<std::int64_t>(title.size());
    const auto clamp = [length](std::int64_t position) {
        return static_cast<std::size_t>(std::clamp<std::int64_t>(position, 0, length));
    };
    const auto slice = [&](std::int64_t from, std::int64_t to) {
        const std::size_t begin = clamp(from);
        return title.substr(begin, std::max(begin, clamp(to)) - begin);
    };

    std::vector<DuePhraseRange> sorted(ranges.begin(), ranges.end());
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const auto& a, const auto& b) { return a.start < b.start; });
    std::vector<std::u16string_view> pieces;
    std::int64_t cursor = 0;
    for (const auto& range : sorted) {
        pieces.push_back(slice(cursor, std::max(cursor, range.start)));
        cursor = std::max(cursor, range.end);
    }
    pieces.push_back(slice(cursor, length));

    std::u16string joined;
    for (const auto piece : pieces) {
        std::u16string left = trim(joined, false, true, false);
        const std::u16string right = trim(piece, true, false, false);
        const bool spaced = left.size() < joined.size() || right.size() < piece.size();
        if (left.empty()) {
            joined = right;
            continue;
        }
        if (spaced && !right.empty()) {
            left += u' ';
        }
        joined = left + right;
    }
    return trim(joined, true, true, true);
}

bool hasContent(std::u16string_view text) {
    const auto length = static_cast<int32_t>(text.size());
    for (int32_t index = 0; index < length;) {
        UChar32 scalar = 0;
        U16_NEXT(text.data(), index, length, scalar);
        if (isContentScalar(scalar)) {
            return true;
        }
    }
    return false;
}

// Removal keeps every scalar of the title outside the stretches (a reversed stretch cuts none and
// may repeat some) and only drops or adds whitespace and separators, none of them content. So where
// no stretch starts or ends inside a surrogate pair, the result has content exactly when a content
// scalar lies outside every stretch, and one that does survives whole. Halves of a cut pair can
// meet again across a seam as another scalar, so such stretches are judged on the removed text.
bool keepsContent(std::string_view title, std::span<const DuePhraseRange> ranges) {
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(title.data());
    const auto length = static_cast<int32_t>(title.size());
    std::int64_t position = 0;
    for (int32_t offset = 0; offset < length;) {
        // Decoded as toUtf16 decodes, so positions count the units it gives.
        UChar32 scalar = 0;
        U8_NEXT_OR_FFFD(bytes, offset, length, scalar);
        const std::int64_t units = U16_LENGTH(scalar);
        if (units == 2 && hasEdgeAt(ranges, position + 1)) {
            return hasContent(removed(toUtf16(title), ranges));
        }
        if (!isCovered(ranges, position, position + units) && isContentScalar(scalar)) {
            return true;
        }
        position += units;
    }
    return false;
}

}  // namespace quorla::domain::DuePhraseRemoval
