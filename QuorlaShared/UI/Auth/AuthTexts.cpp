/*
 * Hands the account screen's catalogue strings to QML as QString, looking each one up for the
 * locale passed in and keeping no state, so a QML binding that passes a locale property is
 * evaluated again when that property changes.
 */
#include "UI/Auth/AuthTexts.h"

#include "L10n/Catalogs/AppShell/AppShellCatalog.h"

namespace quorla::ui {

namespace Auth = l10n::AppShell::Auth;

QString AuthTexts::continueLabel(l10n::AppLocale locale) const {
    return QString::fromStdString(Auth::continueLabel(locale));
}

QString AuthTexts::switchTitle(l10n::AppLocale locale) const {
    return QString::fromStdString(Auth::Switch::title(locale));
}

QString AuthTexts::switchMessage(l10n::AppLocale locale) const {
    return QString::fromStdString(Auth::Switch::message(locale));
}

QString AuthTexts::switchCancelLabel(l10n::AppLocale locale) const {
    return QString::fromStdString(Auth::Switch::cancelLabel(locale));
}

QString AuthTexts::switchConfirmLabel(l10n::AppLocale locale) const {
    return QString::fromStdString(Auth::Switch::confirmLabel(locale));
}

}  // namespace quorla::ui
