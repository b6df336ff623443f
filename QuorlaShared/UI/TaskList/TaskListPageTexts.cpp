/*
 * Looks texts up by key in the catalogue of the locale each call passes. No locale is held here,
 * so after a change of language QML has to call again with the new one.
 */
#include "UI/TaskList/TaskListPageTexts.h"

#include <string>

#include "UI/Environment/CatalogTranslate.h"

namespace quorla::ui {

namespace {

QString text(l10n::AppLocale locale, const std::string& key) {
    return QString::fromStdString(catalogTranslateFunction(locale)(key, {}));
}

}  // namespace

TaskListPageTexts::TaskListPageTexts(QObject* parent) : QObject(parent) {}

QString TaskListPageTexts::stateText(l10n::AppLocale locale, const QString& key) {
    // An empty key means no text and never reaches the catalogue.
    return key.isEmpty() ? QString() : text(locale, key.toStdString());
}

QString TaskListPageTexts::retryLabel(l10n::AppLocale locale) {
    return text(locale, "bootstrap.retryLabel");
}

QString TaskListPageTexts::contactLabel(l10n::AppLocale locale) {
    return text(locale, "support.contactLabel");
}

QString TaskListPageTexts::completedHeading(l10n::AppLocale locale) {
    return text(locale, "taskList.completedHeading");
}

QString TaskListPageTexts::reopenAllLabel(l10n::AppLocale locale) {
    return text(locale, "taskList.reopenAllLabel");
}

}  // namespace quorla::ui
