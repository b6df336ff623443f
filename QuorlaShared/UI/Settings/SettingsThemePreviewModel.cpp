/*
 * Supplies the theme preview with made-up list names, two task rows and a composer whose texts
 * follow the locale. The rows and names are built anew at each read, while the composer is a
 * lasting member: it is filled in the constructor and must be given fresh inputs whenever the
 * locale changes. Its callbacks are empty, so using the preview changes no task.
 */
#include "UI/Settings/SettingsThemePreviewModel.h"

#include <optional>
#include <string>

#include "AppLogic/TaskDetail/TaskDueTimeHistoryLogic.h"
#include "FirestoreContract/UserConfig/TaskRowDisplayConfig.h"
#include "L10n/Catalogs/AppShell/AppShellCatalog.h"

namespace quorla::ui {
namespace {

namespace preview_texts = l10n::AppShell::Settings::ThemePreview;

// Title and completion are all that differ between the sample rows; the optional details stay
// empty. The default configuration is used, so the user's own row settings do not affect the
// preview.
TaskListRowValue themePreviewRow(const char* id, std::string title, bool completed) {
    return TaskListRowValue(
        TaskListRowViewData::make(id, std::move(title), completed, false, std::nullopt,
                                  std::nullopt, std::nullopt, std::nullopt, {}, false, false, 0, 0),
        firestore::TaskRowDisplayConfig::defaultValue());
}

}  // namespace

// composerInputs() reads locale_ while composer_ is being initialised, so locale_ has to be
// declared before composer_ in the class.
SettingsThemePreviewModel::SettingsThemePreviewModel(QObject* parent)
    : QObject(parent), composer_(composerInputs()) {}

void SettingsThemePreviewModel::setLocale(l10n::AppLocale locale) {
    if (locale == locale_) {
        return;
    }
    locale_ = locale;
    // The composer holds texts already resolved for the old locale, so it is refilled, and before
    // the signal, so that listeners find it in the new language.
    composer_.setInputs(composerInputs());
    Q_EMIT localeChanged();
}

QString SettingsThemePreviewModel::workList() const {
    return QString::fromStdString(preview_texts::workList(locale_));
}

QString SettingsThemePreviewModel::personalList() const {
    return QString::fromStdString(preview_texts::personalList(locale_));
}

TaskListRowValue SettingsThemePreviewModel::openRow() const {
    return themePreviewRow("theme-preview-open", preview_texts::openTask(locale_), false);
}

TaskListRowValue SettingsThemePreviewModel::completedRow() const {
    return themePreviewRow("theme-preview-completed", preview_texts::completedTask(locale_), true);
}

// Joins the preview into one phrase in the order label, work list, open task and its status,
// completed task and its status, input text. Each status follows its task, so a listener can tell
// which one is done. The personal list is not part of it.
QString SettingsThemePreviewModel::accessibleName() const {
    namespace status = l10n::AppShell::Task::Status;
    const std::string name = l10n::AppShell::Settings::TaskRowDisplay::previewLabel(locale_) +
                             ", " + preview_texts::workList(locale_) + ", " +
                             preview_texts::openTask(locale_) + ", " + status::open(locale_) +
                             ", " + preview_texts::completedTask(locale_) + ", " +
                             status::completed(locale_) + ", " + preview_texts::inputTask(locale_);
    return QString::fromStdString(name);
}

// The composer keeps the sample text whatever is typed: its writes go nowhere.
TaskListComposerInputs SettingsThemePreviewModel::composerInputs() const {
    TaskListComposerInputs inputs;
    inputs.text = preview_texts::inputTask(locale_);
    inputs.writeText = [](const std::string&) {};
    inputs.preservesFocusWhileUnavailable = true;
    // The times offered come from the initial entries, not from any the user has chosen before.
    inputs.metadata.timeHistory = app_logic::TaskDueTimeHistoryLogic::displayTimes(
        app_logic::TaskDueTimeHistoryLogic::initialEntries());
    // The handlers are given empty bodies instead of being left unset, so a choice made in the
    // preview has something to call and is simply discarded.
    inputs.metadata.onSelectList = [](const std::string&) {};
    inputs.metadata.onSelectDue = [](app_logic::ComposerQuickDueDay) {};
    inputs.metadata.onSelectDay = [](const app_logic::TaskScheduleDay&) {};
    inputs.metadata.onSelectSchedule = [](const app_logic::TaskScheduleFormFields&) {};
    inputs.metadata.onClearDue = [] {};
    inputs.metadata.onToggleAssignee = [](const std::string&) {};
    inputs.metadata.onClearAssignees = [] {};
    inputs.inputIdentifier = "theme-preview-input";
    inputs.actionIdentifier = "theme-preview-submit";
    inputs.onSubmit = [] {};
    // Marks AI extraction as available to the composer, though its handler, like the submit one,
    // does nothing.
    inputs.aiExtractionAvailable = true;
    inputs.onAIExtraction = [] {};
    return inputs;
}

}  // namespace quorla::ui
