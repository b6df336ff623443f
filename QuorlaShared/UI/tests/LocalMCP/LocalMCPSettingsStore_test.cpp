// The local MCP settings' store, the availability rule the root keeps it by, and the set-up
// lines and guide pages the section shows.
#include "UI/LocalMCP/LocalMCPSettingsStore.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

#include "AppLogic/Config/PublicServiceURLs.h"
#include "Domain/Core/RawValue.h"
#include "UI/LocalMCP/LocalMCPSettingsAvailability.h"
#include "UI/LocalMCP/LocalMCPSettingsPresentation.h"

namespace quorla::ui {
namespace local_mcp_settings_store_test {

using app_composition::LocalMCPPhase;
using l10n::AppLocale;

// Checks the parts behind the settings section without any QML. A phase is turned into an
// availability, the store holds that availability and signals when it differs from the last, and
// the presentation functions turn availability, endpoint and locale into the text and links shown.
// The store's endpoint is given once at construction and stays the same through availability
// changes.
TEST(LocalMCPSettingsStoreTest, KeepsItsEndpointAndNotifiesOnlyARealChange) {
    LocalMCPSettingsStore store(QStringLiteral("http://127.0.0.1:18871/mcp"),
                                LocalMCPSettingsAvailability::listening);
    QSignalSpy changes(&store, &LocalMCPSettingsStore::availabilityChanged);

    // The store was constructed as listening, so setting listening again is no change.
    store.setAvailability(LocalMCPSettingsAvailability::listening);
    EXPECT_EQ(changes.count(), 0);
    // Two calls with the same new value give one signal: the first moves listening to conflict,
    // the second finds conflict already held.
    store.setAvailability(LocalMCPSettingsAvailability::portConflict);
    store.setAvailability(LocalMCPSettingsAvailability::portConflict);
    EXPECT_EQ(changes.count(), 1);
    EXPECT_EQ(store.availability(), LocalMCPSettingsAvailability::portConflict);
    // Through the property QML writes, too.
    EXPECT_TRUE(store.setProperty("availability",
                                  QVariant::fromValue(LocalMCPSettingsAvailability::portConflict)));
    // `setProperty` returns true for a declared property that accepts the type, even when the
    // value stays the same, so the signal count is what shows that nothing changed.
    EXPECT_EQ(changes.count(), 1);
    EXPECT_TRUE(store.setProperty("availability",
                                  QVariant::fromValue(LocalMCPSettingsAvailability::listening)));
    EXPECT_EQ(changes.count(), 2);
    EXPECT_EQ(store.endpoint(), QStringLiteral("http://127.0.0.1:18871/mcp"));
}

TEST(LocalMCPSettingsStoreTest, OnlyATakenPortShowsAConflict) {
    struct Case {
        const char* name;
        LocalMCPPhase phase;
        LocalMCPSettingsAvailability shown;
    };
    // Stopped and starting deliberately read as listening: a conflict is the one state the user is
    // told about. A new phase needs a row here with the availability it should show.
    const Case cases[] = {
        {"stopped", LocalMCPPhase::stopped, LocalMCPSettingsAvailability::listening},
        {"starting", LocalMCPPhase::starting, LocalMCPSettingsAvailability::listening},
        {"listening", LocalMCPPhase::listening, LocalMCPSettingsAvailability::listening},
        {"port conflict", LocalMCPPhase::portConflict, LocalMCPSettingsAvailability::portConflict},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(localMCPSettingsAvailability(row.phase), row.shown);
    }
}

TEST(LocalMCPSettingsStoreTest, TheSetUpLinesAreExactlyWhatTheClientsRead) {
    // The expected lines are written out in full, so a change in spacing, quoting or the line
    // break fails here. These strings are pasted into other programs and have to match exactly.
    const QString endpoint = QStringLiteral("http://127.0.0.1:18870/mcp");
    EXPECT_EQ(LocalMCPSettingsPresentation::claudeCodeCommand(endpoint),
              QStringLiteral("claude mcp add --transport http quorla http://127.0.0.1:18870/mcp"));
    EXPECT_EQ(LocalMCPSettingsPresentation::codexConfiguration(endpoint),
              QStringLiteral("[mcp_servers.quorla]\nurl = \"http://127.0.0.1:18870/mcp\""));
}

TEST(LocalMCPSettingsStoreTest, ThePseudoLocaleOpensTheEnglishGuideAndEveryRealLocaleItsOwn) {
    EXPECT_EQ(LocalMCPSettingsPresentation::guidePage(AppLocale::enXA),
              QUrl(QStringLiteral("https://example.com/en/ai")));
    EXPECT_EQ(LocalMCPSettingsPresentation::guidePage(AppLocale::ja),
              QUrl(QStringLiteral("https://example.com/ai")));
    // Walks the supported locales, so a newly added one is covered without editing the test.
    for (const AppLocale locale : l10n::supportedLocales) {
        const std::string language(domain::toRawValue(locale));
        SCOPED_TRACE(language);
        // The raw locale value is the key into the guide table. `at` throws when the key is
        // absent, so a supported locale without a guide page fails the test instead of passing
        // unnoticed.
        EXPECT_EQ(LocalMCPSettingsPresentation::guidePage(locale).toString().toStdString(),
                  app_logic::PublicServiceURLs::aiConnectionGuide().at(language));
    }
}

TEST(LocalMCPSettingsStoreTest, TheStatusReadsTheAvailabilityInTheLocale) {
    EXPECT_EQ(LocalMCPSettingsPresentation::statusText(LocalMCPSettingsAvailability::listening,
                                                       AppLocale::en),
              QStringLiteral("Listening"));
    EXPECT_EQ(LocalMCPSettingsPresentation::statusText(LocalMCPSettingsAvailability::portConflict,
                                                       AppLocale::en),
              QStringLiteral("Stopped: another app is using the port"));
    // The fixed labels come as one map for the locale, looked up by key; `header` stands for them
    // here.
    EXPECT_EQ(LocalMCPSettingsPresentation::texts(AppLocale::en).value("header").toString(),
              QStringLiteral("Connect to ChatGPT & Claude"));
}

}  // namespace local_mcp_settings_store_test
}  // namespace quorla::ui
