// The task detail screen's own state behind its view: what it presents (open dialogs and sheets,
// the attachment awaiting removal or shown, the focused input, the comment scrolled to), its rows
// kept across rebuilds, the two scrolls of its form and its lifecycle reports.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include "AppLogic/AccountData/AppLifecyclePhase.h"
#include "L10n/Runtime/AppLocale.h"
#include "Runtime/TaskHandle.h"
#include "UI/Environment/AsyncAnswer.h"
#include "UI/Environment/ScenePhaseValue.h"
#include "UI/TaskDetail/TaskDetailAssigneeEditorModel.h"
#include "UI/TaskDetail/TaskDetailRowsModel.h"
#include "UI/TaskDetail/TaskDetailScreenActions.h"
#include "UI/TaskDetail/TaskDetailScreenLogic.h"
#include "UI/TaskDetail/TaskDetailViewDataValue.h"

namespace quorla::ui {

// The screen makes one and binds its inputs; the state starts false or empty and lasts as long as
// the model, whatever the inputs do. While the form is on display (`shown` with view data) two
// scroll tasks run, each started again (the running one cancelled) when its key changes: the
// focused input or the subtask added last, and the requested comment (once per request, to the
// top; a new request clears the comment scrolled to). A run yields, polishes the form's layouts and
// asks `scrollRequested` for the form's new `contentY`, animated unless `reduceMotion`. Rows and
// inputs register where they are with `registerInput` and `registerComment`; a scroll to an
// identity nothing registered does nothing. The first scene phase calls nothing, every later
// change to the background `onBackground`; leaving the display (hidden or destroyed) calls
// `onDisappear` once per appearance. Main thread only.
//
//     TaskDetailScreenModel { viewData: root.viewData; actions: root.actions; ...; form: form }
class TaskDetailScreenModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(quorla::ui::TaskDetailViewDataValue viewData READ viewData WRITE setViewData NOTIFY
                   viewDataChanged)
    Q_PROPERTY(QString lastAddedSubtaskID READ lastAddedSubtaskID WRITE setLastAddedSubtaskID NOTIFY
                   lastAddedSubtaskIDChanged)
    Q_PROPERTY(QString focusCommentID READ focusCommentID WRITE setFocusCommentID NOTIFY
                   focusCommentIDChanged)
    Q_PROPERTY(quorla::ui::TaskDetailScreenActions actions READ actions WRITE setActions NOTIFY
                   actionsChanged)
    Q_PROPERTY(bool reduceMotion READ reduceMotion WRITE setReduceMotion NOTIFY reduceMotionChanged)
    // The comment times' language and zone.
    Q_PROPERTY(quorla::l10n::AppLocale locale READ locale WRITE setLocale NOTIFY localeChanged)
    Q_PROPERTY(QString deviceTimeZone READ deviceTimeZone WRITE setDeviceTimeZone NOTIFY
                   deviceTimeZoneChanged)
    // The comment composer's submission, `actions.onAddComment`.
    Q_PROPERTY(quorla::ui::AsyncAnswer addComment READ addComment NOTIFY actionsChanged)
    Q_PROPERTY(quorla::app_logic::AppLifecyclePhase scenePhase READ scenePhase WRITE setScenePhase
                   NOTIFY scenePhaseChanged)
    Q_PROPERTY(bool shown READ shown WRITE setShown NOTIFY shownChanged)
    // The form's Flickable.
    Q_PROPERTY(QQuickItem* form READ form WRITE setForm NOTIFY formChanged)
    Q_PROPERTY(quorla::ui::TaskDetailRowsModel* subtasks READ subtasks CONSTANT)
    Q_PROPERTY(quorla::ui::TaskDetailRowsModel* comments READ comments CONSTANT)
    Q_PROPERTY(quorla::ui::TaskDetailRowsModel* attachments READ attachments CONSTANT)
    Q_PROPERTY(QString focusedInputID READ focusedInputID NOTIFY focusedInputIDChanged)
    Q_PROPERTY(bool deletePresented READ deletePresented WRITE setDeletePresented NOTIFY
                   presentationChanged)
    Q_PROPERTY(QString viewerAttachmentID READ viewerAttachmentID WRITE setViewerAttachmentID NOTIFY
                   presentationChanged)
    // While an attachment awaits the confirmation of its removal; its file name, else "".
    Q_PROPERTY(
        bool attachmentDeletePresented READ attachmentDeletePresented NOTIFY presentationChanged)
    Q_PROPERTY(QString deletingAttachmentFileName READ deletingAttachmentFileName NOTIFY
                   presentationChanged)
    Q_PROPERTY(bool recurrenceEditorPresented READ recurrenceEditorPresented WRITE
                   setRecurrenceEditorPresented NOTIFY presentationChanged)
    Q_PROPERTY(bool scheduleEditorPresented READ scheduleEditorPresented WRITE
                   setScheduleEditorPresented NOTIFY presentationChanged)
    Q_PROPERTY(bool assigneeEditorPresented READ assigneeEditorPresented WRITE
                   setAssigneeEditorPresented NOTIFY presentationChanged)
    Q_PROPERTY(bool inviteMembersRequested READ inviteMembersRequested WRITE
                   setInviteMembersRequested NOTIFY presentationChanged)

public:
    explicit TaskDetailScreenModel(QObject* parent = nullptr);
    ~TaskDetailScreenModel() override;

