/*
 * Counts and cuts text by converting it to UTF-16 and stepping the thread's shared break iterator
 * over it. Each function sets its own text before stepping and keeps the converted string in a
 * local, because the iterator only refers to it.
 */
#include "Domain/Text/GraphemeLogic.h"

#include <unicode/unistr.h>

#include "Domain/Text/CharacterBreaks.h"

namespace quorla::domain::GraphemeLogic {

std::size_t countGraphemes(std::string_view text) {
    if (text.empty()) {
        return 0;
    }
    const icu::UnicodeString utf16 = icu::UnicodeString::fromUTF8(text);
    icu::BreakIterator& breaks = threadCharacterBreaks();
    breaks.setText(utf16);
    std::size_t count = 0;
    breaks.first();
    // The boundary at 0 ends no cluster, so counting starts after it: "ab" has boundaries 0, 1 and
    // 2 and counts 2.
    while (breaks.next() != icu::BreakIterator::DONE) {
        ++count;
    }
    return count;
}

std::optional<std::string> firstGrapheme(std::string_view text) {
    if (text.empty()) {
        return std::nullopt;
    }
    const icu::UnicodeString utf16 = icu::UnicodeString::fromUTF8(text);
    icu::BreakIterator& breaks = threadCharacterBreaks();
    breaks.setText(utf16);
    breaks.first();
    const int32_t end = breaks.next();
    std::string first;
    utf16.tempSubString(0, end).toUTF8String(first);
    return first;
}

std::string firstGraphemes(std::string_view text, std::size_t count) {
    const icu::UnicodeString utf16 = icu::UnicodeString::fromUTF8(text);
    icu::BreakIterator& breaks = threadCharacterBreaks();
    breaks.setText(utf16);
    // Starts at 0, so a `count` of 0 or an empty text gives the empty string.
    int32_t end = breaks.first();
    for (std::size_t taken = 0; taken < count; ++taken) {
        const int32_t next = breaks.next();
        if (next == icu::BreakIterator::DONE) {
            break;
        }
        end = next;
    }
    std::string prefix;
    utf16.tempSubString(0, end).toUTF8String(prefix);
    return prefix;
}

}  // namespace quorla::domain::GraphemeLogic
