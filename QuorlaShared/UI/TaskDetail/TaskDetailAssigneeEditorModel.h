// What the task detail's assignee editor shows and drafts: the people who can be assigned, their
// avatars, the draft selection and whether it offers to invite members.
#pragma once

#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <QtQmlIntegration/qqmlintegration.h>
#include <QByteArray>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>

#include "AppLogic/TaskDetail/TaskDetailViewData.h"
#include "UI/TaskList/TaskListAvatarData.h"

namespace quorla::ui {

class MacTaskDetailEditorSession;

// People are told apart by their identity, the UTF-8 bytes of their user identifier. The draft
// (`macSelectedIDs`) starts as the first `selectedIDs` given and afterwards changes only through
// `toggle`, so a later `selectedIDs` changes nothing on screen. Nothing leaves the model but
// through `confirm` (the editor's draft, confirmed by its sheet) and `invite`. Main thread only.
//
//     TaskDetailAssigneeEditor { model: editorModel }
class TaskDetailAssigneeEditorModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the editor's creator")
    // One map per candidate, in the given order: userID, displayName, isCurrentMember, hasAvatar
    // and avatar (a taskListAvatar, the default one without an entry).
    Q_PROPERTY(QVariantList candidates READ candidateRows NOTIFY candidatesChanged)
    Q_PROPERTY(bool showsInviteRow READ showsInviteRow NOTIFY candidatesChanged)
    // The draft, a Selection, as the editor's draft registers it.
    Q_PROPERTY(QVariant selection READ selection NOTIFY selectionChanged)
    // The draft's identities as texts, for the rows' marks.
    Q_PROPERTY(QStringList selectedUserIDs READ selectedUserIDs NOTIFY selectionChanged)

public:
    using Selection = std::set<QByteArray>;

    explicit TaskDetailAssigneeEditorModel(QObject* parent = nullptr);

    [[nodiscard]] const std::vector<app_logic::TaskDetailAssigneeCandidate>& candidates() const {
        return candidates_;
    }
    void setCandidates(std::vector<app_logic::TaskDetailAssigneeCandidate> candidates);
    // By user identifier; people without an entry show no avatar.
    [[nodiscard]] const std::map<std::string, TaskListAvatarData>& avatars() const {
        return avatars_;
    }
    void setAvatars(std::map<std::string, TaskListAvatarData> avatars);
    [[nodiscard]] const Selection& selectedIDs() const { return selectedIDs_; }
    // The first call also starts the draft.
    void setSelectedIDs(Selection selectedIDs);
    [[nodiscard]] const Selection& macSelectedIDs() const { return macSelectedIDs_; }
    [[nodiscard]] const std::optional<std::string>& currentUserID() const { return currentUserID_; }
    void setCurrentUserID(std::optional<std::string> currentUserID);
    // Whether the creator can start an invitation.
    [[nodiscard]] bool hasInvite() const { return hasInvite_; }
    void setHasInvite(bool hasInvite);

    [[nodiscard]] QVariantList candidateRows() const;
    [[nodiscard]] bool showsInviteRow() const;
    [[nodiscard]] QVariant selection() const;
    [[nodiscard]] QStringList selectedUserIDs() const;

    // Takes the person out of the draft when there, else puts them in.
    Q_INVOKABLE void toggle(const QString& userID);
    [[nodiscard]] Q_INVOKABLE bool isSelected(const QString& userID) const;
    // A draft value `selection` gave, confirmed: `confirmSelection` with it; anything else is
    // ignored.
    Q_INVOKABLE void confirm(const QVariant& selection);
    // The invite row: every draft of the session (this one's included) confirmed first when there
    // is a session, then `inviteMembers`.
    Q_INVOKABLE void invite(quorla::ui::MacTaskDetailEditorSession* session);

Q_SIGNALS:
    void candidatesChanged();
    void selectionChanged();
    void confirmSelection(const quorla::ui::TaskDetailAssigneeEditorModel::Selection& selection);
    void inviteMembers();

private:
    std::vector<app_logic::TaskDetailAssigneeCandidate> candidates_;
    std::map<std::string, TaskListAvatarData> avatars_;
    Selection selectedIDs_;
    bool draftStarted_ = false;
    Selection macSelectedIDs_;
    std::optional<std::string> currentUserID_;
    bool hasInvite_ = false;
};

}  // namespace quorla::ui

Q_DECLARE_METATYPE(quorla::ui::TaskDetailAssigneeEditorModel::Selection)
