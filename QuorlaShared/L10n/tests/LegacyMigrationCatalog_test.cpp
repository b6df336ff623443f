/*
 * Pins the texts of the migration catalog from two sides: the accessors, called with counts and
 * arguments as a screen would get them, and the raw tables behind them, compared as templates with
 * their placeholders unfilled. The accessor tests show which number picks the plural form, how
 * arguments are inserted and which words must appear in each locale. The pseudo-locale enXA gets
 * expectations of its own where its accented letters or closing padding change the text.
 */
#include "L10n/Catalogs/LegacyMigration/LegacyMigrationCatalog.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "L10n/Catalogs/LegacyMigration/LegacyMigrationCatalogTables.h"
#include "L10n/testing/CountCases.h"
#include "L10n/testing/GivenRows.h"
#include "L10n/testing/SupportCode.h"

// Inside the catalog's namespace, so its accessors need no prefix.
namespace quorla::l10n::LegacyMigration {
namespace {

using testing::localeName;

TEST(LegacyMigrationCatalogTest, TheTotalAloneChoosesTheFormOfTheProgress) {
    // The count picks the form and the count text only replaces the digits: total 1 with "one"
    // reads "1 of one group done." In fr, 0 takes the singular, while 1000000 chooses many, which
    // is worded like other here.
    const std::vector<testing::CountCase> cases = {
        {AppLocale::en, 1, std::nullopt, "1 of 1 group done."},
        {AppLocale::en, 3, std::nullopt, "1 of 3 groups done."},
        {AppLocale::en, 1, "one", "1 of one group done."},
        {AppLocale::en, 3, "", "1 of  groups done."},
        {AppLocale::ja, 3, std::nullopt, "3グループのうち1グループが終わりました。"},
        {AppLocale::fr, 0, std::nullopt, "1 groupe transféré sur 0."},
        {AppLocale::fr, 3, std::nullopt, "1 groupes transférés sur 3."},
        {AppLocale::fr, 1000000, std::nullopt, "1 groupes transférés sur 1000000."},
        {AppLocale::ar, 2, std::nullopt, "اكتمل 1 من أصل 2 من المجموعات."},
    };
    testing::expectCountCases(
        cases, [](AppLocale locale, std::int64_t count, std::optional<std::string_view> countText) {
            // The case's count goes in as the total; completed stays 1, so a form that follows
            // completed would read singular in each row.
            return progress(locale, 1, count, countText);
        });
    // The reverse check: completed is 3, yet the total of 1 keeps "group" singular.
    EXPECT_EQ(progress(AppLocale::en, 3, 1, std::nullopt), "3 of 1 group done.");
}

TEST(LegacyMigrationCatalogTest, TheMemberCountsChooseTheirFormByTheirOwnCount) {
    EXPECT_EQ(groupSummary(AppLocale::en, 1, std::nullopt), "1 member");
    EXPECT_EQ(groupSummary(AppLocale::en, 9, std::nullopt), "9 members");
    // The second number, the group's size, picks the form: 7 of 9 takes "members", and 0 of 1
    // takes "member" although nothing is selected.
    EXPECT_EQ(selectedGroupSummary(AppLocale::en, 7, 9, std::nullopt), "7 of 9 members");
    EXPECT_EQ(selectedGroupSummary(AppLocale::en, 0, 1, std::nullopt), "0 of 1 member");
    EXPECT_EQ(memberLimitExceeded(AppLocale::en, 1, std::nullopt), "Choose 1 fewer member.");
    EXPECT_EQ(memberLimitExceeded(AppLocale::en, 2, std::nullopt), "Choose 2 fewer members.");
    EXPECT_EQ(membersLimitExceeded(AppLocale::en, 1, 1, std::nullopt),
              "This group can move at most 1 members. Choose 1 fewer member.")
        << "the limit never picks the form";
    // Unequal numbers show the argument order: the excess of 2 comes first and picks "members",
    // the limit of 5 comes second and is only inserted. The call with 1 and 1 could not tell them
    // apart.
    EXPECT_EQ(membersLimitExceeded(AppLocale::en, 2, 5, std::nullopt),
              "This group can move at most 5 members. Choose 2 fewer members.");
    EXPECT_EQ(memberLimitExceeded(AppLocale::ar, 2, std::nullopt), "ألغِ اختيار عضوين.")
        << "ar's dual names the two in its word, without the digit";
}

TEST(LegacyMigrationCatalogTest, ArgumentsAreInsertedAsGiven) {
    EXPECT_EQ(groupFallbackName(AppLocale::en, 2), "Legacy group 2");
    // An argument that looks like the placeholder itself stays as it is, so inserted text is not
    // filled again.
    EXPECT_EQ(groupFallbackName(AppLocale::en, "{number}"), "Legacy group {number}");
    EXPECT_EQ(groupFallbackName(AppLocale::ja, 2), "旧グループ 2");
    EXPECT_EQ(migrationIdentifier(AppLocale::en, std::string("m-7")), "Migration ID: m-7");
    EXPECT_EQ(pendingMembersHeading(AppLocale::en, "Home"), "Waiting to join Home");
}

TEST(LegacyMigrationCatalogTest, TheEarlierServiceAndItsButtonAreNamedInEveryLocale) {
    for (const AppLocale locale : supportedLocales) {
        SCOPED_TRACE(localeName(locale));
        for (const std::string& text :
             {grantExpired(locale), grantInvalid(locale), grantReplay(locale), intro(locale),
              missingGrant(locale), noGroups(locale), pendingMembersFooter(locale)}) {
            EXPECT_NE(text.find("Drevoy"), std::string::npos) << text;
        }
    }
    // The button label stays in Japanese in each locale's footer, whatever language surrounds it,
    // so a translation must carry it over unchanged, brackets included.
    for (const AppLocale locale : allCases) {
        EXPECT_NE(pendingMembersFooter(locale).find("「移行を始める」"), std::string::npos)
            << localeName(locale);
    }
    // The pseudo-locale accents the name, so a search for the plain spelling would not find it
    // there.
    EXPECT_NE(grantExpired(AppLocale::enXA).find("Ðŕééṽööý"), std::string::npos);
}

TEST(LegacyMigrationCatalogTest, TheUnexpectedFailureEndsWithItsCode) {
    for (const AppLocale locale : supportedLocales) {
        EXPECT_TRUE(unexpected(locale).ends_with(testing::supportCodeEnding(locale, "E03")))
            << localeName(locale);
    }
    // Here the code is accented too, and padding and a closing bracket follow it, so the whole
    // ending is spelled out.
    EXPECT_TRUE(unexpected(AppLocale::enXA).ends_with("(ÉÉ03) ～～ ］"));
}

TEST(LegacyMigrationCatalogTest, HoldsEveryGivenTranslation) {
    using enum L10nPluralCategory;
    // A row without a category is a simple text; one with a category is a single plural form. The
    // ar progress text is the same in its six forms, yet each has a row, since each category is an
    // entry of its own.
    const std::vector<testing::GivenRow> rows = {
        {AppLocale::ja, "progress", other,
         "{total}グループのうち{completed}グループが終わりました。"},
        {AppLocale::ja, "screenTitle", std::nullopt, "旧アプリから移行"},
        {AppLocale::ja, "groupFallbackName", std::nullopt, "旧グループ {number}"},
        {AppLocale::ja, "currentMemberLabel", std::nullopt, "あなた"},
        {AppLocale::fr, "progress", one, "{completed} groupe transféré sur {total}."},
        {AppLocale::fr, "progress", many, "{completed} groupes transférés sur {total}."},
        {AppLocale::fr, "progress", other, "{completed} groupes transférés sur {total}."},
        {AppLocale::ar, "progress", zero, "اكتمل {completed} من أصل {total} من المجموعات."},
        {AppLocale::ar, "progress", one, "اكتمل {completed} من أصل {total} من المجموعات."},
        {AppLocale::ar, "progress", two, "اكتمل {completed} من أصل {total} من المجموعات."},
        {AppLocale::ar, "progress", few, "اكتمل {completed} من أصل {total} من المجموعات."},
        {AppLocale::ar, "progress", many, "اكتمل {completed} من أصل {total} من المجموعات."},
        {AppLocale::ar, "progress", other, "اكتمل {completed} من أصل {total} من المجموعات."},
        {AppLocale::ar, "executeLabel", std::nullopt, "ترحيل المجموعات المحددة"},
    };
    testing::expectGivenRows(legacy_migration_catalog::simpleLocaleMap(),
                             &legacy_migration_catalog::pluralLocaleMap(), rows);
}

}  // namespace
}  // namespace quorla::l10n::LegacyMigration