    [[nodiscard]] const TaskDetailViewDataValue& viewData() const { return viewData_; }
    void setViewData(const TaskDetailViewDataValue& viewData);
    [[nodiscard]] QString lastAddedSubtaskID() const;
    void setLastAddedSubtaskID(const QString& subtaskID);
    [[nodiscard]] QString focusCommentID() const;
    void setFocusCommentID(const QString& commentID);
    [[nodiscard]] const TaskDetailScreenActions& actions() const { return actions_; }
    void setActions(const TaskDetailScreenActions& actions);
    [[nodiscard]] bool reduceMotion() const { return reduceMotion_; }
    void setReduceMotion(bool reduceMotion);
    [[nodiscard]] l10n::AppLocale locale() const { return locale_; }
    void setLocale(l10n::AppLocale locale);
    [[nodiscard]] QString deviceTimeZone() const { return deviceTimeZone_; }
    void setDeviceTimeZone(const QString& zone);
    // The clock the comment times are formatted against, read each time the comment rows are
    // made (on every change of the data, the locale or the zone); the wall clock unless set.
    void setNowMilliseconds(std::function<double()> now);
    [[nodiscard]] const AsyncAnswer& addComment() const { return actions_.onAddComment; }
    [[nodiscard]] app_logic::AppLifecyclePhase scenePhase() const;
    void setScenePhase(app_logic::AppLifecyclePhase phase);
    [[nodiscard]] bool shown() const { return shown_; }
    void setShown(bool shown);
    [[nodiscard]] QQuickItem* form() const { return form_; }
    void setForm(QQuickItem* form);

    [[nodiscard]] TaskDetailRowsModel* subtasks() { return &subtasks_; }
    [[nodiscard]] TaskDetailRowsModel* comments() { return &comments_; }
    [[nodiscard]] TaskDetailRowsModel* attachments() { return &attachments_; }

