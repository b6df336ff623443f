// What the batch-assignee sheet takes per task and hands back when it closes.
#pragma once

#include <string>
#include <vector>

#include "Domain/Core/Identifiers.h"

namespace quorla::app_logic {

struct BatchAssigneeSelectionTask {
    // The caller's identifier of the task, opaque here ("share-task", a draft's decimal id).
    std::string id{};
    std::string title{};
    std::vector<domain::UserId> assigneeUserIds{};

    bool operator==(const BatchAssigneeSelectionTask&) const = default;
};

struct BatchAssigneeSelectionResult {
    std::string taskID{};
    std::vector<domain::UserId> assigneeUserIds{};

    bool operator==(const BatchAssigneeSelectionResult&) const = default;
};

}  // namespace quorla::app_logic
