/*
 * Checks how JSON sources, one per locale, are read and assembled into a compiled catalog. Each
 * test starts from a complete set of sources, changes what it needs and runs both steps through
 * one helper, which returns the catalog together with the errors and notes collected on the way. A
 * source that breaks a rule leaves no catalog and an error naming file, locale and key. Locales
 * marked provisional may borrow missing texts from en, and en-XA is derived from en and never
 * given as a source.
 */
#include "L10n/tools/CatalogAssembly.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

namespace quorla::l10n::catalog_compiler {
namespace {

// A complete two-key catalog: every real locale holds both keys with the categories of its rule.
std::map<AppLocale, std::string> completeSources() {
    std::map<AppLocale, std::string> sources;
    for (const AppLocale locale : supportedLocales) {
        std::string forms;
        // The forms come from the plural rule of the locale, so ja gets only "other" and ar gets
        // six. A fixed list would be refused for most locales.
        for (const L10nPluralCategory category : pluralCategories(locale)) {
            forms += std::string(forms.empty() ? "" : ", ") + "\"" +
                     std::string(pluralCategoryName(category)) + "\": \"{count} × {listName}\"";
        }
        // Only en names the placeholder that carries the count. The entry sits among the forms but
        // is not a form.
        if (locale == AppLocale::en) {
            forms += ", \"count\": \"count\"";
        }
        // For ja this gives an item.count object with the single entry "other". The words are the
        // same in each locale, which is enough here because keys, categories and placeholders are
        // what get checked.
        sources[locale] = R"({"item.added": "Added “{taskTitle}”", "item.count": {)" + forms + "}}";
    }
    return sources;
}

// Outcome of one run. The catalog is empty when the sources were refused; the diagnostics are kept
// in either case.
struct Assembly {
    std::optional<CompiledCatalog> catalog;
    Diagnostics diagnostics;