    [[nodiscard]] QString focusedInputID() const;
    [[nodiscard]] bool deletePresented() const { return deletePresented_; }
    void setDeletePresented(bool presented);
    [[nodiscard]] const std::optional<app_logic::TaskDetailAttachment>& deletingAttachment() const {
        return deletingAttachment_;
    }
    void setDeletingAttachment(std::optional<app_logic::TaskDetailAttachment> attachment);
    [[nodiscard]] bool attachmentDeletePresented() const { return deletingAttachment_.has_value(); }
    [[nodiscard]] QString deletingAttachmentFileName() const;
    [[nodiscard]] QString viewerAttachmentID() const;
    void setViewerAttachmentID(const QString& attachmentID);
    [[nodiscard]] bool recurrenceEditorPresented() const { return recurrenceEditorPresented_; }
    void setRecurrenceEditorPresented(bool presented);
    [[nodiscard]] bool scheduleEditorPresented() const { return scheduleEditorPresented_; }
    void setScheduleEditorPresented(bool presented);
    [[nodiscard]] bool assigneeEditorPresented() const { return assigneeEditorPresented_; }
    void setAssigneeEditorPresented(bool presented);
    [[nodiscard]] bool inviteMembersRequested() const { return inviteMembersRequested_; }
    void setInviteMembersRequested(bool requested);
    [[nodiscard]] const std::optional<TaskDetailScreenLogic::Bytes>& lastScrolledCommentIdentity()
        const {
        return lastScrolledCommentIdentity_;
    }
    // Whether a scroll task is kept: only while the form is on display.
    [[nodiscard]] bool hasScrollTasks() const { return focusScroll_ || commentScroll_; }

    // The focus rules: a gain records the input; a loss clears it only while it is still the one
    // recorded.
    Q_INVOKABLE void focusGained(const QString& inputID);
    Q_INVOKABLE void focusLost(const QString& inputID);

    // Where a scroll to the input (its accessibility identifier) or to the comment finds it.
    Q_INVOKABLE void registerInput(const QString& inputID, QQuickItem* item);
    Q_INVOKABLE void registerComment(const QString& commentID, QQuickItem* item);

    // The content section's signals and the missing state's button, to the actions.
    Q_INVOKABLE void titleBlurred() const { actions_.onTitleBlur(); }
    Q_INVOKABLE void noteBlurred() const { actions_.onNoteBlur(); }
    Q_INVOKABLE void statusToggled() const { actions_.onStatusChange(); }
    Q_INVOKABLE void noteURLFailed() const { actions_.onOpenNoteURLFailed(); }
    Q_INVOKABLE void returnToTasks() const { actions_.onReturn(); }
    // The menu's choice of the list the task goes to.
    Q_INVOKABLE void moveToList(const QString& listID) const {
        actions_.onMoveToList(listID.toStdString());
    }

    // The subtask section's intents, to the actions. The composer's blur runs the focus rules
    // first. A one-step move (`delta` -1 or +1) and a drop of plain-text `payloads` on `targetID`
    // follow the screen's move rules and do nothing while `childSaving`; a drop answers whether it
    // was taken.
    Q_INVOKABLE void addSubtask() const { actions_.onAddSubtask(); }
    Q_INVOKABLE void subtaskInputBlurred();
    Q_INVOKABLE void beginSubtaskEditing(const QString& subtaskID) const;
    Q_INVOKABLE void commitSubtaskEditing(const QString& subtaskID) const;
    Q_INVOKABLE void toggleSubtask(const QString& subtaskID) const;
    Q_INVOKABLE void deleteSubtask(const QString& subtaskID) const;
    Q_INVOKABLE void moveSubtask(const QString& subtaskID, int delta, bool childSaving) const;
    Q_INVOKABLE bool dropSubtask(const QStringList& payloads, const QString& targetID,
                                 bool childSaving) const;
    Q_INVOKABLE void pinnedChanged(bool pinned) const { actions_.onPinnedChange(pinned); }

