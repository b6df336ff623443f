/*
 * Answers QML's requests for menu, delete alert and selection bar texts by passing a fixed key to
 * the catalogue's translate function for the given locale. No text or locale is stored, so a
 * binding gets the new language by calling again with the new locale.
 */
#include "UI/TaskList/TaskListMenuTexts.h"

#include <map>
#include <string>

#include "UI/Environment/CatalogTranslate.h"

namespace quorla::ui {

namespace {

// Builds the translate function anew on each call; a key without variables passes an empty map.
QString menuText(l10n::AppLocale locale, const char* key,
                 const std::map<std::string, std::string>& arguments = {}) {
    return QString::fromStdString(catalogTranslateFunction(locale)(key, arguments));
}

}  // namespace

TaskListMenuTexts::TaskListMenuTexts(QObject* parent) : QObject(parent) {}

QString TaskListMenuTexts::menuCancel(l10n::AppLocale locale) {
    return menuText(locale, "taskList.menu.cancel");
}

QString TaskListMenuTexts::deleteTitle(l10n::AppLocale locale) {
    return menuText(locale, "taskDetail.deleteDialogTitle");
}

QString TaskListMenuTexts::deleteMessage(l10n::AppLocale locale) {
    return menuText(locale, "taskDetail.deleteDialogMessage");
}

QString TaskListMenuTexts::deleteCancel(l10n::AppLocale locale) {
    return menuText(locale, "taskDetail.deleteCancelLabel");
}

QString TaskListMenuTexts::deleteConfirm(l10n::AppLocale locale) {
    return menuText(locale, "taskDetail.deleteConfirmLabel");
}

// The count travels as decimal text, 2 as "2", under the name "count", which must match the
// placeholder in the catalogue's entry.
QString TaskListMenuTexts::selectionCount(l10n::AppLocale locale, qint64 count) {
    return menuText(locale, "taskList.selection.count", {{"count", std::to_string(count)}});
}

QString TaskListMenuTexts::selectionAssignees(l10n::AppLocale locale) {
    return menuText(locale, "taskDetail.assigneeTitle");
}

QString TaskListMenuTexts::selectionEnd(l10n::AppLocale locale) {
    return menuText(locale, "taskList.selection.end");
}

}  // namespace quorla::ui
