/*
 * Cuts the stretches that expressed a due date out of a title and tidies what remains. The title
 * is converted to UTF-16 because range positions are applied as code unit offsets. The gaps
 * between the sorted ranges are collected as views into that text, joined in order and converted
 * back. Seams lose only whitespace, while the outer ends of the result also lose separator
 * punctuation.
 */
#include "Domain/DuePhrase/DuePhraseLogic.h"

#include <algorithm>
#include <cstdint>

#include "Domain/NameText.h"
#include "Domain/UnicodeText.h"

namespace quorla::domain::DuePhraseLogic {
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
    // Stopping at begin leaves an all-trimmed text empty instead of letting the two bounds cross.
    while (end && limit > begin && isTrimmed(text[limit - 1], withPunctuation)) {
        --limit;
    }
    return std::u16string(text.substr(begin, limit - begin));
}

}  // namespace

std::string removeDuePhrase(std::string_view title, const std::vector<DuePhraseRange>& ranges) {
    const std::u16string text = toUtf16(title);
    const auto length = static_cast<std::int64_t>(text.size());
    const auto clamp = [length](std::int64_t position) {
        return static_cast<std::size_t>(std::clamp<std::int64_t>(position, 0, length));
    };
    // Positions outside the title move to its nearest end. A stretch that runs backwards comes out
    // empty; without the max, the unsigned subtraction would wrap and return the rest of the
    // title.
    const auto slice = [&](std::int64_t from, std::int64_t to) {
        const std::size_t begin = clamp(from);
        return std::u16string_view(text).substr(begin, std::max(begin, clamp(to)) - begin);
    };

    std::vector<DuePhraseRange> sorted = ranges;
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const auto& a, const auto& b) { return a.start < b.start; });
    std::vector<std::u16string_view> pieces;
    std::int64_t cursor = 0;
    for (const auto& range : sorted) {
        pieces.push_back(slice(cursor, std::max(cursor, range.start)));
        // Keeps the furthest end seen, so overlapping ranges remove their union: after 2...10, a
        // range 4...6 leaves the cursor at 10.
        cursor = std::max(cursor, range.end);
    }
    pieces.push_back(slice(cursor, length));

    std::u16string joined;
    for (const auto piece : pieces) {
        std::u16string left = trim(joined, false, true, false);
        const std::u16string right = trim(piece, true, false, false);
        // Cutting 5...13 from "Call tomorrow Bob" leaves "Call " and " Bob"; both shrink when
        // trimmed, so one space joins them as "Call Bob".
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
    // Runs even when there are no ranges, so a title "Buy milk," still becomes "Buy milk".
    return fromUtf16(trim(joined, true, true, true));
}

std::string removeDuePhrase(std::string_view title, const DuePhraseCandidate& candidate) {
    return removeDuePhrase(title, candidate.ranges);
}

}  // namespace quorla::domain::DuePhraseLogic
