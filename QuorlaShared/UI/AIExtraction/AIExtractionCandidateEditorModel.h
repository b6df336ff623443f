// The candidate editor: a private working copy of one extracted candidate, edited in a sheet and
// handed back whole on Done.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantMap>

#include "AppLogic/AIExtraction/AIExtractionDraft.h"
#include "AppLogic/TaskDetail/TaskScheduleFormFields.h"
#include "L10n/Runtime/AppLocale.h"
#include "UI/AIExtraction/AIExtractionCandidateSubtasks.h"
#include "UI/TaskList/TaskListComposerScheduleModel.h"
#include "UI/Theme/ThemeValue.h"
#include "UIKitText/TextInputConfigurationValue.h"

namespace quorla::runtime {
class Clock;
}

namespace quorla::ui {

// Made by the screen per presentation (a fresh working copy each time) and dropped when the sheet
// has gone:
//
//     AIExtractionCandidateEditor { model: screen.candidateEditor; onDismissed: ... }
//
// Only Done (`save`) calls `onSave`, once, with the candidate's subtasks trimmed and its title
// and memo as typed; `close` and every other dismissal call nothing. Both emit
// `dismissRequested`. The due goes through the composer's schedule sheet: `schedule` lives while
// the sheet is up with fields to edit, and every dismissal of the sheet applies what its fields
// parse to. Main thread only.
class AIExtractionCandidateEditorModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the AI extraction screen for one candidate")
    Q_PROPERTY(quorla::l10n::AppLocale locale READ locale WRITE setLocale NOTIFY lookChanged)
    Q_PROPERTY(quorla::ui::ThemeValue theme READ theme WRITE setTheme NOTIFY lookChanged)
    // "title" (also the navigation title), "due", "clearDue", "subtasks", "subtaskPlaceholder",
    // "delete", "done" and the schedule sheet's "scheduleTitle", in `locale`.
    Q_PROPERTY(QVariantMap texts READ texts NOTIFY lookChanged)
    Q_PROPERTY(quorla::uikit_text::TextInputConfigurationValue titleConfiguration READ
                   titleConfiguration NOTIFY lookChanged)
    Q_PROPERTY(quorla::uikit_text::TextInputConfigurationValue memoConfiguration READ
                   memoConfiguration NOTIFY lookChanged)
    Q_PROPERTY(QString title READ title WRITE setTitle NOTIFY candidateChanged)
    Q_PROPERTY(QString memo READ memo WRITE setMemo NOTIFY candidateChanged)
    // The due's primary text in the zone, else "No due date".
    Q_PROPERTY(QString dueSummary READ dueSummary NOTIFY candidateChanged)
    Q_PROPERTY(bool dueScheduled READ dueScheduled NOTIFY candidateChanged)
    // The extraction's own words for the due, shown while present.
    Q_PROPERTY(bool hasDueText READ hasDueText CONSTANT)
    Q_PROPERTY(QString dueText READ dueText CONSTANT)
    Q_PROPERTY(quorla::ui::AIExtractionCandidateSubtasks* subtasks READ subtasks CONSTANT)
    Q_PROPERTY(
        QString subtaskDraft READ subtaskDraft WRITE setSubtaskDraft NOTIFY subtaskDraftChanged)
    // 100 subtasks or more: the add-subtask input takes nothing.
    Q_PROPERTY(bool subtaskDraftBlocked READ subtaskDraftBlocked NOTIFY candidateChanged)
    Q_PROPERTY(bool canAppendSubtaskDraft READ canAppendSubtaskDraft NOTIFY subtaskDraftChanged)
    Q_PROPERTY(bool doneDisabled READ doneDisabled NOTIFY candidateChanged)
    Q_PROPERTY(bool schedulePresented READ schedulePresented NOTIFY scheduleChanged)
    Q_PROPERTY(
        quorla::ui::TaskListComposerScheduleModel* schedule READ schedule NOTIFY scheduleChanged)

public:
    struct Inputs {
        app_logic::AIExtractionDraft candidate;
        // IANA identifier: display, form fields, today and the calendar's picks.
        std::string timeZone;
        std::function<void(app_logic::AIExtractionDraft)> onSave;
        // The wall clock the schedule sheet opens at; required.
        std::shared_ptr<runtime::Clock> clock;
    };

