// The results side of the AI extraction screen: the drafts' rows, the add bar, the destination
// and the add-without-confirmation choice, and the editor, due and assignee sheets.
#pragma once

#include <cstdint>

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantList>
#include <QVariantMap>

#include "AppLogic/AIExtraction/AIExtractionDraft.h"
#include "AppLogic/TaskDetail/TaskScheduleFormFields.h"

namespace quorla::ui {

class AIExtractionCandidateEditorModel;
class AIExtractionCandidateRows;
class AIExtractionScreenModel;
class BatchAssigneeSelectionScreenModel;
class TaskListComposerScheduleModel;

// Made by the screen model, its parent, whose results state (editing, due and assignee sheets)
// it keeps. Every sheet finds its draft by id, never by position: adding removes drafts while
// a sheet may be up. Main thread only.
class AIExtractionScreenResults : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The AI extraction screen's model makes its results.")
    Q_MOC_INCLUDE("UI/AIExtraction/AIExtractionCandidateEditorModel.h")
    Q_MOC_INCLUDE("UI/AIExtraction/AIExtractionCandidateRows.h")
    Q_MOC_INCLUDE("UI/BatchAssignees/BatchAssigneeSelectionScreenModel.h")
    Q_MOC_INCLUDE("UI/TaskList/TaskListComposerScheduleModel.h")
    Q_PROPERTY(quorla::ui::AIExtractionCandidateRows* candidates READ candidates CONSTANT)
    // "destination", "assigneeTitle", "addWithoutConfirmation", "modePhoto" and "dueTitle".
    Q_PROPERTY(QVariantMap texts READ texts NOTIFY textsChanged)
    Q_PROPERTY(QString foundText READ foundText NOTIFY stateChanged)
    Q_PROPERTY(QString addText READ addText NOTIFY stateChanged)
    Q_PROPERTY(bool canAdd READ canAdd NOTIFY stateChanged)
    Q_PROPERTY(bool adding READ adding NOTIFY stateChanged)
    Q_PROPERTY(bool assigneesEnabled READ assigneesEnabled NOTIFY stateChanged)
    // Some selected draft has assignees.
    Q_PROPERTY(bool assigneesChosen READ assigneesChosen NOTIFY stateChanged)
    // The chosen list's name, "" when the destination is not among the lists.
    Q_PROPERTY(QString destinationTitle READ destinationTitle NOTIFY stateChanged)
    // One {id, name, selected} per list, in the lists' order.
    Q_PROPERTY(QVariantList destinations READ destinations NOTIFY stateChanged)
    Q_PROPERTY(bool addsWithoutConfirmation READ addsWithoutConfirmation WRITE
                   setAddsWithoutConfirmation NOTIFY addsWithoutConfirmationChanged)
    Q_PROPERTY(
        quorla::ui::AIExtractionCandidateEditorModel* editor READ editor NOTIFY editorChanged)
    Q_PROPERTY(bool duePresented READ duePresented NOTIFY dueChanged)
    // Null while the due cannot be turned into fields: the sheet then shows no editor.
    Q_PROPERTY(
        quorla::ui::TaskListComposerScheduleModel* dueSchedule READ dueSchedule NOTIFY dueChanged)
    Q_PROPERTY(quorla::ui::BatchAssigneeSelectionScreenModel* assigneeSheet READ assigneeSheet
                   NOTIFY assigneeSheetChanged)
    // The open assignee sheet's own id, new at every opening; "" while none is open.
    Q_PROPERTY(QString assigneeSelectionID READ assigneeSelectionID NOTIFY assigneeSheetChanged)

public:
    explicit AIExtractionScreenResults(AIExtractionScreenModel& screen);
    ~AIExtractionScreenResults() override;

    [[nodiscard]] AIExtractionCandidateRows* candidates() const { return rows_; }
    [[nodiscard]] QVariantMap texts() const;
    [[nodiscard]] QString foundText() const;
    [[nodiscard]] QString addText() const;
    [[nodiscard]] bool canAdd() const;
    [[nodiscard]] bool adding() const;
    [[nodiscard]] bool assigneesEnabled() const;
    [[nodiscard]] bool assigneesChosen() const;
    [[nodiscard]] QString destinationTitle() const;
    [[nodiscard]] QVariantList destinations() const;
    [[nodiscard]] bool addsWithoutConfirmation() const;
    void setAddsWithoutConfirmation(bool adds);
    [[nodiscard]] AIExtractionCandidateEditorModel* editor() const { return editor_; }
    [[nodiscard]] bool duePresented() const;
    [[nodiscard]] TaskListComposerScheduleModel* dueSchedule() const { return dueSchedule_; }
    [[nodiscard]] BatchAssigneeSelectionScreenModel* assigneeSheet() const {
        return assigneeSheet_;
    }
    [[nodiscard]] QString assigneeSelectionID() const;

    // A row's toggle; an id no draft has changes nothing.
    Q_INVOKABLE void setSelected(double id, bool selected);
    // A row's title: the editor over that draft.
    Q_INVOKABLE void edit(double id);
    // The editor sheet has gone.
    Q_INVOKABLE void editorDismissed();
    // The editor's Done: replaces the draft of the same id whole; none, nothing.
    void saveEditedCandidate(app_logic::AIExtractionDraft draft);
    // A row's due chip: the due's fields (none when they cannot be made), then the sheet.
    Q_INVOKABLE void openDueSheet(double id);
    // However the due sheet went: fields that parse give the draft its due; then the sheet's
    // state is cleared.
    Q_INVOKABLE void closeDueSheet();
    Q_INVOKABLE void chooseDestination(const QString& listID);
    // The assignee chip: a new presentation over the selected drafts.
    Q_INVOKABLE void openAssignees();
    // The assignee sheet has gone: its outcome, then the invitation it asked for.
    Q_INVOKABLE void assigneeSheetClosed();
    // Starts adding the selected drafts; the work is not kept and outlives the screen.
    Q_INVOKABLE void add();

Q_SIGNALS:
    void textsChanged();
    void stateChanged();
    void addsWithoutConfirmationChanged();
    void editorChanged();
    void dueChanged();
    void assigneeSheetChanged();

private:
    void refresh();
    [[nodiscard]] double now() const;
    void writeDueFields(const app_logic::TaskScheduleFormFields& fields);

    AIExtractionScreenModel& screen_;
    AIExtractionCandidateRows* rows_;
    QPointer<AIExtractionCandidateEditorModel> editor_;
    QPointer<TaskListComposerScheduleModel> dueSchedule_;
    QPointer<BatchAssigneeSelectionScreenModel> assigneeSheet_;
};

}  // namespace quorla::ui
