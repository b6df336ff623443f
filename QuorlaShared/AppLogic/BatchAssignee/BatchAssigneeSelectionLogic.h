// The rules of the batch-assignee sheet: when a member counts as assigned to every task and how a
// toggle changes the assignees. Identifiers compare exactly.
#pragma once

#include <string_view>
#include <vector>

#include "AppLogic/BatchAssignee/BatchAssigneeSelection.h"

namespace quorla::app_logic::BatchAssigneeSelectionLogic {

// Whether every task holds the user; false for no tasks.
[[nodiscard]] bool selectedForAll(const domain::UserId& user,
                                  const std::vector<BatchAssigneeSelectionTask>& tasks);

// Decided once on the input: when every task holds the user, every occurrence is removed
// everywhere; otherwise the user is appended to each task that lacks it.
[[nodiscard]] std::vector<BatchAssigneeSelectionTask> toggleAll(
    const domain::UserId& user, std::vector<BatchAssigneeSelectionTask> tasks);

// On every task with `taskID`: removes each occurrence of the user, or appends it when absent.
[[nodiscard]] std::vector<BatchAssigneeSelectionTask> toggle(
    const domain::UserId& user, std::string_view taskID,
    std::vector<BatchAssigneeSelectionTask> tasks);

// Each task's id and assignees, in order.
[[nodiscard]] std::vector<BatchAssigneeSelectionResult> result(
    const std::vector<BatchAssigneeSelectionTask>& tasks);

}  // namespace quorla::app_logic::BatchAssigneeSelectionLogic
