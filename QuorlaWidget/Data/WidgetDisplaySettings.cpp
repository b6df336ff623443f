/*
 * Builds a display settings store from the group's preferences and resolves the widget's language
 * from it. Each call builds a new store, so nothing is cached here and a changed setting is picked
 * up by the next call. Failures leave `makeWidgetDisplaySettings` as exceptions, while
 * `widgetLocale` catches them and falls back to the desktop's languages.
 */
#include "QuorlaWidget/Data/WidgetDisplaySettings.h"

#include <string>
#include <string_view>
#include <vector>

#include <QLoggingCategory>

#include "Runtime/AppGroupContainer.h"
#include "SharedPreferences/AppGroupPreferencesStore.h"
#include "UI/DisplaySettings/DisplaySettingsStore.h"
#include "UI/DisplaySettings/SharedDisplaySettingsPersistence.h"
#include "UIKitText/Fonts/DynamicFontHTTPDownloader.h"
#include "UIKitText/Fonts/DynamicFontRuntime.h"
#include "UIKitText/Fonts/NetworkInformationConnectivity.h"

namespace quorla::widget {
namespace {

Q_LOGGING_CATEGORY(widgetDisplayLog, "quorla.widget.display")

}  // namespace

std::unique_ptr<ui::DisplaySettingsStore> makeWidgetDisplaySettings(
    const WidgetServices& services) {
    const shared_preferences::AppGroupPreferencesStore shared(services.database.bundle,
                                                              services.database.containersRoot);
    auto persistence = std::make_shared<ui::SharedDisplaySettingsSnapshot>(
        ui::SharedDisplaySettingsPersistence::makeExtensionPersistence(shared));
    auto store =
        std::make_unique<ui::DisplaySettingsStore>(persistence, services.preferredLanguages);
    const std::optional<std::string> group = runtime::appGroupIdentifier(services.database.bundle);
    // Looked up only when the bundle names a group; a missing name and a missing folder both end
    // in the error below.
    const std::optional<std::filesystem::path> container =
        group ? runtime::appGroupContainer(services.database.containersRoot, *group) : std::nullopt;
    if (!container) {
        throw shared_preferences::AppGroupPreferencesStoreError::appGroupUnavailable;
    }
    // Connected last, since the font runtime needs the container that was just checked.
    store->connectFonts(std::make_shared<uikit_text::DynamicFontRuntime>(
        *container, std::make_shared<uikit_text::DynamicFontHTTPDownloader>(
                        std::make_shared<uikit_text::NetworkInformationConnectivity>())));
    return store;
}

l10n::AppLocale widgetLocale(const WidgetServices& services) {
    // Outside the `try`, because the fallback needs the languages too; an error from this call
    // goes to the caller.
    const std::vector<std::string> languages = services.preferredLanguages();
    // These are views into `languages`, which has to stay alive and unchanged while they are used.
    const std::vector<std::string_view> tags(languages.begin(), languages.end());
    try {
        return makeWidgetDisplaySettings(services)->resolvedLocale(tags);
    } catch (...) {
        // The group's errors are thrown as plain values.
        qCInfo(widgetDisplayLog) << "display settings unavailable, following the desktop";
        return l10n::match(tags);
    }
}

}  // namespace quorla::widget
