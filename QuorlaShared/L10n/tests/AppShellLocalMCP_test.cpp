// The local MCP panel's texts, a catalog of their own in the app-shell namespace.
#include "L10n/Catalogs/AppShellLocalMCP/AppShellLocalMCPCatalog.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "L10n/Catalogs/AppShell/AppShellCatalogTables.h"
#include "L10n/Catalogs/AppShellLocalMCP/AppShellLocalMCPCatalogTables.h"
#include "L10n/testing/CountCases.h"
#include "L10n/testing/GivenRows.h"

namespace quorla::l10n::AppShell {
namespace {

using testing::localeName;

TEST(AppShellLocalMCPTest, TextsComeBackAsStored) {
    // The pseudo-locale's texts come back whole, with brackets, accented letters and tildes.
    EXPECT_EQ(LocalMCP::howToUse(AppLocale::enXA), "［ Ħööŵ ŧöö ûûšéé ～～ ］");
    EXPECT_EQ(LocalMCP::statusLabel(AppLocale::enXA), "［ Šŧååŧûûš ～～ ］");
    EXPECT_EQ(LocalMCP::listening(AppLocale::en), "Listening");
    // French has a no-break space before the colon, written as an escape because it looks like a
    // plain space in source.
    EXPECT_EQ(LocalMCP::portConflict(AppLocale::fr),
              "À l’arrêt\u00A0: une autre app utilise le port");
}

// Product and file names must not be translated or inflected. The loop leaves out the
// pseudo-locale, whose texts replace plain letters with accented ones. The names are searched for,
// not compared, as their place varies: "config.toml de Codex" in French, "Codex の config.toml" in
// Japanese.
TEST(AppShellLocalMCPTest, ClientAndFileNamesStandAsWrittenInEveryRealLocale) {
    for (const AppLocale locale : supportedLocales) {
        SCOPED_TRACE(localeName(locale));
        EXPECT_NE(LocalMCP::claudeCodeTitle(locale).find("Claude Code"), std::string::npos);
        EXPECT_NE(LocalMCP::copyClaudeCode(locale).find("Claude Code"), std::string::npos);
        EXPECT_NE(LocalMCP::codexTitle(locale).find("Codex"), std::string::npos);
        EXPECT_NE(LocalMCP::codexTitle(locale).find("config.toml"), std::string::npos);
        EXPECT_NE(LocalMCP::copyCodex(locale).find("Codex"), std::string::npos);
    }
}

// Both catalogs share the AppShell namespace, so the prefix "localMCP." keeps their keys apart. It
// is checked both ways: each panel key has it and no app-shell key does. Only the English tables
// are read.
TEST(AppShellLocalMCPTest, NoKeyStandsInBothCatalogs) {
    const SimpleTable& panel =
        *app_shell_local_mcp_catalog::simpleLocaleMap().tables.at(AppLocale::en);
    const SimpleTable& appShell = *app_shell_catalog::simpleLocaleMap().tables.at(AppLocale::en);
    for (const auto& [key, text] : panel) {
        EXPECT_TRUE(key.starts_with("localMCP.")) << key;
        EXPECT_FALSE(appShell.contains(key)) << key;
    }
    for (const auto& [key, text] : appShell) {
        EXPECT_FALSE(key.starts_with("localMCP.")) << key;
    }
}

TEST(AppShellLocalMCPTest, HoldsEveryGivenTranslation) {
    const std::vector<testing::GivenRow> rows = {
        {AppLocale::ja, "localMCP.codexTitle", std::nullopt, "Codex の config.toml"},
        {AppLocale::ja, "localMCP.listening", std::nullopt, "待受中"},
        {AppLocale::es, "localMCP.codexTitle", std::nullopt, "config.toml de Codex"},
        {AppLocale::fr, "localMCP.codexTitle", std::nullopt, "config.toml de Codex"},
        {AppLocale::fr, "localMCP.portConflict", std::nullopt,
         "À l’arrêt\u00A0: une autre app utilise le port"},
        {AppLocale::ar, "localMCP.codexTitle", std::nullopt, "ملف config.toml لـ Codex"},
        {AppLocale::ar, "localMCP.connectionURL", std::nullopt, "رابط الاتصال"},
        {AppLocale::de, "localMCP.listening", std::nullopt, "Bereit"},
        {AppLocale::it, "localMCP.portConflict", std::nullopt,
         "Inattivo. La porta è in uso da un’altra app."},
        {AppLocale::ptBR, "localMCP.portConflict", std::nullopt,
         "Parado. Outro app está usando a porta."},
        {AppLocale::zhHant, "localMCP.connectionURL", std::nullopt, "連線網址"},
    };
    // The null pointer stands for the absent plural tables, which works because no row here sets a
    // category. A row with one would fail the helper's null check and end its loop before the
    // remaining rows.
    testing::expectGivenRows(app_shell_local_mcp_catalog::simpleLocaleMap(), nullptr, rows);
}

}  // namespace
}  // namespace quorla::l10n::AppShell
