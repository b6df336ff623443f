/*
 * Wraps the localised pending message as a QString that QML can show.
 */
#include "UI/Settings/SettingsTexts.h"

#include "L10n/Catalogs/AppShell/AppShellCatalog.h"

namespace quorla::ui {

QString SettingsTexts::pending(l10n::AppLocale locale) {
    return QString::fromStdString(l10n::AppShell::Settings::pending(locale));
}

}  // namespace quorla::ui