    // The lower sections' intents: Delete on an own comment, to the actions; an attachment row's
    // Delete, which only asks for confirmation (nothing for an attachment the data lacks).
    Q_INVOKABLE void deleteComment(const QString& commentID) const;
    Q_INVOKABLE void requestAttachmentDeletion(const QString& attachmentID);
    // The assignee sheet's editor, owned by `owner`: the view data's people (none without data),
    // `avatars` (user identifier to taskListAvatar), `selectedIDs` starting the draft, the
    // signed-in `currentUserID` ("" for none) and an invite row only when `invites`. Its
    // confirmation goes to `onAssigneeSelectionConfirmed`; its invitation is recorded and closes
    // the sheet.
    Q_INVOKABLE quorla::ui::TaskDetailAssigneeEditorModel* makeAssigneeEditor(
        QObject* owner, const QVariantMap& avatars, const QStringList& selectedIDs,
        const QString& currentUserID, bool invites);
    // What runs once a sheet has closed, however it closed: the schedule and the recurrence sheet
    // report `onScheduleEditorClosed`; the assignee sheet `onAssigneeEditorClosed`, then, once,
    // `inviteMembers` when one was asked for.
    Q_INVOKABLE void scheduleEditorClosed();
    Q_INVOKABLE void assigneeEditorClosed();
    // The deletion alert's confirm: `onDelete`, the alert then gone.
    Q_INVOKABLE void confirmDeletion();
    // The removal alert's confirm starts `delete_` of the pending attachment on
    // `attachmentActions` (a TaskAttachmentActions; none: nothing) in a task nobody keeps, which
    // outlives the screen, and closes the alert at once; its cancel only closes it.
    Q_INVOKABLE void confirmAttachmentDeletion(QObject* attachmentActions);
    Q_INVOKABLE void cancelAttachmentDeletion() { setDeletingAttachment(std::nullopt); }

Q_SIGNALS:
    void viewDataChanged();
    void lastAddedSubtaskIDChanged();
    void focusCommentIDChanged();
    void actionsChanged();
    void reduceMotionChanged();
    void localeChanged();
    void deviceTimeZoneChanged();
    void scenePhaseChanged();
    void shownChanged();
    void formChanged();
    void focusedInputIDChanged();
    void presentationChanged();
    // The form's `contentY` to go to, at once or animated.
    void scrollRequested(double contentY, bool animated);
    // The invitation asked for in the assignee sheet, now that the sheet has gone.
    void inviteMembers();

private:
    [[nodiscard]] bool formShown() const { return shown_ && viewData_.present(); }
    // Starts, restarts or ends the scroll tasks as their keys and the form's display say.
    void followScrollKeys();
    void scrollTo(const TaskDetailScrollTarget& target);
    void polishForm() const;
    void applyCommentRows();

    static QCoro::Task<void> runFocusScroll(QPointer<TaskDetailScreenModel> model);
    static QCoro::Task<void> runCommentScroll(QPointer<TaskDetailScreenModel> model);

    TaskDetailViewDataValue viewData_;
    std::optional<std::string> lastAddedSubtaskID_;
    std::optional<std::string> focusCommentID_;
    TaskDetailScreenActions actions_;
    bool reduceMotion_ = false;
    l10n::AppLocale locale_ = l10n::AppLocale::en;
    QString deviceTimeZone_;
    std::function<double()> nowMilliseconds_;
    ScenePhaseValue scenePhase_;
    bool shown_ = false;
    bool appeared_ = false;
    QPointer<QQuickItem> form_;
    TaskDetailRowsModel subtasks_;
    TaskDetailRowsModel comments_;
    TaskDetailRowsModel attachments_;

    bool deletePresented_ = false;
    std::optional<app_logic::TaskDetailAttachment> deletingAttachment_;
    std::optional<std::string> viewerAttachmentID_;
    bool recurrenceEditorPresented_ = false;
    bool scheduleEditorPresented_ = false;
    bool assigneeEditorPresented_ = false;
    bool inviteMembersRequested_ = false;
    std::optional<TaskDetailScreenLogic::Bytes> lastScrolledCommentIdentity_;
    std::optional<std::string> focusedInputID_;

    std::map<TaskDetailScrollIdentity::Kind,
             std::map<TaskDetailScreenLogic::Bytes, QPointer<QQuickItem>>>
        scrollTargets_;
    std::optional<TaskDetailScreenLogic::Bytes> focusKey_;
    std::optional<std::vector<TaskDetailScreenLogic::Bytes>> commentKey_;
    std::optional<runtime::TaskHandle<void>> focusScroll_;
    std::optional<runtime::TaskHandle<void>> commentScroll_;
};

}  // namespace quorla::ui
