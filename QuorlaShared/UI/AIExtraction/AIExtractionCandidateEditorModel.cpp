/*
 * Keeps the working copy behind the candidate editor and turns writes from QML into changes of it.
 * A write that alters the copy ends in candidateEdited, which updates the subtask rows before it
 * announces the change, while a write of an equal value stops at a comparison and emits nothing.
 * The due takes a longer path: openScheduleEditor derives form fields from it, the sheet's
 * callbacks replace them through writeFields, and applyScheduleEdits parses them back. save passes
 * a tidied copy to the callback, and both save and close only request dismissal.
 */
#include "UI/AIExtraction/AIExtractionCandidateEditorModel.h"

#include <utility>
#include <variant>
#include <vector>

#include "AppLogic/AIExtraction/AIExtractionLogic.h"
#include "AppLogic/TaskDetail/TaskDueTimeHistoryLogic.h"
#include "AppLogic/TaskDetail/TaskScheduleCalendarLogic.h"
#include "AppLogic/TaskDetail/TaskScheduleFormLogic.h"
#include "Domain/Core/RawValue.h"
#include "Domain/Text/NameText.h"
#include "L10n/Catalogs/AppShell/AppShellCatalog.h"
#include "L10n/Runtime/AppLocale.h"
#include "Runtime/Clock.h"
#include "UI/AIExtraction/AIExtractionCandidateEditorInputs.h"

