// The subtask section's intents of the task detail screen's model.
#include <algorithm>
#include <cstdint>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "UI/Identifiers/AppShellIdentifiers.h"
#include "UI/TaskDetail/TaskDetailScreenModel.h"

namespace quorla::ui {

void TaskDetailScreenModel::subtaskInputBlurred() {
    const std::string_view composer = AppShellIdentifiers::taskDetailSubtask;
    // A string_view need not end in a null character, so the length is passed along with the
    // pointer.
    focusLost(QString::fromUtf8(composer.data(), static_cast<qsizetype>(composer.size())));
    actions_.onSubtaskInputBlur();
}

// The id is forwarded without a lookup in the view data, as in the next three methods;
// moveSubtask() and dropSubtask() below do need the data.
void TaskDetailScreenModel::beginSubtaskEditing(const QString& subtaskID) const {
    actions_.onBeginSubtaskEditing(subtaskID.toStdString());
}

void TaskDetailScreenModel::commitSubtaskEditing(const QString& subtaskID) const {
    actions_.onCommitSubtaskEditing(subtaskID.toStdString());
}

void TaskDetailScreenModel::toggleSubtask(const QString& subtaskID) const {
    actions_.onToggleSubtask(subtaskID.toStdString());
}

void TaskDetailScreenModel::deleteSubtask(const QString& subtaskID) const {
    actions_.onDeleteSubtask(subtaskID.toStdString());
}

// Moves a subtask within the group that shares its completed state, as open and completed ones are
// counted apart. With A open, B completed and C open, moving C skips B and gives index 1 and size
// 2, so a delta of -1 aims at A's place. No view data, an unknown id or no destination ends the
// move without an action.
void TaskDetailScreenModel::moveSubtask(const QString& subtaskID, int delta,
                                        bool childSaving) const {
    const app_logic::TaskDetailViewData* data = viewData_.data();
    if (data == nullptr) {
        return;
    }
    const std::string id = subtaskID.toStdString();
    const auto found = std::ranges::find(data->subtasks, id, &app_logic::TaskDetailSubtask::id);
    if (found == data->subtasks.end()) {
        return;
    }
    std::int64_t index = 0;
    std::int64_t size = 0;
    for (const app_logic::TaskDetailSubtask& subtask : data->subtasks) {
        if (subtask.completed == found->completed) {
            // Before the increment, size is the number of group members already passed, which is
            // the position of the current one. Comparing addresses picks exactly the entry that
            // was found, even if another had the same id.
            index = &subtask == &*found ? size : index;
            ++size;
        }
    }
    const auto destination =
        TaskDetailScreenLogic::oneStepDestination(index, size, delta, childSaving);
    if (!destination) {
        return;
    }
    // The index and destination count within the group, so the completed state goes along with the
    // full list to tell which group they refer to. The action runs only when a reorder comes back.
    if (const auto reorder = TaskDetailScreenLogic::reorderSubtasks(
            data->subtasks, found->completed, {index}, *destination, childSaving)) {
        actions_.onMoveSubtask(reorder->orderedIDs, reorder->movedID);
    }
}

// Passes the dropped texts and the target to the screen logic, which decides both whether the drop
// is accepted and whether it reorders anything. The two answers are used separately: the reorder
// triggers the action, while the returned bool is accepted alone. Without view data the drop is
// refused.
bool TaskDetailScreenModel::dropSubtask(const QStringList& payloads, const QString& targetID,
                                        bool childSaving) const {
    const app_logic::TaskDetailViewData* data = viewData_.data();
    if (data == nullptr) {
        return false;
    }
    std::vector<std::string> texts;
    std::ranges::transform(payloads, std::back_inserter(texts),
                           [](const QString& payload) { return payload.toStdString(); });
    const SubtaskDrop drop = TaskDetailScreenLogic::dropSubtask(
        data->subtasks, texts, targetID.toStdString(), childSaving);
    if (drop.reorder) {
        actions_.onMoveSubtask(drop.reorder->orderedIDs, drop.reorder->movedID);
    }
    return drop.accepted;
}

}  // namespace quorla::ui
