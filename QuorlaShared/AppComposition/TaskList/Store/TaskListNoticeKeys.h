// The catalog keys of the notices the task list store raises.
#pragma once

namespace quorla::app_composition::TaskListNoticeKeys {

// Gives the notice keys as constant arrays with static storage, so one can be passed as the `const
// char*` that `raiseNotice` and `reportOutcome` take.
inline constexpr char kCreateFailed[] = "taskList.createFailedMessage";
inline constexpr char kDueFailed[] = "taskList.dueFailedMessage";
inline constexpr char kAssigneeFailed[] = "taskList.assigneeFailedMessage";
inline constexpr char kDueAndAssigneeFailed[] = "taskList.dueAndAssigneeFailedMessage";
inline constexpr char kReorderFailed[] = "taskList.reorderFailedMessage";
// The prefix is part of the key: status, child and delete failures read from `taskDetail.`, unlike
// the keys above.
inline constexpr char kStatusFailed[] = "taskDetail.statusFailedMessage";
inline constexpr char kChildFailed[] = "taskDetail.childFailedMessage";
inline constexpr char kMoveFailed[] = "taskList.moveFailedMessage";
inline constexpr char kDeleteFailed[] = "taskDetail.deleteFailedMessage";

}  // namespace quorla::app_composition::TaskListNoticeKeys
