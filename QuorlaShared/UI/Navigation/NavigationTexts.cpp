/*
 * Gives QML the back control's label, looked up in the catalogue by locale.
 */
#include "UI/Navigation/NavigationTexts.h"

#include "L10n/Catalogs/AppShell/AppShellCatalog.h"

namespace quorla::ui {

QString NavigationTexts::backLabel(l10n::AppLocale locale) const {
    return QString::fromStdString(l10n::AppShell::Route::backLabel(locale));
}

}  // namespace quorla::ui
