// The language of the notices the root's hosts show on their own.
#pragma once

#include "L10n/Runtime/AppLocale.h"

namespace quorla::ui {
class DisplaySettingsStore;
}

namespace quorla::app {

// The display settings' locale for the system's preferred languages at this moment; without
// display settings, the fallback.
[[nodiscard]] l10n::AppLocale rootNoticeLocale(const ui::DisplaySettingsStore* displaySettings);

}  // namespace quorla::app
