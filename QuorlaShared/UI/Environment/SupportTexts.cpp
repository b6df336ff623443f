/*
 * Hands QML the support catalogue's dismiss label, looked up afresh at each call.
 */
#include "UI/Environment/SupportTexts.h"

#include "L10n/Catalogs/AppShell/AppShellCatalog.h"

namespace quorla::ui {

QString SupportTexts::dismissLabel(l10n::AppLocale locale) const {
    return QString::fromStdString(l10n::AppShell::Support::dismissLabel(locale));
}

}  // namespace quorla::ui
