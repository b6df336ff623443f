// The widget process's display settings, read from what the application mirrors into the group,
// and the language of every text the widget builds itself.
#pragma once

#include <memory>

#include "L10n/Runtime/AppLocale.h"
#include "QuorlaWidget/Data/WidgetServices.h"

namespace quorla::ui {
class DisplaySettingsStore;
}

namespace quorla::widget {

// A fresh store over a read-only copy of the group's display values, with the fonts the
// application downloaded registered in this process. Throws `AppGroupPreferencesStoreError` when
// the bundle names no usable group or its file does not read.
[[nodiscard]] std::unique_ptr<ui::DisplaySettingsStore> makeWidgetDisplaySettings(
    const WidgetServices& services);

// The display settings' language for the preferred languages; their best match when the settings
// cannot be read.
[[nodiscard]] l10n::AppLocale widgetLocale(const WidgetServices& services);

}  // namespace quorla::widget
