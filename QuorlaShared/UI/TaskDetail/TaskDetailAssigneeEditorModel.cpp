/*
 * Supplies the assignee editor's rows and holds the user's draft selection as a set of UTF-8 user
 * IDs. The first `setSelectedIDs` seeds that draft and `toggle` then edits it, one ID at a time.
 * Whatever feeds the rows or the invite row is announced by the one signal `candidatesChanged`.
 * Confirming and inviting end in signals, so acting on them is left to whoever is connected.
 */
#include "UI/TaskDetail/TaskDetailAssigneeEditorModel.h"

#include <utility>

#include <QVariantMap>

#include "UI/Editors/MacTaskDetailEditorSession.h"
#include "UI/TaskDetail/TaskDetailAssigneeEditorLogic.h"
#include "UI/TaskList/TaskListAvatarValue.h"

namespace quorla::ui {

TaskDetailAssigneeEditorModel::TaskDetailAssigneeEditorModel(QObject* parent) : QObject(parent) {}

void TaskDetailAssigneeEditorModel::setCandidates(
    std::vector<app_logic::TaskDetailAssigneeCandidate> candidates) {
    if (candidates != candidates_) {
        candidates_ = std::move(candidates);
        Q_EMIT candidatesChanged();
    }
}

void TaskDetailAssigneeEditorModel::setAvatars(std::map<std::string, TaskListAvatarData> avatars) {
    if (avatars != avatars_) {
        avatars_ = std::move(avatars);
        Q_EMIT candidatesChanged();
    }
}

void TaskDetailAssigneeEditorModel::setSelectedIDs(Selection selectedIDs) {
    // Later calls update `selectedIDs_` but leave the draft alone, so a refresh cannot undo the
    // user's choices: seeded with {a}, toggled to {a, b}, a call with {c} still leaves {a, b}. A
    // flag is used, not emptiness, because an empty first selection is a valid start too.
    selectedIDs_ = std::move(selectedIDs);
    if (!draftStarted_) {
        draftStarted_ = true;
        macSelectedIDs_ = selectedIDs_;
        Q_EMIT selectionChanged();
    }
}

void TaskDetailAssigneeEditorModel::setCurrentUserID(std::optional<std::string> currentUserID) {
    if (currentUserID != currentUserID_) {
        currentUserID_ = std::move(currentUserID);
        Q_EMIT candidatesChanged();
    }
}

void TaskDetailAssigneeEditorModel::setHasInvite(bool hasInvite) {
    if (hasInvite != hasInvite_) {
        hasInvite_ = hasInvite;
        // The invite row is worked out from this flag, the candidates and the current user, so a
        // change to it needs the same signal.
        Q_EMIT candidatesChanged();
    }
}

QVariantList TaskDetailAssigneeEditorModel::candidateRows() const {
    QVariantList rows;
    rows.reserve(static_cast<qsizetype>(candidates_.size()));
    for (const app_logic::TaskDetailAssigneeCandidate& candidate : candidates_) {
        // Avatars are matched by user ID; a candidate without one still gets a default value under
        // "avatar", so each row has the same keys and `hasAvatar` tells the cases apart.
        const auto avatar = avatars_.find(candidate.id);
        rows.append(QVariantMap{
            {QStringLiteral("userID"), QString::fromStdString(candidate.id)},
            {QStringLiteral("displayName"), QString::fromStdString(candidate.displayName)},
            {QStringLiteral("isCurrentMember"), candidate.isCurrentMember},
            {QStringLiteral("hasAvatar"), avatar != avatars_.end()},
            {QStringLiteral("avatar"),
             QVariant::fromValue(avatar != avatars_.end() ? TaskListAvatarValue(avatar->second)
                                                          : TaskListAvatarValue())},
        });
    }
    return rows;
}

bool TaskDetailAssigneeEditorModel::showsInviteRow() const {
    return TaskDetailAssigneeEditorLogic::showsInviteRow(candidates_, currentUserID_, hasInvite_);
}

QVariant TaskDetailAssigneeEditorModel::selection() const {
    return QVariant::fromValue(macSelectedIDs_);
}

QStringList TaskDetailAssigneeEditorModel::selectedUserIDs() const {
    QStringList userIDs;
    for (const QByteArray& identity : macSelectedIDs_) {
        userIDs.append(QString::fromUtf8(identity));
    }
    return userIDs;
}

void TaskDetailAssigneeEditorModel::toggle(const QString& userID) {
    const QByteArray identity = userID.toUtf8();
    // `erase` reports how many it removed, so 0 means the ID was absent and must be added: from
    // {a, b}, toggling b gives {a}, and toggling it again restores {a, b}.
    if (macSelectedIDs_.erase(identity) == 0) {
        macSelectedIDs_.insert(identity);
    }
    Q_EMIT selectionChanged();
}

bool TaskDetailAssigneeEditorModel::isSelected(const QString& userID) const {
    // Encoded as in `toggle`, since membership is decided by comparing bytes.
    return macSelectedIDs_.contains(userID.toUtf8());
}

void TaskDetailAssigneeEditorModel::confirm(const QVariant& selection) {
    // The exact type is required because `value` would turn an unrelated variant into an empty
    // selection, which would then be confirmed as if the user had cleared everyone.
    if (selection.metaType() == QMetaType::fromType<Selection>()) {
        Q_EMIT confirmSelection(selection.value<Selection>());
    }
}

void TaskDetailAssigneeEditorModel::invite(MacTaskDetailEditorSession* session) {
    // The session is asked to confirm before the signal goes out, so directly connected listeners
    // run after that call; a null session skips the step and the invitation still goes ahead.
    if (session != nullptr) {
        session->confirmAll();
    }
    Q_EMIT inviteMembers();
}

}  // namespace quorla::ui