    // Joins the errors line by line, so that a test can search them for one message and print them
    // all when it fails.
    [[nodiscard]] std::string errors() const {
        std::string text;
        for (const std::string& error : diagnostics.errors) {
            text.append(error).append("\n");
        }
        return text;
    }
};

// Runs reading and assembling as one step. Both write to the same diagnostics, so an error found
// while reading a file is seen beside those found when the locales are compared. By default no
// locale is provisional and no setting is given.
Assembly assemble(const std::map<AppLocale, std::string>& sources,
                  std::set<AppLocale> provisional = {},
                  std::map<std::string, std::string> settings = {}) {
    Assembly result;
    // The members are filled by position, so a new member or a changed order in CatalogInput has
    // to be followed here.
    CatalogInput input{"Fixture", {}, {}, std::move(provisional), std::move(settings)};
    for (const auto& [locale, json] : sources) {
        const std::string name(domain::toRawValue(locale));
        // The file name is made from the locale's raw value, which is why the expected messages
        // speak of "Fixture/ja.json".
        input.sources.push_back(
            readLocaleSource("Fixture/" + name + ".json", locale, json, result.diagnostics));
    }
    // The input is moved away and must not be used after this call.
    result.catalog = assembleCatalog(std::move(input), result.diagnostics);
    return result;
}

// Locales are stored at the index of their enum value. The result refers into the catalog, so the
// catalog has to outlive it; do not pass a temporary.
const CompiledLocale& localeOf(const CompiledCatalog& catalog, AppLocale locale) {
    return catalog.locales[static_cast<std::size_t>(locale)];
}

TEST(CatalogAssemblyTest, ACompleteCatalogGivesEveryLocaleAndDerivesEnXA) {
    const Assembly result = assemble(completeSources());

    // The test must stop here on failure, because the catalog is dereferenced next.
    ASSERT_TRUE(result.catalog) << result.errors();
    const CompiledCatalog& catalog = *result.catalog;
    ASSERT_EQ(catalog.keys.size(), 2U);
    EXPECT_EQ(catalog.keys[0].parameters, std::vector<std::string>{"taskTitle"});
    EXPECT_EQ(catalog.keys[1].count, "count");
    // The count is a parameter like the others and is listed among them, in addition to being
    // named as the count.
    EXPECT_EQ(catalog.keys[1].parameters, (std::vector<std::string>{"count", "listName"}));
    // The accents leave the placeholder alone, since a changed name could no longer be filled.
    EXPECT_EQ(localeOf(catalog, AppLocale::enXA).simple.at("item.added"),
              "［ ÅÅððééð “{taskTitle}” ～～ ］");
    EXPECT_EQ(localeOf(catalog, AppLocale::ar).plural.at("item.count").forms.size(), 6U);
    // The rule is stored with the forms. For a complete locale it is the locale's own.
    EXPECT_EQ(localeOf(catalog, AppLocale::ar).plural.at("item.count").rule, AppLocale::ar);
    // A note tells of texts borrowed from en, and a complete catalog borrows none.
    EXPECT_TRUE(result.diagnostics.notes.empty());
}

// One faulty source that replaces the good one of its locale.
struct BrokenCase {
    std::string name;
    AppLocale locale;
    std::string json;
    // What an error must say: the file, the locale and the key.
    std::string expected;
};

TEST(CatalogAssemblyTest, RefusesABrokenSourceNamingFileLocaleAndKey) {
    // A correct item.count for ja, and below it one for fr, let a row break item.added alone
    // without adding a second fault.
    const std::string jaPlural = R"("item.count": {"other": "{count} × {listName}"})";
    const std::string frPlural =
        R"("item.count": {"one": "{count} {listName}", "many": "{count} {listName}", "other": "{count} {listName}"})";
    // A single text must hold exactly en's placeholders. A plural form may leave out the count,
    // because it can be spelled as a word, but no other parameter: "{count}" alone is refused for
    // lacking {listName}. Accessor names must be unique as well, and both "item.added" and
    // "item.add-ed" would become Item::added.
    const std::vector<BrokenCase> cases = {
        {"key missing", AppLocale::ja, "{" + jaPlural + "}",
         "Fixture/ja.json: ja item.added: missing"},
        {"placeholder typo", AppLocale::fr,
         R"({"item.added": "Ajouté « {tasktitle} »", )" + frPlural + "}",
         "Fixture/fr.json: fr item.added: placeholders {tasktitle} differ from en's {taskTitle}"},
        {"placeholder dropped from a simple text", AppLocale::fr,
         R"({"item.added": "Ajouté", )" + frPlural + "}",
         "Fixture/fr.json: fr item.added: placeholders none differ from en's {taskTitle}"},
        {"extra key", AppLocale::ja,
         R"({"item.added": "{taskTitle}", "item.extra": "x", )" + jaPlural + "}",
         "Fixture/ja.json: ja item.extra: not a key of en"},
        {"key given twice", AppLocale::ja,
         R"({"item.added": "{taskTitle}", "item.added": "{taskTitle}", )" + jaPlural + "}",
         "Fixture/ja.json: ja item.added: key item.added given twice"},
        {"category given twice", AppLocale::ja,
         R"({"item.added": "{taskTitle}", "item.count": {"other": "{count} {listName}", "other": "{listName}"}})",
         "Fixture/ja.json: ja item.count: category other given twice"},
        {"categories of another rule", AppLocale::ja,
         R"({"item.added": "{taskTitle}", "item.count": {"one": "{listName}", "other": "{count} {listName}"}})",
         "Fixture/ja.json: ja item.count: the forms must be exactly other"},
        {"a form names no parameter", AppLocale::ja,
         R"({"item.added": "{taskTitle}", "item.count": {"other": "{count} {listName} {when}"}})",
         "Fixture/ja.json: ja item.count: form other: {when} is no parameter of the accessor"},
        {"a form lacks a placeholder other than the count", AppLocale::ja,
         R"({"item.added": "{taskTitle}", "item.count": {"other": "{count}"}})",
         "Fixture/ja.json: ja item.count: form other lacks {listName}"},
        {"unmatched brace", AppLocale::ja, R"({"item.added": "{taskTitle} {", )" + jaPlural + "}",
         "Fixture/ja.json: ja item.added: a \"{\" begins no placeholder"},
        {"simple here, counted in en", AppLocale::ja,
         R"({"item.added": "{taskTitle}", "item.count": "{count}"})",
         "Fixture/ja.json: ja item.count: counted in en, a single text here"},
        {"not JSON", AppLocale::ja, "{", "Fixture/ja.json: ja: not JSON"},
        {"en without a count name", AppLocale::en,
         R"({"item.added": "{taskTitle}", "item.count": {"one": "{count} {listName}", "other": "{count} {listName}"}})",
         "Fixture/en.json: en item.count: a counted key names its count placeholder"},
        {"key that names no accessor", AppLocale::en,
         R"({"item.added": "{taskTitle}", "Item.count": "x", "item.count": {"count": "count", "one": "{count} {listName}", "other": "{count} {listName}"}})",
         "Fixture/en.json: en Item.count: segments must be lower camel case"},
        {"two keys of one accessor", AppLocale::en,
         R"({"item.added": "{taskTitle}", "item.add-ed": "{taskTitle}", "item.count": {"count": "count", "one": "{count} {listName}", "other": "{count} {listName}"}})",
         "Fixture/en.json: en item.added: its accessor Item::added is another key's"},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.name);
        // A fresh set for each row keeps the fault of one row out of the next.
        auto sources = completeSources();
        sources[each.locale] = each.json;

        const Assembly result = assemble(sources);

        EXPECT_FALSE(result.catalog);
        // The message is searched for and not compared as a whole, so a row still passes if its
        // source causes further errors.
        EXPECT_NE(result.errors().find(each.expected), std::string::npos) << result.errors();
    }
}

TEST(CatalogAssemblyTest, AProvisionalLocaleTakesItsMissingTextsFromEn) {
    auto sources = completeSources();
    // Valid JSON without any key, so both texts are missing but the file itself can be read.
    sources[AppLocale::ar] = "{}";

    const Assembly result = assemble(sources, {AppLocale::ar});

    ASSERT_TRUE(result.catalog) << result.errors();
    const CompiledLocale& ar = localeOf(*result.catalog, AppLocale::ar);
    EXPECT_EQ(ar.simple.at("item.added"), "Added “{taskTitle}”");
    // The borrowed forms keep en's rule. Under the Arabic rule a count of 2 would ask for the form
    // "two", which en does not have.
    EXPECT_EQ(ar.plural.at("item.count"),
              localeOf(*result.catalog, AppLocale::en).plural.at("item.count"));
    // The loan is reported as a note and not as an error, so the catalog is still built. Both keys
    // are counted, the plural one as a single text.
    EXPECT_EQ(result.diagnostics.notes,
              std::vector<std::string>{"Fixture/ar.json: ar: 2 texts taken from en"});
}

// A provisional locale given only some forms of a counted key takes the whole key from en, so no
// count mixes the languages; a finished one must give them all, and neither may give a form its
// rule does not yield.
TEST(CatalogAssemblyTest, AProvisionalLocaleGivenSomeFormsTakesTheWholeKeyFromEn) {
    auto sources = completeSources();
    // Two of the six Arabic forms are given, while item.added is complete.
    sources[AppLocale::ar] =
        R"({"item.added": "أُضيفت «{taskTitle}»", "item.count": {"one": "{listName} واحد", "two": "{listName} اثنان"}})";

    const Assembly provisional = assemble(sources, {AppLocale::ar});

    ASSERT_TRUE(provisional.catalog) << provisional.errors();
    const CompiledForms& forms =
        localeOf(*provisional.catalog, AppLocale::ar).plural.at("item.count");
    // The expected rule is en, and neither of the Arabic forms given is left.
    const CompiledForms expected{AppLocale::en,
                                 {{L10nPluralCategory::one, "{count} × {listName}"},
                                  {L10nPluralCategory::other, "{count} × {listName}"}}};
    EXPECT_EQ(forms, expected);
    // Borrowing works key by key, so the finished Arabic text stays although the other key comes
    // from en.
    EXPECT_EQ(localeOf(*provisional.catalog, AppLocale::ar).simple.at("item.added"),
              "أُضيفت «{taskTitle}»");
    // The key given in part counts both in the total and in the number after it, so a translator
    // can tell started keys from untouched ones.
    EXPECT_EQ(provisional.diagnostics.notes,
              std::vector<std::string>{
                  "Fixture/ar.json: ar: 1 texts taken from en, 1 of them counted keys given in "
                  "part"});

    // The same sources without the provisional mark are refused, which shows that the mark alone
    // allows the gap.
    const Assembly finished = assemble(sources);
    EXPECT_FALSE(finished.catalog);
    EXPECT_NE(finished.errors().find("Fixture/ar.json: ar item.count: the forms must be exactly"),
              std::string::npos)
        << finished.errors();

    // "one" would be a valid part of the Arabic forms, so it is "dual", no category of the rule,
    // that makes even a provisional locale fail.
    sources[AppLocale::ar] =
        R"({"item.added": "{taskTitle}", "item.count": {"one": "{listName}", "dual": "{listName}"}})";
    const Assembly foreign = assemble(sources, {AppLocale::ar});
    EXPECT_FALSE(foreign.catalog);
    EXPECT_NE(foreign.errors().find("Fixture/ar.json: ar item.count: the forms must be exactly"),
              std::string::npos)
        << foreign.errors();
}

// Being provisional is itself checked: a locale with no missing text must leave the list.
// Otherwise a text removed later would be filled from en with just a note.
TEST(CatalogAssemblyTest, AProvisionalLocaleThatLacksNothingFailsSoTheListOnlyShrinks) {
    const Assembly result = assemble(completeSources(), {AppLocale::de});

    EXPECT_FALSE(result.catalog);
    EXPECT_NE(result.errors().find("Fixture/de.json: de: lacks no text: remove de from "
                                   "QUORLA_L10N_PROVISIONAL_LOCALES"),
              std::string::npos)
        << result.errors();
}

TEST(CatalogAssemblyTest, BuildSettingsReplaceTheirTokensBeforeEnXAIsDerived) {
    auto sources = completeSources();
    // The sources are changed in place through the reference. All of them get the token, so the
    // placeholders still agree between the locales.
    for (auto& [locale, json] : sources) {
        const std::size_t at = json.find("Added");
        // Replaces the five letters of "Added". If that word left the shared sources, find would
        // return npos and replace would throw.
        json.replace(at, 5, "Write @SUPPORT_EMAIL@ at");
    }

    // The setting is named without the @ signs that surround its token in the text.
    const Assembly result = assemble(sources, {}, {{"SUPPORT_EMAIL", "help@example.org"}});

    ASSERT_TRUE(result.catalog) << result.errors();
    EXPECT_EQ(localeOf(*result.catalog, AppLocale::en).simple.at("item.added"),
              "Write help@example.org at “{taskTitle}”");
    // The accented value shows the order of the steps. If en-XA were derived first, the letters of
    // the token itself would be accented and the setting would no longer find it.
    EXPECT_EQ(localeOf(*result.catalog, AppLocale::enXA).simple.at("item.added"),
              "［ Ŵŕîîŧéé ħééŀþ@ééẋååḿþŀéé.ööŕĝ ååŧ “{taskTitle}” ～～ ］");
}

}  // namespace
}  // namespace quorla::l10n::catalog_compiler
