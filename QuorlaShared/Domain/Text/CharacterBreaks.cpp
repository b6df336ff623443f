#include "Domain/Text/CharacterBreaks.h"

#include <unicode/locid.h>

#include <memory>
#include <stdexcept>

namespace quorla::domain {

icu::BreakIterator& threadCharacterBreaks() {
    thread_local std::unique_ptr<icu::BreakIterator> iterator = [] {
        UErrorCode status = U_ZERO_ERROR;
        std::unique_ptr<icu::BreakIterator> created(
            icu::BreakIterator::createCharacterInstance(icu::Locale::getRoot(), status));
        if (U_FAILURE(status)) {
            throw std::runtime_error(u_errorName(status));
        }
        return created;
    }();
    return *iterator;
}

}  // namespace quorla::domain
