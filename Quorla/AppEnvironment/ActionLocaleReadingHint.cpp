/*
 * Maps the action locale to a reading hint, with Japanese as the single special case.
 */
#include "Quorla/AppEnvironment/ActionLocaleReadingHint.h"

namespace quorla::app {

sync::ReadingLanguageHint readingLanguageHint(l10n::AppLocale actionLocale) {
    return actionLocale == l10n::AppLocale::ja ? sync::ReadingLanguageHint::ja
                                               : sync::ReadingLanguageHint::none;
}

}  // namespace quorla::app