namespace quorla::ui {

// The subtask rows are a QObject child of this model and are deleted with it. They get their look
// and first contents here, as candidateEdited runs only after an edit.
AIExtractionCandidateEditorModel::AIExtractionCandidateEditorModel(Inputs inputs, QObject* parent)
    : QObject(parent),
      candidate_(std::move(inputs.candidate)),
      timeZone_(std::move(inputs.timeZone)),
      onSave_(std::move(inputs.onSave)),
      clock_(std::move(inputs.clock)),
      subtasks_(new AIExtractionCandidateSubtasks(this)) {
    subtasks_->setLook(locale_, theme_.theme().colors);
    subtasks_->follow(candidate_.subtasks);
}

void AIExtractionCandidateEditorModel::setLocale(l10n::AppLocale locale) {
    if (locale != locale_) {
        locale_ = locale;
        subtasks_->setLook(locale_, theme_.theme().colors);
        Q_EMIT lookChanged();
        // The due summary is worded in the locale but notifies through candidateChanged, so
        // lookChanged alone would leave it in the old language. A theme change has no such
        // dependent.
        Q_EMIT candidateChanged();
    }
}

void AIExtractionCandidateEditorModel::setTheme(const ThemeValue& theme) {
    if (!(theme == theme_)) {
        theme_ = theme;
        subtasks_->setLook(locale_, theme_.theme().colors);
        Q_EMIT lookChanged();
    }
}

QVariantMap AIExtractionCandidateEditorModel::texts() const {
    namespace shell = l10n::AppShell;
    const auto text = [](std::string value) { return QString::fromStdString(value); };
    return {
        {QStringLiteral("title"), text(shell::AiExtraction::editTitle(locale_))},
        {QStringLiteral("due"), text(shell::AiExtraction::due(locale_))},
        {QStringLiteral("clearDue"), text(shell::TaskDetail::clearDueLabel(locale_))},
        {QStringLiteral("subtasks"), text(shell::TaskDetail::subtaskTitle(locale_))},
        {QStringLiteral("subtaskPlaceholder"),
         text(shell::TaskDetail::subtaskPlaceholder(locale_))},
        {QStringLiteral("delete"), text(shell::TaskDetail::childDeleteLabel(locale_))},
        {QStringLiteral("done"), text(shell::TaskDetail::editorDoneLabel(locale_))},
        {QStringLiteral("scheduleTitle"), text(shell::TaskList::Composer::dueLabel(locale_))},
    };
}

uikit_text::TextInputConfigurationValue AIExtractionCandidateEditorModel::titleConfiguration()
    const {
    return uikit_text::TextInputConfigurationValue(
        AIExtractionCandidateEditorInputs::title(locale_, theme_.theme().colors));
}

uikit_text::TextInputConfigurationValue AIExtractionCandidateEditorModel::memoConfiguration()
    const {
    return uikit_text::TextInputConfigurationValue(
        AIExtractionCandidateEditorInputs::memo(locale_, theme_.theme().colors));
}

void AIExtractionCandidateEditorModel::setTitle(const QString& title) {
    std::string text = title.toStdString();
    // The title is stored as typed, surrounding spaces included; doneDisabled trims only for its
    // own check. The comparison also keeps an input that writes back the value it was given from
    // causing another round of signals.
    if (text != candidate_.title) {
        candidate_.title = std::move(text);
        candidateEdited();
    }
}

void AIExtractionCandidateEditorModel::setMemo(const QString& memo) {
    std::string text = memo.toStdString();
    if (text != candidate_.memo) {
        candidate_.memo = std::move(text);
        candidateEdited();
    }
}

// Falls back to the "no due" wording both when formatDue returns nothing and when its result has
// no primary text, so this text does not tell whether a due is set; dueScheduled does.
QString AIExtractionCandidateEditorModel::dueSummary() const {
    const auto display = app_logic::TaskScheduleFormLogic::formatDue(
        candidate_.due, domain::toRawValue(locale_), timeZone_);
    if (display && display->primary) {
        return QString::fromStdString(*display->primary);
    }
    return QString::fromStdString(l10n::AppShell::AiExtraction::noDue(locale_));
}

bool AIExtractionCandidateEditorModel::dueScheduled() const {
    return std::holds_alternative<domain::ScheduledDue>(candidate_.due);
}

void AIExtractionCandidateEditorModel::setSubtaskDraft(const QString& draft) {
    std::string text = draft.toStdString();
    if (text != subtaskDraft_) {
        subtaskDraft_ = std::move(text);
        Q_EMIT subtaskDraftChanged();
    }
}

// With the limit at 100, 99 subtasks still allow one more and 100 block. A candidate that arrives
// with more than the limit is blocked as well.
bool AIExtractionCandidateEditorModel::subtaskDraftBlocked() const {
    return candidate_.subtasks.size() >= app_logic::AIExtractionLogic::kSubtaskLimit;
}

bool AIExtractionCandidateEditorModel::canAppendSubtaskDraft() const {
    // The draft is checked as a list of one, so it meets the same rule that doneDisabled applies
    // to the whole list.
    return !subtaskDraftBlocked() && app_logic::AIExtractionLogic::validSubtasks({subtaskDraft_});
}

bool AIExtractionCandidateEditorModel::doneDisabled() const {
    return domain::trimWhitespaceAndLineBreaks(candidate_.title).empty() ||
           !app_logic::AIExtractionLogic::validSubtasks(candidate_.subtasks);
}

void AIExtractionCandidateEditorModel::openScheduleEditor() {
    const double now = nowMilliseconds();
    const auto made = app_logic::TaskScheduleFormLogic::fields(candidate_.due, {}, timeZone_, now);
    // When no fields can be made, the sheet still counts as presented but schedule stays null, and
    // applyScheduleEdits later leaves the due alone.
    fields_ = made ? std::optional(*made) : std::nullopt;
    schedulePresented_ = true;
    if (schedule_) {
        // Opened again while up: the new fields replace the old ones.
        TaskListComposerScheduleModel* replaced = schedule_;
        // The pointer is cleared and announced before the old model is scheduled for deletion, so
        // bindings let go of it while it still exists.
        schedule_ = nullptr;
        Q_EMIT scheduleChanged();
        replaced->deleteLater();
    }
    // The sheet's model never writes the due itself. Both callbacks end in writeFields, and the
    // due changes only once the sheet is gone. The new model is a child of this one, so the
    // captured pointer outlives it.
    if (fields_) {
        schedule_ = new TaskListComposerScheduleModel(
            *fields_, app_logic::TaskScheduleCalendarLogic::today(*fields_, now, timeZone_),
            app_logic::TaskDueTimeHistoryLogic::displayTimes(
                app_logic::TaskDueTimeHistoryLogic::initialEntries()),
            {.onSelectDay =
                 [this](const app_logic::TaskScheduleDay& day) {
                     if (fields_) {
                         writeFields(app_logic::TaskScheduleCalendarLogic::select(day, *fields_,
                                                                                  timeZone_));
                     }
                 },
             .onSelectSchedule =
                 [this](const app_logic::TaskScheduleFormFields& fields) { writeFields(fields); }},
            {.clock = clock_, .deviceTimeZone = [zone = timeZone_] { return zone; }}, this);
    }
    Q_EMIT scheduleChanged();
}

// Stores the fields and feeds them back to the open sheet, so what it shows follows what will be
// applied. Today is worked out again on each write because midnight may pass while the sheet is
// up.
void AIExtractionCandidateEditorModel::writeFields(
    const app_logic::TaskScheduleFormFields& fields) {
    fields_ = fields;
    if (schedule_) {
        schedule_->follow(
            fields,
            app_logic::TaskScheduleCalendarLogic::today(fields, nowMilliseconds(), timeZone_),
            app_logic::TaskDueTimeHistoryLogic::displayTimes(
                app_logic::TaskDueTimeHistoryLogic::initialEntries()));
    }
}

void AIExtractionCandidateEditorModel::applyScheduleEdits() {
    // Read before the state is cleared below. It keeps a call with no sheet up from emitting
    // scheduleChanged.
    const bool wasPresented = schedulePresented_ || schedule_;
    schedulePresented_ = false;
    // The sheet's content lets go of it first; it goes later, as that content may still be
    // handling the event that closed the sheet.
    TaskListComposerScheduleModel* closed = schedule_;
    schedule_ = nullptr;
    if (wasPresented) {
        Q_EMIT scheduleChanged();
    }
    if (closed != nullptr) {
        closed->deleteLater();
    }
    if (!fields_) {
        return;
    }
    if (const auto parsed = app_logic::TaskScheduleFormLogic::parse(*fields_)) {
        // Opening the sheet and closing it without a change parses to an equal due, which is not
        // reported as an edit.
        if (parsed->due != candidate_.due) {
            candidate_.due = parsed->due;
            candidateEdited();
        }
    }
}

void AIExtractionCandidateEditorModel::clearDue() {
    if (dueScheduled()) {
        candidate_.due = domain::NoDue{};
        candidateEdited();
    }
}

void AIExtractionCandidateEditorModel::writeSubtask(int position, const QString& text) {
    // The sign is tested first, because a negative position cast to std::size_t would become a
    // huge number. The row text is stored as typed and tidied only in save.
    if (position < 0 || static_cast<std::size_t>(position) >= candidate_.subtasks.size()) {
        return;
    }
    std::string written = text.toStdString();
    auto& subtask = candidate_.subtasks[static_cast<std::size_t>(position)];
    if (written != subtask) {
        subtask = std::move(written);
        candidateEdited();
    }
}

void AIExtractionCandidateEditorModel::appendSubtaskDraft() {
    if (!canAppendSubtaskDraft()) {
        return;
    }
    candidate_.subtasks.push_back(app_logic::AIExtractionLogic::subtaskText(subtaskDraft_));
    subtaskDraft_.clear();
    candidateEdited();
    // Needed besides candidateChanged: the draft text and canAppendSubtaskDraft both notify
    // through this signal.
    Q_EMIT subtaskDraftChanged();
}

void AIExtractionCandidateEditorModel::removeSubtask(int position) {
    if (position < 0 || static_cast<std::size_t>(position) >= candidate_.subtasks.size()) {
        return;
    }
    candidate_.subtasks.erase(candidate_.subtasks.begin() + position);
    candidateEdited();
    // The draft's append rule counts the rows.
    Q_EMIT subtaskDraftChanged();
}

void AIExtractionCandidateEditorModel::save() {
    if (doneDisabled()) {
        return;
    }
    // The tidying is done on a copy, so the rows on screen do not change while the sheet is
    // closing.
    app_logic::AIExtractionDraft edited = candidate_;
    for (std::string& subtask : edited.subtasks) {
        subtask = app_logic::AIExtractionLogic::subtaskText(subtask);
    }
    if (onSave_) {
        onSave_(std::move(edited));
    }
    Q_EMIT dismissRequested();
}

void AIExtractionCandidateEditorModel::close() {
    Q_EMIT dismissRequested();
}

void AIExtractionCandidateEditorModel::candidateEdited() {
    // The rows follow first, so handlers of candidateChanged that read them see the new list.
    subtasks_->follow(candidate_.subtasks);
    Q_EMIT candidateChanged();
}

// Dereferences the clock without a check, which is why Inputs requires one.
double AIExtractionCandidateEditorModel::nowMilliseconds() const {
    return clock_->nowMilliseconds();
}

}  // namespace quorla::ui
