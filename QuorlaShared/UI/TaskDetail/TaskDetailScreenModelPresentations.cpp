// The presentations of the task detail screen's model: the assignee editor it makes, what runs
// when a sheet has closed and the answers of the deletion and removal alerts.
#include <map>
#include <string>

#include <QPointer>

#include "Runtime/TaskHandle.h"
#include "UI/TaskDetail/TaskAttachmentActions.h"
#include "UI/TaskDetail/TaskDetailScreenModel.h"
#include "UI/TaskList/TaskListAvatarValue.h"

namespace quorla::ui {

// Fills a new editor from the view data and the arguments as they are at this moment; later
// changes to them are not passed on here. Both connections name this model as their context, so Qt
// drops them when either the model or the editor is destroyed and the captured `this` is not used
// after that.
TaskDetailAssigneeEditorModel* TaskDetailScreenModel::makeAssigneeEditor(
    QObject* owner, const QVariantMap& avatars, const QStringList& selectedIDs,
    const QString& currentUserID, bool invites) {
    auto* editor = new TaskDetailAssigneeEditorModel(owner);
    if (const app_logic::TaskDetailViewData* data = viewData_.data()) {
        editor->setCandidates(data->assigneeCandidates);
    }
    std::map<std::string, TaskListAvatarData> avatarData;
    for (auto it = avatars.cbegin(); it != avatars.cend(); ++it) {
        // An entry that holds some other type is skipped, so that user simply has no avatar data.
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
    // QML passes "" for no current user, which becomes nullopt here.
    editor->setCurrentUserID(currentUserID.isEmpty() ? std::nullopt
                                                     : std::optional(currentUserID.toStdString()));
    editor->setHasInvite(invites);
    connect(editor, &TaskDetailAssigneeEditorModel::confirmSelection, this,
            [this](const TaskDetailAssigneeEditorModel::Selection& confirmed) {
                actions_.onAssigneeSelectionConfirmed(confirmed);
            });
    // Inviting only notes the wish and closes the editor; assigneeEditorClosed() emits
    // inviteMembers later. The flag is set before the editor is dismissed because the closing
    // handler reads it.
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

QString TaskDetailScreenModel::deletingAttachmentFileName() const {
    return deletingAttachment_ ? QString::fromStdString(deletingAttachment_->fileName) : QString();
}

// Starts the deletion and forgets the pending attachment straight away, without waiting for the
// result. The pending attachment is also cleared when the argument is null or of another type, in
// which case no deletion is started.
void TaskDetailScreenModel::confirmAttachmentDeletion(QObject* attachmentActions) {
    auto* actions = qobject_cast<TaskAttachmentActions*>(attachmentActions);
    if (deletingAttachment_ && actions != nullptr) {
        runtime::spawn(
            [held = QPointer(actions), id = deletingAttachment_->id]() -> QCoro::Task<void> {
                if (held) {
                    co_await held->delete_(id);
                }
            });
    }
    setDeletingAttachment(std::nullopt);
}

// Runs once the editor has closed, whether or not an invitation was asked for. The flag is reset
// before the signal, so a handler that leads back here does not emit inviteMembers a second time.
void TaskDetailScreenModel::assigneeEditorClosed() {
    actions_.onAssigneeEditorClosed();
    if (inviteMembersRequested_) {
        setInviteMembersRequested(false);
        Q_EMIT inviteMembers();
    }
}

}  // namespace quorla::ui
