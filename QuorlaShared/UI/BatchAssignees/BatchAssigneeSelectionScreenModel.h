// The batch assignee sheet's state: the working copy of the tasks it edits, the task whose
// per-task editor is open, and the one hand-back of the outcome.
#pragma once

#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QString>
#include <QVariantMap>

#include "AppLogic/BatchAssignee/BatchAssigneeSelection.h"
#include "L10n/Runtime/AppLocale.h"
#include "UI/BatchAssignees/BatchAssigneeSelectionMember.h"
#include "UI/TaskDetail/TaskDetailAssigneeEditorModel.h"
#include "UI/TaskDetail/TaskDetailRowsModel.h"

namespace quorla::ui {

// Made by the host that presents the sheet, one per presentation, and given to
// `BatchAssigneeSelectionScreen { model: ... }`. Every change goes through
// app_logic::BatchAssigneeSelectionLogic; the outcome leaves only through `onClose`, at most once
// (the first of the close control, the invite row, the per-task invitation and the screen's
// disappearance) and always before `onInviteMembers`. `dismissRequested` asks the presenter to
// take the sheet away. Main thread only.
class BatchAssigneeSelectionScreenModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the host that presents the sheet")
    // The strip, one row per member in member order, by user identity; values: userID,
    // displayName, avatar (a taskListAvatar) and selected (on every task).
    Q_PROPERTY(quorla::ui::TaskDetailRowsModel* strip READ strip CONSTANT)
    // One row per task of the working copy, in order, by task identity; values: taskID, title,
    // assignees (the task's own TaskDetailRowsModel of its assigned members in member order, by
    // user identity, values: avatar) and accessibilityValue.
    Q_PROPERTY(quorla::ui::TaskDetailRowsModel* taskRows READ taskRows CONSTANT)
    Q_PROPERTY(bool showsInviteRow READ showsInviteRow NOTIFY argumentsChanged)
    // The task whose per-task sheet is open; "" while none is.
    Q_PROPERTY(QString editingID READ editingIDText NOTIFY editingIDChanged)
    Q_PROPERTY(bool editing READ editing NOTIFY editingIDChanged)

public:
    using OnClose = std::function<void(std::vector<app_logic::BatchAssigneeSelectionResult>)>;

    struct Arguments {
        std::vector<app_logic::BatchAssigneeSelectionTask> tasks{};
        // Everyone who can be assigned, in display order; shown as given.
        std::vector<BatchAssigneeSelectionMember> members{};
        std::optional<domain::UserId> currentUserID{};
        // Empty where inviting is impossible.
        std::function<void()> onInviteMembers{};
        OnClose onClose{};
    };

    explicit BatchAssigneeSelectionScreenModel(QObject* parent = nullptr);

    // The first call seeds the working copy from `tasks`; every call takes the other arguments,
    // so a later `tasks` changes nothing.
    void setArguments(Arguments arguments);

    [[nodiscard]] const std::vector<app_logic::BatchAssigneeSelectionTask>& tasks() const {
        return tasks_;
    }
    [[nodiscard]] const std::optional<std::string>& editingID() const { return editingID_; }
    [[nodiscard]] bool returnedResult() const { return returnedResult_; }
    [[nodiscard]] bool inviteMembersRequested() const { return inviteMembersRequested_; }

    [[nodiscard]] TaskDetailRowsModel* strip() { return &strip_; }
    [[nodiscard]] TaskDetailRowsModel* taskRows() { return &taskRows_; }
    [[nodiscard]] bool showsInviteRow() const;
    [[nodiscard]] QString editingIDText() const;
    [[nodiscard]] bool editing() const { return editingID_.has_value(); }

    // A strip button: the member leaves every task when on all of them, else joins each that
    // lacks them.
    Q_INVOKABLE void toggleAll(const QString& userID);
    // A task row: opens its per-task sheet.
    Q_INVOKABLE void edit(const QString& taskID);
    // The per-task sheet's presentation set to hidden.
    Q_INVOKABLE void clearEditing();
    // The per-task editor of the first task `editingID` names, owned by `owner`; null when there
    // is no such task (the sheet then has no content).
    Q_INVOKABLE quorla::ui::TaskDetailAssigneeEditorModel* makeTaskEditor(QObject* owner);
    // The per-task editor's confirmed `identities` (UTF-8 user identifiers) for `taskID`.
    void confirmSelection(const std::string& taskID, const std::set<std::string>& identities);
    // The per-task sheet has gone: after its invitation, hands back, invites and dismisses.
    Q_INVOKABLE void taskSheetClosed();
    // The close control: hands back, then dismisses.
    Q_INVOKABLE void close();
    // The all-tasks invite row: hands back, invites, then dismisses.
    Q_INVOKABLE void inviteMembers();
    // The screen went, however: hands back unless that happened already.
    Q_INVOKABLE void disappeared();

    // title, all and assigneeTitle in `locale`.
    Q_INVOKABLE QVariantMap texts(quorla::l10n::AppLocale locale) const;

Q_SIGNALS:
    void argumentsChanged();
    void editingIDChanged();
    void dismissRequested();

private:
    void setTasks(std::vector<app_logic::BatchAssigneeSelectionTask> tasks);
    void setEditingID(std::optional<std::string> editingID);
    void returnResult();
    void inviteAndDismiss();
    void publishRows();

    std::vector<app_logic::BatchAssigneeSelectionTask> tasks_;
    bool seeded_ = false;
    std::vector<BatchAssigneeSelectionMember> members_;
    std::optional<domain::UserId> currentUserID_;
    std::function<void()> onInviteMembers_;
    OnClose onClose_;
    std::optional<std::string> editingID_;
    bool returnedResult_ = false;
    bool inviteMembersRequested_ = false;
    TaskDetailRowsModel strip_;
    TaskDetailRowsModel taskRows_;
    // One per task of the working copy, in its order, kept while the screen lives: a toggle then
    // adds or removes single avatars instead of making a row's avatars anew.
    std::vector<TaskDetailRowsModel*> assigneeRows_;
};

}  // namespace quorla::ui
