// The presentations of the task detail screen's model: the assignee editor it makes, what runs
// when a sheet has closed and the deletion's confirmation.
#include <map>
#include <string>

#include "UI/TaskDetail/TaskDetailScreenModel.h"
#include "UI/TaskList/TaskListAvatarValue.h"

namespace quorla::ui {

TaskDetailAssigneeEditorModel* TaskDetailScreenModel::makeAssigneeEditor(
    QObject* owner, const QVariantMap& avatars, const QStringList& selectedIDs,
    const QString& currentUserID, bool invites) {
    auto* editor = new TaskDetailAssigneeEditorModel(owner);
    if (const app_logic::TaskDetailViewData* data = viewData_.data()) {
        editor->setCandidates(data->assigneeCandidates);
    }
    std::map<std::string, TaskListAvatarData> avatarData;
    for (auto it = avatars.cbegin(); it != avatars.cend(); ++it) {
        if (it.value().canConvert<TaskListAvatarValue>()) {
            avatarData.emplace(it.key().toStdString(),
                               it.value().value<TaskListAvatarValue>().data());
        }
    }
    editor->setAvatars(std::move(avatarData));
    TaskDetailAssigneeEditorModel::Selection selection;
    for (const QString& userID : selectedIDs) {
        selection.insert(userID.toUtf8());
    }
    editor->setSelectedIDs(std::move(selection));
    editor->setCurrentUserID(currentUserID.isEmpty() ? std::nullopt
                                                     : std::optional(currentUserID.toStdString()));
    editor->setHasInvite(invites);
    connect(editor, &TaskDetailAssigneeEditorModel::confirmSelection, this,
            [this](const TaskDetailAssigneeEditorModel::Selection& confirmed) {
                actions_.onAssigneeSelectionConfirmed(confirmed);
            });
    connect(editor, &TaskDetailAssigneeEditorModel::inviteMembers, this, [this] {
        setInviteMembersRequested(true);
        setAssigneeEditorPresented(false);
    });
    return editor;
}

void TaskDetailScreenModel::scheduleEditorClosed() {
    actions_.onScheduleEditorClosed();
}

void TaskDetailScreenModel::confirmDeletion() {
    actions_.onDelete();
    setDeletePresented(false);
}

void TaskDetailScreenModel::assigneeEditorClosed() {
    actions_.onAssigneeEditorClosed();
    if (inviteMembersRequested_) {
        setInviteMembersRequested(false);
        Q_EMIT inviteMembers();
    }
}

}  // namespace quorla::ui
