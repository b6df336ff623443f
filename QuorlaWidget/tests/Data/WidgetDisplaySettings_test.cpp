/*
 * Decides which language the widget speaks, given the app's stored choice and the desktop's list
 * of preferred languages. The stored choice wins, and the desktop's list serves when the shared
 * preferences cannot be opened.
 */
#include "QuorlaWidget/Data/WidgetDisplaySettings.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <QVariant>

#include "Runtime/AppGroupContainer.h"
#include "SharedPreferences/AppGroupPreferencesStore.h"
#include "UI/DisplaySettings/DisplaySettingsKeys.h"
#include "UI/DisplaySettings/DisplaySettingsStore.h"
#include "WidgetTestProcess.h"

namespace quorla::widget {
namespace {

using testing::WidgetTestProcess;

TEST(WidgetDisplaySettingsTest, TheLanguageChosenInTheAppHoldsOverTheDesktops) {
    WidgetTestProcess process;
    process.services.preferredLanguages = [] { return std::vector<std::string>{"de-DE"}; };
    shared_preferences::AppGroupPreferencesStore(process.services.database.bundle,
                                                 process.services.database.containersRoot)
        .set(QVariant(QStringLiteral("fr")), ui::DisplaySettingsKeys::locale);

    EXPECT_EQ(widgetLocale(process.services), l10n::AppLocale::fr);
}

TEST(WidgetDisplaySettingsTest, WithoutTheGroupTheDesktopsLanguagesDecide) {
    WidgetTestProcess process;
    // "xx" matches no supported language, so the search moves on to "de-DE", which is matched by
    // its language part and gives de.
    process.services.preferredLanguages = [] { return std::vector<std::string>{"xx", "de-DE"}; };
    // Without this entry the shared folder cannot be located. Building the settings throws, but
    // widgetLocale absorbs that failure and still answers.
    process.services.database.bundle.values.erase(std::string(runtime::kAppGroupInfoKey));

    EXPECT_THROW((void)makeWidgetDisplaySettings(process.services),
                 shared_preferences::AppGroupPreferencesStoreError);
    EXPECT_EQ(widgetLocale(process.services), l10n::AppLocale::de);
}

}  // namespace
}  // namespace quorla::widget
