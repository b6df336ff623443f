/*
 * Fetches one catalog text in the locale passed in and converts it for QML, keeping no state.
 */
#include "UI/ShareExtractionScreens/ShareExtractionStatusRules.h"

#include "L10n/Catalogs/AppShell/AppShellCatalog.h"

namespace quorla::ui {

QString ShareExtractionStatusRules::defaultTitle(l10n::AppLocale locale) {
    return QString::fromStdString(l10n::AppShell::AiExtraction::title(locale));
}

}  // namespace quorla::ui
