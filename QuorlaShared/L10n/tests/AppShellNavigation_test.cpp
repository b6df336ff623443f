#include <gtest/gtest.h>

#include <string>

#include "L10n/Catalogs/AppShell/AppShellCatalog.h"

namespace quorla::l10n::AppShell {
namespace {

// The back button of every pushed screen names itself in each locale the catalog holds, never in
// en's words taken over.
TEST(AppShellNavigationTest, TheBackLabelIsGivenInEveryLocale) {
    const std::string english = Route::backLabel(AppLocale::en);
    EXPECT_EQ(english, "Back");
    for (const AppLocale locale : supportedLocales) {
        if (locale == AppLocale::en) {
            continue;
        }
        SCOPED_TRACE(std::string(domain::toRawValue(locale)));
        EXPECT_NE(Route::backLabel(locale), english);
        EXPECT_FALSE(Route::backLabel(locale).empty());
    }
    EXPECT_EQ(Route::backLabel(AppLocale::enXA), "［ Ɓååçķ ～～ ］");
}

}  // namespace
}  // namespace quorla::l10n::AppShell
