// The grapheme-cluster boundaries of a title, which every due-phrase range must fall on. Include
// from .cpp files only (it brings in ICU).
#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <string_view>

#include <unicode/brkiter.h>
#include <unicode/unistr.h>

#include "Domain/Text/CharacterBreaks.h"
#include "Domain/Text/UnicodeText.h"

namespace quorla::domain::testing {

// The UTF-16 offsets in `title` where a grapheme cluster starts or ends, 0 and its length included.
inline std::set<std::int64_t> graphemeBoundaries(std::string_view title) {
    const std::u16string utf16 = toUtf16(title);
    const icu::UnicodeString text(utf16.data(), static_cast<int32_t>(utf16.size()));
    icu::BreakIterator& breaks = threadCharacterBreaks();
    breaks.setText(text);
    std::set<std::int64_t> boundaries;
    for (int32_t at = breaks.first(); at != icu::BreakIterator::DONE; at = breaks.next()) {
        boundaries.insert(at);
    }
    return boundaries;
}

}  // namespace quorla::domain::testing
