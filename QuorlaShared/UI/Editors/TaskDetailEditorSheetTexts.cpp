/*
 * Looks up the sheet's done and cancel labels for the locale passed in. The cancel label is the
 * task list menu's text, so a change to that wording shows here as well.
 */
#include "UI/Editors/TaskDetailEditorSheetTexts.h"

#include "L10n/Catalogs/AppShell/AppShellCatalog.h"

namespace quorla::ui {

TaskDetailEditorSheetTexts::TaskDetailEditorSheetTexts(QObject* parent) : QObject(parent) {}

QString TaskDetailEditorSheetTexts::doneLabel(l10n::AppLocale locale) const {
    return QString::fromStdString(l10n::AppShell::TaskDetail::editorDoneLabel(locale));
}

QString TaskDetailEditorSheetTexts::cancelLabel(l10n::AppLocale locale) const {
    return QString::fromStdString(l10n::AppShell::TaskList::Menu::cancel(locale));
}

}  // namespace quorla::ui