    explicit AIExtractionCandidateEditorModel(Inputs inputs, QObject* parent = nullptr);

    [[nodiscard]] const app_logic::AIExtractionDraft& candidate() const { return candidate_; }
    [[nodiscard]] const std::optional<app_logic::TaskScheduleFormFields>& fields() const {
        return fields_;
    }

    [[nodiscard]] l10n::AppLocale locale() const { return locale_; }
    void setLocale(l10n::AppLocale locale);
    [[nodiscard]] const ThemeValue& theme() const { return theme_; }
    void setTheme(const ThemeValue& theme);
    [[nodiscard]] QVariantMap texts() const;
    [[nodiscard]] uikit_text::TextInputConfigurationValue titleConfiguration() const;
    [[nodiscard]] uikit_text::TextInputConfigurationValue memoConfiguration() const;

    [[nodiscard]] QString title() const { return QString::fromStdString(candidate_.title); }
    void setTitle(const QString& title);
    [[nodiscard]] QString memo() const { return QString::fromStdString(candidate_.memo); }
    void setMemo(const QString& memo);
    [[nodiscard]] QString dueSummary() const;
    [[nodiscard]] bool dueScheduled() const;
    [[nodiscard]] bool hasDueText() const { return candidate_.dueText.has_value(); }
    [[nodiscard]] QString dueText() const {
        return QString::fromStdString(candidate_.dueText.value_or(std::string()));
    }
    [[nodiscard]] AIExtractionCandidateSubtasks* subtasks() const { return subtasks_; }
    [[nodiscard]] QString subtaskDraft() const { return QString::fromStdString(subtaskDraft_); }
    void setSubtaskDraft(const QString& draft);
    [[nodiscard]] bool subtaskDraftBlocked() const;
    [[nodiscard]] bool canAppendSubtaskDraft() const;
    [[nodiscard]] bool doneDisabled() const;
    [[nodiscard]] bool schedulePresented() const { return schedulePresented_; }
    [[nodiscard]] TaskListComposerScheduleModel* schedule() const { return schedule_; }

    // The due row: the fields for the due (none when they cannot be made), then the sheet.
    Q_INVOKABLE void openScheduleEditor();
    // However the schedule sheet went: the due becomes what the fields parse to; a form that
    // does not parse keeps the old due. The fields stay until the next opening.
    Q_INVOKABLE void applyScheduleEdits();
    Q_INVOKABLE void clearDue();
    // The text of the subtask row at `position`; a position outside the list changes nothing.
    Q_INVOKABLE void writeSubtask(int position, const QString& text);
    // Appends the draft trimmed and empties it, unless `canAppendSubtaskDraft` is false.
    Q_INVOKABLE void appendSubtaskDraft();
    // A position outside the list changes nothing.
    Q_INVOKABLE void removeSubtask(int position);
    // Done: nothing while `doneDisabled`.
    Q_INVOKABLE void save();
    Q_INVOKABLE void close();

Q_SIGNALS:
    void lookChanged();
    void candidateChanged();
    void subtaskDraftChanged();
    void scheduleChanged();
    void dismissRequested();

private:
    // Tells the rows and QML that the working copy changed.
    void candidateEdited();
    [[nodiscard]] double nowMilliseconds() const;
    // The schedule sheet's write of its committed fields.
    void writeFields(const app_logic::TaskScheduleFormFields& fields);

    app_logic::AIExtractionDraft candidate_;
    std::string timeZone_;
    std::function<void(app_logic::AIExtractionDraft)> onSave_;
    std::shared_ptr<runtime::Clock> clock_;
    l10n::AppLocale locale_ = l10n::AppLocale::en;
    ThemeValue theme_;
    std::string subtaskDraft_;
    std::optional<app_logic::TaskScheduleFormFields> fields_;
    bool schedulePresented_ = false;
    QPointer<TaskListComposerScheduleModel> schedule_;
    AIExtractionCandidateSubtasks* subtasks_;
};

}  // namespace quorla::ui
