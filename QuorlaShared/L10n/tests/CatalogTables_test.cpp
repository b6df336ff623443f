// Every generated catalog, checked table by table: each locale holds every key of en, each counted
// key exactly its locale's categories, each text only its accessor's placeholders, and en-XA the
// rule applied to en. A new catalog adds its row to kCatalogs, with its key counts.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "L10n/Catalogs/AppShell/AppShellCatalog.h"
#include "L10n/Catalogs/AppShell/AppShellCatalogTables.h"
#include "L10n/Catalogs/AppShellLocalMCP/AppShellLocalMCPCatalog.h"
#include "L10n/Catalogs/AppShellLocalMCP/AppShellLocalMCPCatalogTables.h"
#include "L10n/Catalogs/LegacyMigration/LegacyMigrationCatalogTables.h"
#include "L10n/Catalogs/LocalServer/LocalServerCatalogTables.h"
#include "L10n/Catalogs/ProductAnalytics/ProductAnalyticsCatalogTables.h"
#include "L10n/Catalogs/Shared/SharedCatalog.h"
#include "L10n/Catalogs/Shared/SharedCatalogTables.h"
#include "L10n/Catalogs/Support/SupportCatalogTables.h"
#include "L10n/Catalogs/WorkspaceNotifications/WorkspaceNotificationsCatalogTables.h"
#include "L10n/Catalogs/WorkspaceSharing/WorkspaceSharingCatalog.h"
#include "L10n/Catalogs/WorkspaceSharing/WorkspaceSharingCatalogTables.h"
#include "L10n/Runtime/CatalogBuildState.h"
#include "L10n/tools/PlaceholderScan.h"
#include "L10n/tools/PseudoLocale.h"

