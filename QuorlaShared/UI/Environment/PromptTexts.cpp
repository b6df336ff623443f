/*
 * Forwards each prompt text to a catalogue entry, in the locale the caller passes. Nothing is
 * cached, so a QML binding that passes its locale gets the new text when that locale changes.
 */
#include "UI/Environment/PromptTexts.h"

#include "L10n/Catalogs/AppShell/AppShellCatalog.h"
#include "L10n/Catalogs/ProductAnalytics/ProductAnalyticsCatalog.h"
#include "L10n/Catalogs/WorkspaceSharing/WorkspaceSharingCatalog.h"

namespace quorla::ui {

QString PromptTexts::accountLinkTitle(l10n::AppLocale locale) const {
    return QString::fromStdString(l10n::AppShell::Settings::Account::linkLabel(locale));
}

// Borrowed from the task list's menu, so rewording that entry rewords this prompt too.
QString PromptTexts::accountLinkCancel(l10n::AppLocale locale) const {
    return QString::fromStdString(l10n::AppShell::TaskList::Menu::cancel(locale));
}

// The confirm label comes from the sharing catalogue, while the title comes from the account
// settings; check both when changing the wording.
QString PromptTexts::accountLinkConfirm(l10n::AppLocale locale) const {
    return QString::fromStdString(l10n::WorkspaceSharing::linkAccountLabel(locale));
}

QString PromptTexts::consentTitle(l10n::AppLocale locale) const {
    return QString::fromStdString(l10n::ProductAnalytics::Consent::title(locale));
}

QString PromptTexts::consentMessage(l10n::AppLocale locale) const {
    return QString::fromStdString(l10n::ProductAnalytics::Consent::message(locale));
}

QString PromptTexts::consentCancel(l10n::AppLocale locale) const {
    return QString::fromStdString(l10n::ProductAnalytics::Consent::cancelLabel(locale));
}

QString PromptTexts::consentConfirm(l10n::AppLocale locale) const {
    return QString::fromStdString(l10n::ProductAnalytics::Consent::confirmLabel(locale));
}

}  // namespace quorla::ui
