/*
 * Hands the catalogues' texts to QML as QString. Each call reads its catalogue in the locale it is
 * given and keeps nothing, so a QML binding that passes the current locale gets new words when
 * that locale changes.
 */
#include "UI/TaskList/TaskListChromeTexts.h"

#include "L10n/Catalogs/AppShell/AppShellCatalog.h"
#include "L10n/Catalogs/WorkspaceSharing/WorkspaceSharingCatalog.h"

namespace quorla::ui {

namespace AppShell = l10n::AppShell;

QString TaskListChromeTexts::workspaceMenuLabel(l10n::AppLocale locale) {
    return QString::fromStdString(AppShell::TaskList::workspaceMenuLabel(locale));
}

// Taken from the sharing catalogue's settings title, not from a menu text: rewording that title
// rewords this menu entry too.
QString TaskListChromeTexts::workspaceSettings(l10n::AppLocale locale) {
    return QString::fromStdString(l10n::WorkspaceSharing::settingsTitle(locale));
}

QString TaskListChromeTexts::newWorkspace(l10n::AppLocale locale) {
    return QString::fromStdString(AppShell::TaskList::Menu::newWorkspace(locale));
}

QString TaskListChromeTexts::search(l10n::AppLocale locale) {
    return QString::fromStdString(AppShell::TaskList::searchLabel(locale));
}

QString TaskListChromeTexts::settings(l10n::AppLocale locale) {
    return QString::fromStdString(AppShell::Destination::Settings::label(locale));
}

QString TaskListChromeTexts::today(l10n::AppLocale locale) {
    return QString::fromStdString(AppShell::TaskList::todayTab(locale));
}

// The Lists destination's own label, as settings uses its destination's, whereas today has a text
// made for the tab.
QString TaskListChromeTexts::lists(l10n::AppLocale locale) {
    return QString::fromStdString(AppShell::Destination::Lists::label(locale));
}

QString TaskListChromeTexts::newAnnouncement(l10n::AppLocale locale) {
    return QString::fromStdString(AppShell::Announcements::newBalloon(locale));
}

}  // namespace quorla::ui