namespace quorla::l10n {
namespace {

// One row of the list that the table tests walk. The maps are held as function pointers, so
// filling the list at start-up calls none of them; the first-call tests below expect build counts
// of 0 when their process begins.
struct CatalogUnderTest {
    std::string_view name;
    const SimpleLocaleMap& (*simple)();
    // None for a catalog without counted keys.
    const PluralLocaleMap& (*plural)();
    // Both counts are compared with en's table only. The other locales are held to en's keys by
    // the tests that follow.
    std::size_t simpleKeys;
    std::size_t countedKeys;
};

// The position of a row matters, because three references below pick rows by index. Add new rows
// at the end.
const std::vector<CatalogUnderTest> kCatalogs = {
    {shared_catalog::kCatalogName, &shared_catalog::simpleLocaleMap,
     &shared_catalog::pluralLocaleMap, 81, 4},
    {app_shell_catalog::kCatalogName, &app_shell_catalog::simpleLocaleMap,
     &app_shell_catalog::pluralLocaleMap, 510, 28},
    {workspace_sharing_catalog::kCatalogName, &workspace_sharing_catalog::simpleLocaleMap,
     &workspace_sharing_catalog::pluralLocaleMap, 79, 1},
    {app_shell_local_mcp_catalog::kCatalogName, &app_shell_local_mcp_catalog::simpleLocaleMap,
     nullptr, 10, 0},
    {workspace_notifications_catalog::kCatalogName,
     &workspace_notifications_catalog::simpleLocaleMap, nullptr, 19, 0},
    {support_catalog::kCatalogName, &support_catalog::simpleLocaleMap,
     &support_catalog::pluralLocaleMap, 24, 1},
    {legacy_migration_catalog::kCatalogName, &legacy_migration_catalog::simpleLocaleMap,
     &legacy_migration_catalog::pluralLocaleMap, 33, 5},
    {product_analytics_catalog::kCatalogName, &product_analytics_catalog::simpleLocaleMap, nullptr,
     10, 0},
    {local_server_catalog::kCatalogName, &local_server_catalog::simpleLocaleMap, nullptr, 14, 0},
};

// A text that quotes another text of the system quotes it word for word in every locale.
struct QuotingPair {
    // These point at elements of kCatalogs, which is const and so never moves its elements. The
    // two catalogs of a pair may differ, as where a workspace-sharing text quotes an app-shell
    // label.
    const CatalogUnderTest* quotingCatalog;
    std::string quotingKey;
    const CatalogUnderTest* quotedCatalog;
    std::string quotedKey;
};

// Index 1 is the app shell, 2 workspace sharing and 6 legacy migration. A row inserted ahead of
// them would silently redirect these references, and the quoting test would then search the wrong
// catalogs. They must also stay below kCatalogs, since globals of one source file are initialized
// in the order of their definition.
const CatalogUnderTest& kAppShell = kCatalogs[1];
const CatalogUnderTest& kWorkspaceSharing = kCatalogs[2];
const CatalogUnderTest& kLegacyMigration = kCatalogs[6];

const std::vector<QuotingPair> kQuotingPairs = {
    {&kAppShell, "auth.message", &kAppShell, "auth.continueLabel"},
    {&kAppShell, "bootstrap.error.folderMessage", &kAppShell, "bootstrap.retryLabel"},
    {&kWorkspaceSharing, "lastSharedWorkspaceLeave", &kWorkspaceSharing, "newTitle"},
    {&kWorkspaceSharing, "lastSharedWorkspaceLeave", &kWorkspaceSharing, "ensurePersonalLabel"},
    {&kWorkspaceSharing, "lastSharedWorkspaceDelete", &kWorkspaceSharing, "newTitle"},
    {&kWorkspaceSharing, "lastSharedWorkspaceDelete", &kWorkspaceSharing, "ensurePersonalLabel"},
    {&kWorkspaceSharing, "removeMemberConfirmation", &kAppShell, "taskDetail.assigneeFormerLabel"},
    {&kWorkspaceSharing, "pendingMembersShareText", &kAppShell, "onboarding.startLabel"},
    {&kWorkspaceSharing, "pendingMembersShareText", &kLegacyMigration, "executeLabel"},
    {&kLegacyMigration, "ready", &kLegacyMigration, "executeLabel"},
};

// A set drops order and repetition, so a translation may move a placeholder or use it twice and
// still compare equal to en.
std::set<std::string> placeholders(std::string_view text) {
    return catalog_compiler::scanPlaceholders(text).names;
}

// The views borrow the table's own keys, so the table must outlive the returned set.
std::set<std::string_view> keysOf(const SimpleTable& table) {
    std::set<std::string_view> keys;
    for (const auto& [key, text] : table) {
        keys.insert(key);
    }
    return keys;
}

TEST(CatalogTablesTest, EveryCatalogHoldsItsNumberOfKeys) {
    for (const CatalogUnderTest& catalog : kCatalogs) {
        SCOPED_TRACE(catalog.name);
        // The expected numbers are written by hand, so a key added to or dropped from en fails
        // here until its row is updated.
        EXPECT_EQ(catalog.simple().tables.at(AppLocale::en)->size(), catalog.simpleKeys);
        if (catalog.plural == nullptr) {
            EXPECT_EQ(catalog.countedKeys, 0U);
        } else {
            EXPECT_EQ(catalog.plural().tables.at(AppLocale::en)->size(), catalog.countedKeys);
        }
    }
}

TEST(CatalogTablesTest, EverySimpleTableHoldsEnKeysWithEnPlaceholders) {
    for (const CatalogUnderTest& catalog : kCatalogs) {
        const SimpleLocaleMap& localeMap = catalog.simple();
        // Fatal, because the loop below dereferences a table for every locale.
        ASSERT_EQ(localeMap.tables.size(), allCases.size()) << catalog.name;
        const SimpleTable& en = *localeMap.tables.at(AppLocale::en);
        for (const AppLocale locale : allCases) {
            SCOPED_TRACE(std::string(catalog.name) + " " + std::string(domain::toRawValue(locale)));
            const SimpleTable& table = *localeMap.tables.at(locale);
            // Comparing whole sets reports a key the locale lacks as well as one that en does not
            // have.
            EXPECT_EQ(keysOf(table), keysOf(en));
            for (const auto& [key, text] : table) {
                EXPECT_EQ(placeholders(text), placeholders(en.at(key))) << key;
                // The en-XA text is derived from en by rule, so a change to an en text has to be
                // followed by regenerated en-XA text.
                if (locale == AppLocale::enXA) {
                    EXPECT_EQ(text, catalog_compiler::pseudoLocaleText(en.at(key))) << key;
                }
            }
        }
    }
}

TEST(CatalogTablesTest, EveryPluralTableHoldsTheLocaleCategoriesOfEveryKey) {
    for (const CatalogUnderTest& catalog : kCatalogs) {
        if (catalog.plural == nullptr) {
            continue;
        }
        const PluralLocaleMap& localeMap = catalog.plural();
        ASSERT_EQ(localeMap.tables.size(), allCases.size()) << catalog.name;
        const PluralTable& en = *localeMap.tables.at(AppLocale::en);
        for (const AppLocale locale : allCases) {
            SCOPED_TRACE(std::string(catalog.name) + " " + std::string(domain::toRawValue(locale)));
            const PluralTable& table = *localeMap.tables.at(locale);
            // Equal size together with the containment check for each en key means that the locale
            // has no extra keys.
            EXPECT_EQ(table.size(), en.size());
            for (const auto& [key, enForms] : en) {
                ASSERT_TRUE(table.contains(key)) << key;
                const PluralForms& given = table.at(key);
                // A key given in part is en's as a whole, under en's rule.
                EXPECT_TRUE(given.rule == locale || given.rule == AppLocale::en) << key;
                // Covers en itself and keys that a locale has not fully translated. Such a key
                // must repeat all of en's forms, so a single translated form under en's rule
                // fails.
                if (given.rule == AppLocale::en) {
                    EXPECT_EQ(given.texts, enForms.texts) << key;
                }
                const InnerPluralMap& forms = given.texts;
                // The categories come from the entry's rule and not from the locale. A ja entry
                // under ja's rule needs only "other", while a ja entry under en's rule needs "one"
                // and "other".
                const auto categories = pluralCategories(given.rule);
                // Collects the placeholders of all en forms together, because a single form may
                // leave some out. If "one" had none and "other" had {count}, the union would be
                // {count}, and either form of a translation could use it or not.
                std::set<std::string> parameters;
                for (const auto& [category, text] : enForms.texts) {
                    parameters.merge(placeholders(text));
                }
                // Equal size rules out extra forms, and the loop below rules out absent ones.
                EXPECT_EQ(forms.size(), categories.size()) << key;
                for (const L10nPluralCategory category : categories) {
                    ASSERT_TRUE(forms.contains(category)) << key;
                    const std::set<std::string> names = placeholders(forms.at(category));
                    // A subset test, not equality: a form may omit a placeholder but not invent
                    // one. std::includes needs both ranges sorted, which std::set provides.
                    EXPECT_TRUE(std::includes(parameters.begin(), parameters.end(), names.begin(),
                                              names.end()))
                        << key << " " << pluralCategoryName(category);
                }
                if (locale == AppLocale::enXA) {
                    // Walks en's forms, so en-XA needs each category that en has.
                    for (const auto& [category, text] : enForms.texts) {
                        EXPECT_EQ(forms.at(category), catalog_compiler::pseudoLocaleText(text));
                    }
                }
            }
        }
    }
}

// A counted key that a locale translated only in part shows en at every count, never en at some
// counts and the locale's own language at others.
TEST(CatalogTablesTest, NoCountedTextMixesTwoLanguagesOverTheCounts) {
    // The counts reach many plural categories. In Arabic, 0, 1, 2, 3, 11 and 100 fall into six
    // different ones, and 1000000 reaches "many" in French. A category that no count here reaches
    // would go unchecked.
    const std::vector<std::int64_t> counts = {0, 1, 2, 3, 5, 11, 21, 100, 101, 1000000};
    for (const CatalogUnderTest& catalog : kCatalogs) {
        if (catalog.plural == nullptr) {
            continue;
        }
        const PluralLocaleMap& localeMap = catalog.plural();
        for (const auto& entry : *localeMap.tables.at(AppLocale::en)) {
            const std::string_view key = entry.first;
            for (const AppLocale locale : allCases) {
                // Compared with itself, en would match at every count and prove nothing.
                if (locale == AppLocale::en) {
                    continue;
                }
                SCOPED_TRACE(std::string(catalog.name) + " " +
                             std::string(domain::toRawValue(locale)) + " " + std::string(key));
                int english = 0;
                // Placeholders stay unfilled alike in both texts.
                for (const std::int64_t count : counts) {
                    // This lookup aborts on an absent form, so a gap in a table ends the whole
                    // test program here instead of failing one expectation.
                    const std::string text =
                        lookupPluralCatalogText(localeMap, locale, key, count, {});
                    english +=
                        text == lookupPluralCatalogText(localeMap, AppLocale::en, key, count, {})
                            ? 1
                            : 0;
                }
                // With ten counts only 0 or 10 matches pass. A result of 4 means that the locale
                // shows en at four counts and something else at six. The comparison sees text
                // only, so a translation that equals en at just some counts fails too.
                EXPECT_TRUE(english == 0 || english == static_cast<int>(counts.size()))
                    << english << " of " << counts.size() << " counts show en";
            }
        }
    }
}

TEST(CatalogTablesTest, AQuotedTextStandsWordForWordInItsQuotingText) {
    for (const QuotingPair& pair : kQuotingPairs) {
        for (const AppLocale locale : supportedLocales) {
            const SimpleTable& quoting = *pair.quotingCatalog->simple().tables.at(locale);
            const SimpleTable& quoted = *pair.quotedCatalog->simple().tables.at(locale);
            // The match is byte for byte, so a quoted label with different case or an inflected
            // ending fails. Whoever rewords a label must reword the texts quoting it in the same
            // locale.
            EXPECT_TRUE(quoting.at(pair.quotingKey).contains(quoted.at(pair.quotedKey)))
                << domain::toRawValue(locale) << " " << pair.quotingKey << " " << pair.quotedKey;
        }
    }
}

// The tables are process-wide and built once, so tests of the first call run in a new process of
// their own (the threadsafe death-test style starts the test executable again).
class CatalogFirstCallTest : public ::testing::Test {
protected:
    // The new process runs the test body again up to its EXPECT_EXIT, so nothing ahead of that
    // macro may read a table. GoogleTest restores its flags after each test, so no tear-down is
    // needed.
    void SetUp() override { GTEST_FLAG_SET(death_test_style, "threadsafe"); }
};

// Exits 0 when every table of the kind has been built `expected` times.
void exitWithBuildCounts(CatalogTableKind kind, int expected,
                         std::string_view catalog = shared_catalog::kCatalogName) {
    // Returns normally when all counts match, so the caller can go on to its next step. It exits
    // instead of using EXPECT because it runs in the child process, whose failed expectations do
    // not reach the parent test.
    for (const AppLocale locale : allCases) {
        const int built = catalogTableBuildCount(catalog, kind, locale);
        if (built != expected) {
            std::fprintf(stderr, "%s built %d times\n",
                         std::string(domain::toRawValue(locale)).c_str(), built);
            // Status 1 stands for a wrong build count; the tests below use 2 for a wrong text.
            std::exit(1);
        }
    }
}

// The steps build on each other within one process. A th text builds the simple tables of every
// locale once, an fr text adds no build, and only the counted text builds the plural tables.
// Moving the counted call forward would break the check for 0 plural builds.
TEST_F(CatalogFirstCallTest, TheFirstSimpleCallBuildsAllSimpleTablesAndNoPluralOne) {
    EXPECT_EXIT(
        {
            exitWithBuildCounts(CatalogTableKind::simple, 0);
            if (Shared::Theme::light(AppLocale::th) != "สว่าง") {
                std::exit(2);
            }
            exitWithBuildCounts(CatalogTableKind::simple, 1);
            exitWithBuildCounts(CatalogTableKind::plural, 0);
            Shared::Theme::light(AppLocale::fr);
            exitWithBuildCounts(CatalogTableKind::simple, 1);
            Shared::Notification::Titles::more(AppLocale::en, 2, std::nullopt);
            exitWithBuildCounts(CatalogTableKind::plural, 1);
            std::exit(0);
        },
        ::testing::ExitedWithCode(0), "");
}

// Mirrors the test above from the plural side: the counted text comes first and must leave the
// simple tables at 0. The later simple call must then leave the plural count at 1.
TEST_F(CatalogFirstCallTest, TheFirstPluralCallOfACatalogBuildsNoSimpleTable) {
    EXPECT_EXIT(
        {
            const std::string_view catalog = workspace_sharing_catalog::kCatalogName;
            WorkspaceSharing::deleteSharedWorkspaceConfirmationBody(AppLocale::ar, 3, std::nullopt);
            exitWithBuildCounts(CatalogTableKind::plural, 1, catalog);
            exitWithBuildCounts(CatalogTableKind::simple, 0, catalog);
            WorkspaceSharing::failed(AppLocale::en);
            exitWithBuildCounts(CatalogTableKind::simple, 1, catalog);
            exitWithBuildCounts(CatalogTableKind::plural, 1, catalog);
            std::exit(0);
        },
        ::testing::ExitedWithCode(0), "");
}

// The local MCP panel's accessors stand in the app-shell namespace but read tables of their own.
TEST_F(CatalogFirstCallTest, TheLocalMCPPanelAndTheAppShellBuildOnlyTheirOwnTables) {
    // Only the names are read out here, ahead of the child processes, which leaves the tables
    // untouched.
    const std::string_view panel = app_shell_local_mcp_catalog::kCatalogName;
    const std::string_view appShell = app_shell_catalog::kCatalogName;
    EXPECT_EXIT(
        {
            if (AppShell::LocalMCP::listening(AppLocale::de) != "Bereit") {
                std::exit(2);
            }
            exitWithBuildCounts(CatalogTableKind::simple, 1, panel);
            exitWithBuildCounts(CatalogTableKind::simple, 0, appShell);
            exitWithBuildCounts(CatalogTableKind::plural, 0, appShell);
            std::exit(0);
        },
        ::testing::ExitedWithCode(0), "");
    // This second check starts in a process of its own, so the panel tables built by the first
    // check do not count here.
    EXPECT_EXIT(
        {
            AppShell::Widget::title(AppLocale::en);
            exitWithBuildCounts(CatalogTableKind::simple, 1, appShell);
            exitWithBuildCounts(CatalogTableKind::simple, 0, panel);
            std::exit(0);
        },
        ::testing::ExitedWithCode(0), "");
}

// The threads ask for different locales, yet one build must serve both, so a second build would
// show as a count of 2. Each thread writes its own string, and both are joined before the strings
// are read, so no lock is needed.
TEST_F(CatalogFirstCallTest, TwoThreadsMakingTheFirstCallBothGetTheirTextsFromOneBuild) {
    EXPECT_EXIT(
        {
            std::string ja;
            std::string en;
            std::thread first([&] { ja = Shared::Theme::dark(AppLocale::ja); });
            std::thread second([&] { en = Shared::Theme::dark(AppLocale::en); });
            first.join();
            second.join();
            if (ja != "ダーク" || en != "Dark") {
                std::exit(2);
            }
            exitWithBuildCounts(CatalogTableKind::simple, 1);
            std::exit(0);
        },
        ::testing::ExitedWithCode(0), "");
}

// Binary mode keeps the bytes as they are, which matters when the text is written back. A file
// that cannot be opened gives an empty string.
std::string readAll(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// The build runs the compiler on the real sources; a ja.json without a key, with ja not
// provisional, must stop it with an error naming ja and the key. No locale is provisional here,
// so the run stays the same as more locales are completed.
TEST(CatalogCompilerProgramTest, AKeyMissingFromAFinishedLocaleFailsTheBuild) {
    std::string pattern = (std::filesystem::temp_directory_path() / "quorla-l10n-XXXXXX").string();
    // mkdtemp writes the unique name over the X characters in place, so the pattern has to be a
    // modifiable string, and the folder path is taken from it only afterwards.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    const std::filesystem::path folder = pattern;
    // Works on a copy so that the real sources stay unchanged. Without the recursive option only
    // the files directly inside the folder are copied.
    std::filesystem::copy(QUORLA_L10N_CATALOGS "/Shared", folder / "Shared");
    std::string ja = readAll(folder / "Shared/ja.json");
    // Depends on the layout of ja.json: one key per line, indented by two spaces. The assertion
    // below stops the test when that no longer holds.
    const std::size_t line = ja.find("  \"theme.dark\"");
    ASSERT_NE(line, std::string::npos);
    // Removes the line with its newline. The next step drops the last comma in the file, which
    // fits only while theme.dark is the last entry and the entry before it has no comma in its
    // text.
    ja.erase(line, ja.find('\n', line) + 1 - line);
    // The key before it ended with a comma, which JSON does not allow before "}".
    ja.replace(ja.rfind(','), 1, "");
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before the compiler reads it.
    std::ofstream(folder / "Shared/ja.json", std::ios::trunc) << ja;

    const std::string command = std::string(QUORLA_L10N_CATALOG_COMPILER) + " Shared " +
                                (folder / "Shared").string() + " " + (folder / "out").string() +
                                " '' 2> " + (folder / "errors").string() + " > /dev/null";
    const int status = std::system(command.c_str());
    // Read before the folder is removed, since the error output lies inside it.
    const std::string errors = readAll(folder / "errors");
    std::filesystem::remove_all(folder);

    // A command that could not start would also give a nonzero status. Only the message below
    // shows that the compiler stopped for the removed key.
    EXPECT_NE(status, 0);
    EXPECT_NE(errors.find("ja.json: ja theme.dark: missing"), std::string::npos) << errors;
}

}  // namespace
}  // namespace quorla::l10n
