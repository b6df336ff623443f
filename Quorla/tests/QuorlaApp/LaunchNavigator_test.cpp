// The navigator as the launch sets it up from the runtime configuration file: invitation links
// reach the pending invitation only under the configured origin or the bundle's scheme.
#include "Quorla/QuorlaApp/LaunchNavigator.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <QTemporaryDir>

#include "AppComposition/WorkspaceSharing/InvitationLinkStore.h"
#include "AppLogic/Config/RuntimeConfigLookup.h"
#include "Runtime/testing/FakeClock.h"
#include "SharedPreferences/PreferencesFile.h"
#include "UI/Navigation/AppNavigator.h"

namespace quorla::app {
namespace {

// Carried by the links that should be accepted and compared with the pending invitation's token at
// the end.
const std::string kToken = "yMnKy8zNzs_Q0dLT1NXW19jZ2tvc3d7f4OHi4-Tl5uc";
constexpr char kBundle[] = "app.quorla.Quorla";
// The adjacent raw strings join into one JSON object. The invitation origin and the migration
// origin are separate keys, checked separately below.
constexpr char kConfiguration[] =
    R"({"QuorlaServerBaseURL": "http://127.0.0.1:9",)"
    R"( "QuorlaInvitationWebOrigin": "https://invite.quorla.localhost",)"
    R"( "QuorlaLegacyMigrationUniversalLinkOrigin": "https://migrate.quorla.localhost"})";

TEST(LaunchNavigatorTest, InvitationLinksReachThePendingInvitationAsTheConfigurationSays) {
    struct Case {
        const char* name;
        // No value means that no file is written, which is a different case from a file that can't
        // be read as a configuration.
        std::optional<std::string> file;
        std::string link;
        bool handled;
        bool pending;
        // How many times the store reports an invalid link.
        int invalid;
    };
    // `handled` and `pending` are separate answers. A link of the configured origin without a
    // token is handled, leaves nothing pending and counts one invalid link. A link of an origin
    // that isn't configured is not handled and is not reported as invalid either, so it stays free
    // for something else to open.
    const std::vector<Case> cases{
        {"a link of the configured origin", kConfiguration,
         "https://invite.quorla.localhost/i?code=" + kToken, true, true, 0},
        {"a link under the bundle's scheme", kConfiguration,
         std::string(kBundle) + "://joingroup?code=" + kToken, true, true, 0},
        {"a link of the configured origin without a token", kConfiguration,
         "https://invite.quorla.localhost/i", true, false, 1},
        {"a link of another origin", kConfiguration, "https://invite.example.com/i?code=" + kToken,
         false, false, 0},
        {"no configuration file", std::nullopt, "https://invite.quorla.localhost/i?code=" + kToken,
         false, false, 0},
        {"a configuration that does not read", "[1, 2]",
         "https://invite.quorla.localhost/i?code=" + kToken, false, false, 0},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        // A new folder for each row holds both the configuration and the preferences, so an
        // invitation kept by one row can't appear in the next.
        QTemporaryDir folder;
        const std::string path = folder.filePath("runtime-config.json").toStdString();
        if (row.file) {
            // The temporary stream is closed at the end of the statement, before the configuration
            // is read.
            std::ofstream(path) << *row.file;
        }
        // The other two locations are left empty, so the file of this row is the one place named.
        const auto configuration =
            launchRuntimeConfig({.runtimeConfigFile = path, .xdgConfigHome = {}, .home = {}});
        // Compares by content and is false when the row has no file. "[1, 2]" is valid JSON but
        // not an object, so it gives no configuration either.
        EXPECT_EQ(configuration.has_value(), row.file == kConfiguration);
        // Wall time and timer are separate clocks. Neither is advanced here, so no row depends on
        // time passing.
        const auto wall = std::make_shared<runtime::FakeClock>(1767225600000);
        const auto timer = std::make_shared<runtime::FakeClock>(5000);
        app_composition::InvitationLinkStore links(
            std::make_shared<shared_preferences::PreferencesFile>(
                folder.filePath("Quorla.ini").toStdString()),
            wall, timer);
        int invalid = 0;
        // Set before the link is opened, since the report may come while it is being handled.
        links.setOnInvalid([&invalid] { ++invalid; });
        ui::AppNavigator navigator{app_logic::TaskListRoute{}};

        // Called without a configuration too: the bundle identifier is still set, while the
        // migration origin stays empty.
        configureLaunchNavigator(navigator, configuration, kBundle, links);

        EXPECT_EQ(navigator.bundleIdentifier(), kBundle);
        EXPECT_EQ(navigator.legacyMigrationUniversalLinkOrigin(),
                  configuration ? std::optional<std::string>("https://migrate.quorla.localhost")
                                : std::nullopt);
        EXPECT_EQ(navigator.handleOpenURL(row.link), row.handled);
        EXPECT_EQ(links.state().pending.has_value(), row.pending);
        // Guards the access below, as rows without a pending invitation have no token to compare.
        if (row.pending) {
            EXPECT_EQ(links.state().pending->token, kToken);
        }
        EXPECT_EQ(invalid, row.invalid);
        // Ends the sleeps that the store may still have on this clock before the row's objects go.
        timer->cancelSleepers();
    }
}

}  // namespace
}  // namespace quorla::app
