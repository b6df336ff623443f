// Everything the task detail screen does to its task, as callbacks its host fills.
#pragma once

#include <set>
#include <string>
#include <vector>

#include <QtQml/qqmlregistration.h>
#include <QByteArray>
#include <QObject>

#include "UI/Environment/AsyncAnswer.h"
#include "UI/TaskDetail/ScreenCallback.h"

namespace quorla::ui {

// Main thread only. Every field may be assigned; an empty one does nothing (`onAddComment` then
// answers no at once). `onAssigneeToggle` is never called by the screen; it is carried for the
// host.
struct TaskDetailScreenActions {
    Q_GADGET
    QML_VALUE_TYPE(taskDetailScreenActions)

public:
    using Id = const std::string&;

    ScreenCallback<> onTitleBlur;
    ScreenCallback<> onNoteBlur;
    ScreenCallback<> onBackground;
    ScreenCallback<> onDisappear;
    ScreenCallback<> onStatusChange;
    ScreenCallback<bool> onPinnedChange;
    ScreenCallback<> onDelete;
    ScreenCallback<> onReturn;
    ScreenCallback<> onAddSubtask;
    ScreenCallback<> onSubtaskInputBlur;
    ScreenCallback<Id> onBeginSubtaskEditing;
    ScreenCallback<Id> onCommitSubtaskEditing;
    ScreenCallback<Id> onToggleSubtask;
    ScreenCallback<Id> onDeleteSubtask;
    // The new order of every subtask ID, then the moved one.
    ScreenCallback<const std::vector<std::string>&, Id> onMoveSubtask;
    // True when the comment was accepted.
    AsyncAnswer onAddComment;
    ScreenCallback<Id> onDeleteComment;
    ScreenCallback<Id> onAssigneeToggle;
    // Each element the UTF-8 bytes of one user ID; not set by the constructor.
    ScreenCallback<const std::set<QByteArray>&> onAssigneeSelectionConfirmed;
    ScreenCallback<> onAssigneeEditorClosed;
    ScreenCallback<> onScheduleEditorClosed;
    // The identifier of the list the task goes to.
    ScreenCallback<Id> onMoveToList;
    ScreenCallback<> onOpenNoteURLFailed;

    // Every callback a no-op.
    TaskDetailScreenActions() = default;
    // The host's order, which differs from the fields' in the subtask callbacks.
    TaskDetailScreenActions(
        ScreenCallback<> onTitleBlur, ScreenCallback<> onNoteBlur, ScreenCallback<> onBackground,
        ScreenCallback<> onDisappear, ScreenCallback<> onStatusChange,
        ScreenCallback<bool> onPinnedChange, ScreenCallback<> onDelete, ScreenCallback<> onReturn,
        ScreenCallback<> onAddSubtask, ScreenCallback<> onSubtaskInputBlur,
        ScreenCallback<Id> onToggleSubtask, ScreenCallback<Id> onBeginSubtaskEditing,
        ScreenCallback<Id> onCommitSubtaskEditing, ScreenCallback<Id> onDeleteSubtask,
        ScreenCallback<const std::vector<std::string>&, Id> onMoveSubtask, AsyncAnswer onAddComment,
        ScreenCallback<Id> onDeleteComment, ScreenCallback<Id> onAssigneeToggle,
        ScreenCallback<> onAssigneeEditorClosed, ScreenCallback<> onScheduleEditorClosed,
        ScreenCallback<Id> onMoveToList, ScreenCallback<> onOpenNoteURLFailed);
};

}  // namespace quorla::ui
