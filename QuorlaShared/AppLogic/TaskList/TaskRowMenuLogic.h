// A task row's context menu as plain values: the items of each stage, the selection a chosen key
// stands for, whether it may be applied, and the assignee list after toggling one member.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "AppLogic/TaskList/TaskRowMenu.h"
#include "AppLogic/TaskList/TranslateFunction.h"

namespace quorla::app_logic::TaskRowMenuLogic {

// The display name when there is one, also for the current user; otherwise
// "taskDetail.assigneeSelfLabel" for the current user and "taskDetail.assigneeUnnamedLabel" for
// anyone else.
[[nodiscard]] std::string assigneeLabel(const std::optional<std::string>& displayName,
                                        bool isCurrentUser, const TranslateFunction& translate);

// The menu of a stage. Root: titled by the task, the three due items only without recurrence
// ("clear-due" only with a due), "move-to-list" only with another list to move to, "delete"
// destructive. Assignees: one "assignee:<id>" per candidate, then "invite-members" when the only
// candidate is the current user. Move to list: one "list:<id>" per other list, its name as label.
[[nodiscard]] TaskRowMenu build(TaskRowMenuStage stage, const TaskRowMenuTask& task,
                                const TaskRowMenuContext& context);

// The selection of an item key, compared exactly; none for a key the stage does not offer. The
// rest of an "assignee:" or "list:" key is the payload, even when empty.
[[nodiscard]] std::optional<TaskRowMenuSelection> resolveSelection(TaskRowMenuStage stage,
                                                                   std::string_view key);

// False for the three due selections on a recurring task; true otherwise.
[[nodiscard]] bool canApply(const TaskRowMenuSelection& selection, const TaskRowMenuTask& task);

// The task's complete new assignee list after toggling `userId` (the first candidate with that
// id): the selected candidates in order, without it when it was selected, with it appended when
// not. None when no candidate has the id.
[[nodiscard]] std::optional<std::vector<domain::UserId>> toggleAssignee(
    const std::vector<TaskRowAssigneeCandidate>& candidates, std::string_view userId);

}  // namespace quorla::app_logic::TaskRowMenuLogic
