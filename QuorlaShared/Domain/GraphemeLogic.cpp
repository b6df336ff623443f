/*
 * Counts the user-perceived characters of a UTF-8 text and extracts the first one, using ICU's
 * grapheme cluster boundaries. Both functions convert the text to UTF-16, point the thread's one
 * break iterator at it and step from boundary to boundary. The iterator refers to the converted
 * string, so each function keeps that string in a local variable until the stepping ends.
 */
#include "Domain/GraphemeLogic.h"

#include <unicode/brkiter.h>
#include <unicode/locid.h>
#include <unicode/unistr.h>

#include <memory>
#include <stdexcept>

namespace quorla::domain::GraphemeLogic {
namespace {

// Creating a break iterator loads ICU rule data; one per thread is reused across calls. The
// iterator keeps a reference to `text`, which must outlive the iteration.
icu::BreakIterator& characterBreaks(const icu::UnicodeString& text) {
    thread_local std::unique_ptr<icu::BreakIterator> iterator = [] {
        UErrorCode status = U_ZERO_ERROR;
        // The root locale keeps the boundaries independent of the user's language settings.
        std::unique_ptr<icu::BreakIterator> created(
            icu::BreakIterator::createCharacterInstance(icu::Locale::getRoot(), status));
        if (U_FAILURE(status)) {
            // A throw leaves the thread's iterator uninitialised, so the next call on this thread
            // tries to create it again.
            throw std::runtime_error(u_errorName(status));
        }
        return created;
    }();
    iterator->setText(text);
    return *iterator;
}

}  // namespace

std::size_t countGraphemes(std::string_view text) {
    if (text.empty()) {
        return 0;
    }
    const icu::UnicodeString utf16 = icu::UnicodeString::fromUTF8(text);
    icu::BreakIterator& breaks = characterBreaks(utf16);
    std::size_t count = 0;
    breaks.first();
    while (breaks.next() != icu::BreakIterator::DONE) {
        // Each boundary after the start closes one grapheme: "e", U+0301, "x" has boundaries at 0,
        // 2 and 3, which gives 2.
        ++count;
    }
    return count;
}

std::optional<std::string> firstGrapheme(std::string_view text) {
    if (text.empty()) {
        return std::nullopt;
    }
    const icu::UnicodeString utf16 = icu::UnicodeString::fromUTF8(text);
    icu::BreakIterator& breaks = characterBreaks(utf16);
    breaks.first();
    const int32_t end = breaks.next();
    std::string first;
    // `end` counts UTF-16 units, not bytes, so the cut is made before converting back to UTF-8.
    utf16.tempSubString(0, end).toUTF8String(first);
    return first;
}

}  // namespace quorla::domain::GraphemeLogic
