/*
 * Checks a language preference that is either "system" or one fixed locale. Its stored text has to
 * read back to an equal value, it resolves to a locale from a list of preferred languages, and
 * equality and hash tell both the case and the locale apart.
 */
#include "UI/DisplaySettings/DisplayLocalePreference.h"

#include <gtest/gtest.h>

#include <string_view>
#include <vector>

namespace quorla::ui {
namespace {

using l10n::AppLocale;

TEST(DisplayLocalePreferenceTest, StoredValuesReadBackExactly) {
    EXPECT_EQ(DisplayLocalePreference::fromStoredValue("pt-BR"),
              DisplayLocalePreference::app(AppLocale::ptBR));
    EXPECT_EQ(DisplayLocalePreference::fromStoredValue("system"),
              DisplayLocalePreference::system());
    // Matching is exact: other letter case, a trailing space, empty text and a language without
    // its region are all refused.
    for (const std::string_view text : {"pt-br", "", "System", "en ", "pt"}) {
        EXPECT_EQ(DisplayLocalePreference::fromStoredValue(text), std::nullopt) << text;
    }
    for (const AppLocale locale : l10n::allCases) {
        const auto preference = DisplayLocalePreference::app(locale);

        EXPECT_EQ(DisplayLocalePreference::fromStoredValue(preference.storedValue()), preference);
    }
    EXPECT_EQ(DisplayLocalePreference::system().storedValue(), "system");
    EXPECT_EQ(DisplayLocalePreference::app(AppLocale::zhHans).storedValue(), "zh-Hans");
}

TEST(DisplayLocalePreferenceTest, SystemResolvesThePreferredLanguagesAndAppItsOwn) {
    const std::vector<std::string_view> preferred = {"xx", "fr-CA", "ja"};

    // "xx" matches no locale and is skipped, then "fr-CA" falls back to fr, which wins over the
    // later "ja". An empty list gives en.
    EXPECT_EQ(DisplayLocalePreference::system().resolve(preferred), AppLocale::fr);
    EXPECT_EQ(DisplayLocalePreference::system().resolve({}), AppLocale::en);
    EXPECT_EQ(DisplayLocalePreference::app(AppLocale::de).resolve(preferred), AppLocale::de);
}

TEST(DisplayLocalePreferenceTest, EqualAndHashedByCaseAndLocale) {
    const std::hash<DisplayLocalePreference> hash;
    const auto german = DisplayLocalePreference::app(AppLocale::de);

    EXPECT_EQ(german, DisplayLocalePreference::app(AppLocale::de));
    EXPECT_EQ(hash(german), hash(DisplayLocalePreference::app(AppLocale::de)));
    EXPECT_NE(german, DisplayLocalePreference::app(AppLocale::fr));
    // Unequal values may share a hash in general; these checks make sure the locale and the case
    // both enter it.
    EXPECT_NE(hash(german), hash(DisplayLocalePreference::app(AppLocale::fr)));
    EXPECT_NE(DisplayLocalePreference::app(AppLocale::ja), DisplayLocalePreference::system());
    EXPECT_NE(hash(DisplayLocalePreference::app(AppLocale::ja)),
              hash(DisplayLocalePreference::system()));
}

}  // namespace
}  // namespace quorla::ui
