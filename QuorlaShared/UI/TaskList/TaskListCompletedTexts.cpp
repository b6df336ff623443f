/*
 * Looks up the texts around older completed tasks by catalogue key, through one helper that asks
 * for the locale's translate function on each call. Nothing is cached, so the locale passed in
 * alone decides the language.
 */
#include "UI/TaskList/TaskListCompletedTexts.h"

#include <string>

#include "UI/Environment/CatalogTranslate.h"

namespace quorla::ui {

namespace {

// The key is a plain string looked up at run time, so the compiler does not notice a misspelt one.
// Texts without placeholders leave the arguments empty.
QString text(l10n::AppLocale locale, const char* key,
             const std::map<std::string, std::string>& arguments = {}) {
    return QString::fromStdString(catalogTranslateFunction(locale)(key, arguments));
}

}  // namespace

TaskListCompletedTexts::TaskListCompletedTexts(QObject* parent) : QObject(parent) {}

QString TaskListCompletedTexts::olderCompletedLabel(l10n::AppLocale locale) {
    return text(locale, "taskList.olderCompletedTasksLabel");
}

// The number travels as plain digits under the name "count": 12000 goes in as "12000", without
// grouping.
QString TaskListCompletedTexts::olderCompletedCount(l10n::AppLocale locale, qint64 count) {
    return text(locale, "taskList.olderCompletedTasksCountLabel",
                {{"count", std::to_string(count)}});
}

QString TaskListCompletedTexts::olderCompletedValue(l10n::AppLocale locale, bool expanded) {
    return text(locale, expanded ? "taskList.olderCompletedTasksExpandedAccessibilityValue"
                                 : "taskList.olderCompletedTasksCollapsedAccessibilityValue");
}

QString TaskListCompletedTexts::reopenAllTitle(l10n::AppLocale locale, qint64 count) {
    return text(locale, "taskList.reopenAllDialogTitle", {{"count", std::to_string(count)}});
}

QString TaskListCompletedTexts::reopenAllMessage(l10n::AppLocale locale) {
    return text(locale, "taskList.reopenAllDialogMessage");
}

QString TaskListCompletedTexts::reopenAllConfirm(l10n::AppLocale locale) {
    return text(locale, "taskList.reopenAllConfirmLabel");
}

// Shares the task list menu's cancel key, so a change to that text shows in both places.
QString TaskListCompletedTexts::cancel(l10n::AppLocale locale) {
    return text(locale, "taskList.menu.cancel");
}

}  // namespace quorla::ui
