#include "UI/TaskDetail/TaskDetailScreenActions.h"

#include <utility>

namespace quorla::ui {

TaskDetailScreenActions::TaskDetailScreenActions(
    ScreenCallback<> onTitleBlur, ScreenCallback<> onNoteBlur, ScreenCallback<> onBackground,
    ScreenCallback<> onDisappear, ScreenCallback<> onStatusChange,
    ScreenCallback<bool> onPinnedChange, ScreenCallback<> onDelete, ScreenCallback<> onReturn,
    ScreenCallback<> onAddSubtask, ScreenCallback<> onSubtaskInputBlur,
    ScreenCallback<Id> onToggleSubtask, ScreenCallback<Id> onBeginSubtaskEditing,
    ScreenCallback<Id> onCommitSubtaskEditing, ScreenCallback<Id> onDeleteSubtask,
    ScreenCallback<const std::vector<std::string>&, Id> onMoveSubtask, AsyncAnswer onAddComment,
    ScreenCallback<Id> onDeleteComment, ScreenCallback<Id> onAssigneeToggle,
    ScreenCallback<> onAssigneeEditorClosed, ScreenCallback<> onScheduleEditorClosed,
    ScreenCallback<Id> onMoveToList, ScreenCallback<> onOpenNoteURLFailed)
    : onTitleBlur(std::move(onTitleBlur)),
      onNoteBlur(std::move(onNoteBlur)),
      onBackground(std::move(onBackground)),
      onDisappear(std::move(onDisappear)),
      onStatusChange(std::move(onStatusChange)),
      onPinnedChange(std::move(onPinnedChange)),
      onDelete(std::move(onDelete)),
      onReturn(std::move(onReturn)),
      onAddSubtask(std::move(onAddSubtask)),
      onSubtaskInputBlur(std::move(onSubtaskInputBlur)),
      onBeginSubtaskEditing(std::move(onBeginSubtaskEditing)),
      onCommitSubtaskEditing(std::move(onCommitSubtaskEditing)),
      onToggleSubtask(std::move(onToggleSubtask)),
      onDeleteSubtask(std::move(onDeleteSubtask)),
      onMoveSubtask(std::move(onMoveSubtask)),
      onAddComment(std::move(onAddComment)),
      onDeleteComment(std::move(onDeleteComment)),
      onAssigneeToggle(std::move(onAssigneeToggle)),
      onAssigneeEditorClosed(std::move(onAssigneeEditorClosed)),
      onScheduleEditorClosed(std::move(onScheduleEditorClosed)),
      onMoveToList(std::move(onMoveToList)),
      onOpenNoteURLFailed(std::move(onOpenNoteURLFailed)) {}

}  // namespace quorla::ui
