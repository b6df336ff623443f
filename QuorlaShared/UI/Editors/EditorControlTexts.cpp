/*
 * Turns a control's label or title into the accessibility name of one of its parts: the QString
 * goes to the catalog as UTF-8 and the wording for the given locale comes back as a QString.
 * Nothing is kept between calls, so QML passes the locale each time and has to ask again when it
 * changes.
 */
#include "UI/Editors/EditorControlTexts.h"

#include "L10n/Catalogs/AppShell/AppShellCatalog.h"

namespace quorla::ui {

namespace texts = l10n::AppShell::TaskDetail;

QString EditorControlTexts::hourName(l10n::AppLocale locale, const QString& label) const {
    return QString::fromStdString(texts::timeHourAccessibilityLabel(locale, label.toStdString()));
}

QString EditorControlTexts::minuteName(l10n::AppLocale locale, const QString& label) const {
    return QString::fromStdString(texts::timeMinuteAccessibilityLabel(locale, label.toStdString()));
}

QString EditorControlTexts::decreaseName(l10n::AppLocale locale, const QString& title) const {
    return QString::fromStdString(
        texts::stepperDecreaseAccessibilityLabel(locale, title.toStdString()));
}

QString EditorControlTexts::increaseName(l10n::AppLocale locale, const QString& title) const {
    return QString::fromStdString(
        texts::stepperIncreaseAccessibilityLabel(locale, title.toStdString()));
}

}  // namespace quorla::ui
