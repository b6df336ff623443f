/*
 * Checks text lookup against a small hand-built catalog that has gaps: no fr table among the
 * simple texts, no ar table at all, and an fr entry short of one plural form. The same gaps serve
 * two groups of tests, since the find functions must answer std::nullopt for them while the lookup
 * functions must abort. Each test builds its own SmallCatalog, so no catalog state passes from one
 * test to another.
 */
#include "L10n/Runtime/CatalogLookup.h"

#include <gtest/gtest.h>

namespace quorla::l10n {
namespace {

// A catalog of two locales, the shape the generated catalogs have for all seventeen.
struct SmallCatalog {
    // The two locale maps below store the addresses of these sibling tables. A copy of the struct
    // would therefore still point at the tables of the object it was copied from.
    SimpleTable enSimple{{"counter", "{current} / {maximum}"}, {"title", "Tasks"}};
    SimpleTable jaSimple{{"counter", "{current} / {maximum}"}, {"title", "タスク"}};
    SimpleLocaleMap simple{"Small", {{AppLocale::en, &enSimple}, {AppLocale::ja, &jaSimple}}};
    PluralTable enPlural{{"add",
                          {AppLocale::en,
                           {{L10nPluralCategory::one, "Add {count} task"},
                            {L10nPluralCategory::other, "Add {count} tasks"}}}}};
    PluralTable jaPlural{{"add", {AppLocale::ja, {{L10nPluralCategory::other, "{count}件追加"}}}},
                         // Not translated yet: en's forms under en's rule.
                         {"remove",
                          {AppLocale::en,
                           {{L10nPluralCategory::one, "Remove {count} task"},
                            {L10nPluralCategory::other, "Remove {count} tasks"}}}}};
    // Lacks fr's "many" form.
    PluralTable frPlural{{"add",
                          {AppLocale::fr,
                           {{L10nPluralCategory::one, "Ajouter {count} tâche"},
                            {L10nPluralCategory::other, "Ajouter {count} tâches"}}}}};
    PluralLocaleMap plural{
        "Small",
        {{AppLocale::en, &enPlural}, {AppLocale::ja, &jaPlural}, {AppLocale::fr, &frPlural}}};
};

// Carries only the text that replaces {count}. The number that picks the plural form is a separate
// argument of the lookup.
ArgumentMap countArgument(std::string text) {
    ArgumentMap arguments(1);
    arguments.insert("count", std::move(text));
    return arguments;
}

TEST(CatalogLookupTest, FindsTheLocaleTextAndFillsIt) {
    const SmallCatalog catalog;
    ArgumentMap arguments(2);
    arguments.insert("current", "3");
    arguments.insert("maximum", "10");

    EXPECT_EQ(lookupCatalogText(catalog.simple, AppLocale::en, "counter", arguments), "3 / 10");
    // Without arguments the placeholders stay in the text as written.
    EXPECT_EQ(lookupCatalogText(catalog.simple, AppLocale::en, "counter", {}),
              "{current} / {maximum}");
    EXPECT_EQ(lookupCatalogText(catalog.simple, AppLocale::ja, "title", {}), "タスク");
}

TEST(CatalogLookupTest, ThePluralFormFollowsTheCountNotItsText) {
    const SmallCatalog catalog;

    EXPECT_EQ(lookupPluralCatalogText(catalog.plural, AppLocale::en, "add", 1, countArgument("1")),
              "Add 1 task");
    // Number and text disagree here: 2 picks "other", while the text "1" fills the placeholder,
    // which gives "Add 1 tasks".
    EXPECT_EQ(lookupPluralCatalogText(catalog.plural, AppLocale::en, "add", 2, countArgument("1")),
              "Add 1 tasks");
    EXPECT_EQ(
        lookupPluralCatalogText(catalog.plural, AppLocale::en, "add", 1000, countArgument("1,000")),
        "Add 1,000 tasks");
    EXPECT_EQ(lookupPluralCatalogText(catalog.plural, AppLocale::ja, "add", 1, countArgument("1")),
              "1件追加");
    // Under ja's own rule a count of 1 would pick "other". This entry carries en's rule, so 1
    // picks "one".
    EXPECT_EQ(
        lookupPluralCatalogText(catalog.plural, AppLocale::ja, "remove", 1, countArgument("1")),
        "Remove 1 task");
    EXPECT_EQ(
        lookupPluralCatalogText(catalog.plural, AppLocale::ja, "remove", 2, countArgument("2")),
        "Remove 2 tasks");
}

TEST(CatalogLookupTest, TheFindingLookupsAnswerNothingWhereTheOthersAbort) {
    const SmallCatalog catalog;

    EXPECT_EQ(findCatalogText(catalog.simple, AppLocale::ja, "title", {}), "タスク");
    EXPECT_EQ(findCatalogText(catalog.simple, AppLocale::fr, "title", {}), std::nullopt);
    EXPECT_EQ(findCatalogText(catalog.simple, AppLocale::en, "missing", {}), std::nullopt);
    // French puts 0 in "one", so the noun stays singular where en would use "other".
    EXPECT_EQ(findPluralCatalogText(catalog.plural, AppLocale::fr, "add", 0, countArgument("0")),
              "Ajouter 0 tâche");
    // French puts one million in "many", the form that frPlural lacks.
    EXPECT_EQ(findPluralCatalogText(catalog.plural, AppLocale::fr, "add", 1000000, {}),
              std::nullopt);
    EXPECT_EQ(findPluralCatalogText(catalog.plural, AppLocale::ar, "add", 1, {}), std::nullopt);
    EXPECT_EQ(findPluralCatalogText(catalog.plural, AppLocale::en, "missing", 1, {}), std::nullopt);
}

// EXPECT_DEATH runs its statement in a child process and matches the pattern against what that
// child writes to stderr. The abort message must hence hold catalog name, locale and key in this
// order, separated by single spaces.
TEST(CatalogLookupDeathTest, AMissingLocaleKeyOrCategoryAbortsNamingThem) {
    const SmallCatalog catalog;

    EXPECT_DEATH(lookupCatalogText(catalog.simple, AppLocale::fr, "title", {}), "Small fr title");
    EXPECT_DEATH(lookupCatalogText(catalog.simple, AppLocale::en, "missing", {}),
                 "Small en missing");
    EXPECT_DEATH(lookupPluralCatalogText(catalog.plural, AppLocale::en, "missing", 1, {}),
                 "Small en missing");
    EXPECT_DEATH(lookupPluralCatalogText(catalog.plural, AppLocale::ar, "add", 1, {}),
                 "Small ar add");
    // No fallback to "other" for a category the forms lack.
    EXPECT_DEATH(lookupPluralCatalogText(catalog.plural, AppLocale::fr, "add", 1000000, {}),
                 "Small fr add");
}

}  // namespace
}  // namespace quorla::l10n
