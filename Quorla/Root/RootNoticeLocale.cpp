/*
 * Resolves the notice language by passing the system's preferred languages to the display
 * settings, asking the system anew at each call.
 */
#include "Quorla/Root/RootNoticeLocale.h"

#include <string>
#include <string_view>
#include <vector>

#include "UI/DisplaySettings/DisplaySettingsStore.h"
#include "UI/Environment/SystemPreferredLanguages.h"

namespace quorla::app {

l10n::AppLocale rootNoticeLocale(const ui::DisplaySettingsStore* displaySettings) {
    if (displaySettings == nullptr) {
        return l10n::fallback;
    }
    const std::vector<std::string> languages = ui::systemPreferredLanguages();
    // The views point into `languages`, which must stay alive until the locale is resolved.
    const std::vector<std::string_view> views(languages.begin(), languages.end());
    return displaySettings->resolvedLocale(views);
}

}  // namespace quorla::app
