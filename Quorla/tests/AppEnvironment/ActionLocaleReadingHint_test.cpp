/*
 * Goes through the app's locales and expects the Japanese reading hint for ja and no hint for the
 * others.
 */
#include "Quorla/AppEnvironment/ActionLocaleReadingHint.h"

#include <gtest/gtest.h>

#include <string>

namespace quorla::app {
namespace {

TEST(ActionLocaleReadingHintTest, OnlyTheJapaneseActionLocaleAsksForTheJapaneseReading) {
    // The loop takes its locales from allCases, so one added there is checked too.
    for (const l10n::AppLocale locale : l10n::allCases) {
        SCOPED_TRACE(std::string(domain::toRawValue(locale)));
        EXPECT_EQ(readingLanguageHint(locale), locale == l10n::AppLocale::ja
                                                   ? sync::ReadingLanguageHint::ja
                                                   : sync::ReadingLanguageHint::none);
    }
}

}  // namespace
}  // namespace quorla::app
