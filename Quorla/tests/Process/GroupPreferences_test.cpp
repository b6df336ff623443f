// What the running quorla executable puts into the group's preferences for the share tool and the
// widget, which read their display settings there.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

#include <QVariant>

#include "L10n/Runtime/AppLocale.h"
#include "Quorla/testing/QuorlaProcess.h"
#include "Runtime/BundleInfo.h"
#include "SharedPreferences/AppGroupPreferencesStore.h"
#include "SharedPreferences/PreferencesFile.h"
#include "UI/DisplaySettings/DisplayLocalePreference.h"
#include "UI/DisplaySettings/DisplaySettingsKeys.h"

namespace quorla::app::testing {
namespace {

namespace Keys = ui::DisplaySettingsKeys;

TEST(GroupPreferencesTest, TheAppsDisplaySettingsReachTheGroupWhereTheCompanionsReadThem) {
    // The person chose the dark look, a palette and German in an earlier run.
    QuorlaProcess::Options options{.cloudConfig = QuorlaProcess::closedCloudConfig(),
                                   .runtimeConfig = QuorlaProcess::closedRuntimeConfig()};
    // This run provides a home directory of the application's own making, in which the choices can
    // then be stored.
    QuorlaProcess first(options);
    ASSERT_TRUE(first.waitForReport({{"event", "state"}, {"state", "running"}}))
        << first.program().errorOutput().toStdString();
    // The process must have ended before its preferences are edited from here, so that it cannot
    // write over them.
    ASSERT_EQ(first.program().terminate(), std::optional<int>(0));
    const std::filesystem::path home = first.home()->path().toStdString();
    const std::string german(ui::DisplayLocalePreference::app(l10n::AppLocale::de).storedValue());
    {
        // The block closes the file before the second process starts and reads it.
        shared_preferences::PreferencesFile chosen(home / ".config" / "app.quorla.Quorla.dev" /
                                                   "preferences.ini");
        chosen.set(QVariant(QStringLiteral("dark")), Keys::themeMode);
        chosen.set(QVariant(QStringLiteral("sage")), Keys::surfacePalette);
        chosen.set(QVariant(QString::fromStdString(german)), Keys::locale);
    }
    shared_preferences::AppGroupPreferencesStore group(runtime::BundleInfo::main(),
                                                       first.dataHome());
    // Clears whatever the first run may have left, so "dark" below has to come from the second
    // run.
    group.set(std::nullopt, Keys::themeMode);

    // Sharing the home is what makes the second process find the choices stored above.
    options.home = first.home();
    QuorlaProcess again(options);
    ASSERT_TRUE(again.waitForReport({{"event", "state"}, {"state", "running"}}))
        << again.program().errorOutput().toStdString();

    // The group store was opened before the second run, so these reads also show that it sees
    // values another process wrote in the meantime.
    EXPECT_EQ(group.string(Keys::themeMode), std::optional<std::string>("dark"));
    EXPECT_EQ(group.string(Keys::surfacePalette), std::optional<std::string>("sage"));
    EXPECT_EQ(group.string(Keys::locale), std::optional(german));
    EXPECT_EQ(again.program().terminate(), std::optional<int>(0))
        << again.program().errorOutput().toStdString();
}

}  // namespace
}  // namespace quorla::app::testing
