/*
 * Builds a root-locale character iterator on a thread's first call and returns that same object
 * afterwards, so setting a text on it replaces the one before.
 */
#include "Domain/Text/CharacterBreaks.h"

#include <unicode/locid.h>

#include <memory>

#include "Domain/Text/IcuStatus.h"

namespace quorla::domain {

icu::BreakIterator& threadCharacterBreaks() {
    thread_local std::unique_ptr<icu::BreakIterator> iterator = [] {
        UErrorCode status = U_ZERO_ERROR;
        std::unique_ptr<icu::BreakIterator> created(
            icu::BreakIterator::createCharacterInstance(icu::Locale::getRoot(), status));
        requireIcuSuccess(status, "the character break iterator");
        return created;
    }();
    return *iterator;
}

}  // namespace quorla::domain
