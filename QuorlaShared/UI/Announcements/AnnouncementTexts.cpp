/*
 * Hands QML two catalogue texts as QString, looked up anew on each call, so a change of locale
 * needs another call.
 */
#include "UI/Announcements/AnnouncementTexts.h"

#include "L10n/Catalogs/AppShell/AppShellCatalog.h"

namespace quorla::ui {

QString AnnouncementTexts::detailsLabel(l10n::AppLocale locale) {
    return QString::fromStdString(l10n::AppShell::Announcements::detailsLabel(locale));
}

QString AnnouncementTexts::imageLabel(l10n::AppLocale locale) {
    return QString::fromStdString(l10n::AppShell::Announcements::imageLabel(locale));
}

}  // namespace quorla::ui
