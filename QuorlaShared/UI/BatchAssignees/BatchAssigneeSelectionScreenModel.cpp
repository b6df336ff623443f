/*
 * Holds the sheet's working copy and turns each edit into fresh rows for the QML views. Edits run
 * through setTasks, which republishes only on a real difference, whereas setArguments publishes
 * every time because members may have changed. close, inviteMembers, disappeared and, after an
 * invitation, taskSheetClosed all meet in returnResult, whose flag lets the result out once.
 * setArguments has to come before these exits, or the single hand-back is spent without a
 * callback.
 */
#include "UI/BatchAssignees/BatchAssigneeSelectionScreenModel.h"

#include <algorithm>
#include <cstddef>
#include <map>
#include <utility>

#include <QByteArray>

#include "AppLogic/BatchAssignee/BatchAssigneeSelectionLogic.h"
#include "L10n/Catalogs/AppShell/AppShellCatalog.h"
#include "UI/BatchAssignees/BatchAssigneeSelectionScreenLogic.h"
#include "UI/TaskDetail/TaskDetailAssigneeEditorModel.h"
#include "UI/TaskList/TaskListAvatarValue.h"

namespace quorla::ui {
namespace {

using app_logic::BatchAssigneeSelectionTask;
namespace SelectionLogic = app_logic::BatchAssigneeSelectionLogic;
namespace ScreenLogic = BatchAssigneeSelectionScreenLogic;

QString batchScreenText(const std::string& text) {
    return QString::fromStdString(text);
}

QByteArray batchScreenIdentity(const std::string& id) {
    return QByteArray::fromStdString(id);
}

}  // namespace

BatchAssigneeSelectionScreenModel::BatchAssigneeSelectionScreenModel(QObject* parent)
    : QObject(parent) {}

void BatchAssigneeSelectionScreenModel::setArguments(Arguments arguments) {
    // Only the tasks are guarded: a host that refreshes its arguments while the sheet is open must
    // not overwrite toggles already made, yet new members and callbacks take effect at once.
    if (!seeded_) {
        seeded_ = true;
        tasks_ = std::move(arguments.tasks);
    }
    members_ = std::move(arguments.members);
    currentUserID_ = std::move(arguments.currentUserID);
    onInviteMembers_ = std::move(arguments.onInviteMembers);
    onClose_ = std::move(arguments.onClose);
    publishRows();
    Q_EMIT argumentsChanged();
}

bool BatchAssigneeSelectionScreenModel::showsInviteRow() const {
    return ScreenLogic::showsInviteRow(members_, currentUserID_,
                                       static_cast<bool>(onInviteMembers_));
}

QString BatchAssigneeSelectionScreenModel::editingIDText() const {
    return editingID_ ? batchScreenText(*editingID_) : QString();
}

void BatchAssigneeSelectionScreenModel::toggleAll(const QString& userID) {
    setTasks(SelectionLogic::toggleAll(domain::UserId{userID.toStdString()}, tasks_));
}

// The identifier is not checked here: an unknown one still turns `editing` on, and makeTaskEditor
// then returns null.
void BatchAssigneeSelectionScreenModel::edit(const QString& taskID) {
    setEditingID(taskID.toStdString());
}

void BatchAssigneeSelectionScreenModel::clearEditing() {
    setEditingID(std::nullopt);
}

// Fills the editor once from the current state, so later changes to members_ or tasks_ do not
// reach an open editor through this method. The way back is by signal: a confirmation edits the
// working copy, while an invitation only leaves a flag for taskSheetClosed.
TaskDetailAssigneeEditorModel* BatchAssigneeSelectionScreenModel::makeTaskEditor(QObject* owner) {
    if (!editingID_) {
        return nullptr;
    }
    const auto task = std::ranges::find(tasks_, *editingID_, &BatchAssigneeSelectionTask::id);
    if (task == tasks_.end()) {
        return nullptr;
    }
    auto* editor = new TaskDetailAssigneeEditorModel(owner);
    std::vector<app_logic::TaskDetailAssigneeCandidate> candidates;
    std::map<std::string, TaskListAvatarData> avatars;
    for (const BatchAssigneeSelectionMember& member : members_) {
        candidates.push_back(
            {.id = member.id.value, .displayName = member.displayName, .isCurrentMember = true});
        avatars.emplace(member.id.value, member.avatar);
    }
    editor->setCandidates(std::move(candidates));
    editor->setAvatars(std::move(avatars));
    TaskDetailAssigneeEditorModel::Selection selection;
    // Every assignee goes in, even one who has no candidate above. confirmedSelection looks at
    // members only, so such an identifier changes nothing when it comes back.
    for (const domain::UserId& user : task->assigneeUserIds) {
        selection.insert(batchScreenIdentity(user.value));
    }
    editor->setSelectedIDs(std::move(selection));
    editor->setCurrentUserID(currentUserID_ ? std::optional(currentUserID_->value) : std::nullopt);
    editor->setHasInvite(static_cast<bool>(onInviteMembers_));
    // With `this` as the context, the connection ends when either the editor or this model is
    // destroyed. The task's identifier is copied because `task` points into tasks_, which setTasks
    // replaces.
    connect(editor, &TaskDetailAssigneeEditorModel::confirmSelection, this,
            [this, taskID = task->id](const TaskDetailAssigneeEditorModel::Selection& confirmed) {
                std::set<std::string> identities;
                for (const QByteArray& identity : confirmed) {
                    identities.insert(identity.toStdString());
                }
                confirmSelection(taskID, identities);
            });
    connect(editor, &TaskDetailAssigneeEditorModel::inviteMembers, this, [this] {
        // The flag is set before the identifier is cleared, because editingIDChanged may make the
        // view close the sheet, and so reach taskSheetClosed, within that call.
        inviteMembersRequested_ = true;
        setEditingID(std::nullopt);
    });
    return editor;
}

void BatchAssigneeSelectionScreenModel::confirmSelection(const std::string& taskID,
                                                         const std::set<std::string>& identities) {
    setTasks(ScreenLogic::confirmedSelection(tasks_, taskID, members_, identities));
}

void BatchAssigneeSelectionScreenModel::taskSheetClosed() {
    // Covers a sheet that went away without clearEditing; if the identifier is already clear, no
    // signal is emitted.
    setEditingID(std::nullopt);
    if (inviteMembersRequested_) {
        // Lowered before the host's callbacks run, so a second closing notice arriving during them
        // does not invite again.
        inviteMembersRequested_ = false;
        inviteAndDismiss();
    }
}

void BatchAssigneeSelectionScreenModel::close() {
    returnResult();
    Q_EMIT dismissRequested();
}

void BatchAssigneeSelectionScreenModel::inviteMembers() {
    inviteAndDismiss();
}

void BatchAssigneeSelectionScreenModel::disappeared() {
    returnResult();
}

QVariantMap BatchAssigneeSelectionScreenModel::texts(l10n::AppLocale locale) const {
    namespace texts = l10n::AppShell;
    return {
        {QStringLiteral("title"), batchScreenText(texts::BatchAssignees::title(locale))},
        {QStringLiteral("all"), batchScreenText(texts::BatchAssignees::all(locale))},
        {QStringLiteral("assigneeTitle"),
         batchScreenText(texts::TaskDetail::assigneeTitle(locale))},
    };
}

void BatchAssigneeSelectionScreenModel::setTasks(std::vector<BatchAssigneeSelectionTask> tasks) {
    // A confirmation that changes nothing stops here and leaves the row models alone.
    if (tasks != tasks_) {
        tasks_ = std::move(tasks);
        publishRows();
    }
}

void BatchAssigneeSelectionScreenModel::setEditingID(std::optional<std::string> editingID) {
    if (editingID != editingID_) {
        editingID_ = std::move(editingID);
        Q_EMIT editingIDChanged();
    }
}

void BatchAssigneeSelectionScreenModel::returnResult() {
    if (returnedResult_) {
        return;
    }
    // Set before the callback runs, so a close() or disappeared() triggered from inside it returns
    // early instead of handing back twice.
    returnedResult_ = true;
    if (onClose_) {
        // A copy: the host may give new arguments from inside.
        const OnClose onClose = onClose_;
        onClose(SelectionLogic::result(tasks_));
    }
}

// Only the hand-back is limited to one time: a second call would invite and ask for dismissal
// again. Without an invite callback the sheet is still dismissed.
void BatchAssigneeSelectionScreenModel::inviteAndDismiss() {
    returnResult();
    if (onInviteMembers_) {
        // Calling the member directly would destroy the function while it runs if the host called
        // setArguments from inside it.
        const std::function<void()> onInviteMembers = onInviteMembers_;
        onInviteMembers();
    }
    Q_EMIT dismissRequested();
}

// Builds complete row lists from members_ and tasks_ and leaves it to the row models to take them
// over. Three members and two tasks give three strip rows and two task rows, each task row
// pointing to its own nested avatar model. Anything that changes either vector has to be followed
// by this call, or the views keep showing old values.
void BatchAssigneeSelectionScreenModel::publishRows() {
    std::vector<TaskDetailRowsModel::Row> stripRows;
    stripRows.reserve(members_.size());
    for (const BatchAssigneeSelectionMember& member : members_) {
        const QString userID = batchScreenText(member.id.value);
        stripRows.push_back({
            .identity = batchScreenIdentity(member.id.value),
            .id = userID,
            .values = {{QStringLiteral("userID"), userID},
                       {QStringLiteral("displayName"), batchScreenText(member.displayName)},
                       {QStringLiteral("avatar"),
                        QVariant::fromValue(TaskListAvatarValue(member.avatar))},
                       {QStringLiteral("selected"),
                        SelectionLogic::selectedForAll(member.id, tasks_)}},
        });
    }
    strip_.apply(std::move(stripRows));

    // The list only grows, and models are matched to tasks by position. If there are ever fewer
    // tasks, the surplus models stay, so a pointer that a view still holds remains valid as long
    // as this model lives.
    while (assigneeRows_.size() < tasks_.size()) {
        assigneeRows_.push_back(new TaskDetailRowsModel(this));
    }
    std::vector<TaskDetailRowsModel::Row> rows;
    rows.reserve(tasks_.size());
    for (std::size_t index = 0; index < tasks_.size(); ++index) {
        const BatchAssigneeSelectionTask& task = tasks_[index];
        // The same list feeds the avatars and the accessibility text below, so what is drawn and
        // what is read out name the same people in the same order.
        const std::vector<const BatchAssigneeSelectionMember*> assigned =
            ScreenLogic::assignedMembers(task, members_);
        std::vector<TaskDetailRowsModel::Row> assignees;
        assignees.reserve(assigned.size());
        for (const BatchAssigneeSelectionMember* member : assigned) {
            assignees.push_back({
                .identity = batchScreenIdentity(member->id.value),
                .id = batchScreenText(member->id.value),
                .values = {{QStringLiteral("avatar"),
                            QVariant::fromValue(TaskListAvatarValue(member->avatar))}},
            });
        }
        // Filled before taskRows_ is applied, so a new task row finds its avatars already in
        // place.
        assigneeRows_[index]->apply(std::move(assignees));
        const QString taskID = batchScreenText(task.id);
        rows.push_back({
            .identity = batchScreenIdentity(task.id),
            .id = taskID,
            .values = {{QStringLiteral("taskID"), taskID},
                       {QStringLiteral("title"), batchScreenText(task.title)},
                       {QStringLiteral("assignees"),
                        QVariant::fromValue(static_cast<QObject*>(assigneeRows_[index]))},
                       {QStringLiteral("accessibilityValue"),
                        batchScreenText(ScreenLogic::accessibilityValue(assigned))}},
        });
    }
    taskRows_.apply(std::move(rows));
}

}  // namespace quorla::ui
