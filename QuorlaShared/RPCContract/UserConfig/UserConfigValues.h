// The user configuration's enumerations on the wire: the completed-task visibility and the items
// of a task row, both matched by name.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "Domain/Task/CompletedTaskVisibility.h"
#include "RPCContract/Common/ContractEnumDeclarations.h"

namespace taskapp::v1 {
class TaskRowDisplayConfigInput;
}

namespace quorla::rpc_contract {

// The value of the same name: the first choice, `immediately`, is sent as IMMEDIATELY (7).
[[nodiscard]] taskapp::v1::CompletedTaskVisibility rpcValue(
    domain::CompletedTaskVisibility visibility);

// The setting of the same name; an unlisted number reads as the default, `day3`. None for
// UNSPECIFIED, which makes a returned configuration unusable.
[[nodiscard]] std::optional<domain::CompletedTaskVisibility> readCompletedTaskVisibility(
    taskapp::v1::CompletedTaskVisibility visibility);

// A task row's layout as the domain names its items ("assignee", "dueDate", "recurrence",
// "description", "subtask", "comments", "attachments").
struct TaskRowDisplayNames {
    std::vector<std::string> order;
    std::vector<std::string> hiddenItems;

    bool operator==(const TaskRowDisplayNames&) const = default;
};

// Both lists item by item, each name as the value of the same name (DUE_DATE for "dueDate"); a
// name outside the seven is left out, so UNSPECIFIED is never sent.
[[nodiscard]] taskapp::v1::TaskRowDisplayConfigInput makeTaskRowDisplayConfigInput(
    const TaskRowDisplayNames& layout);

// Both lists item by item, by name; UNSPECIFIED and unlisted numbers are dropped.
[[nodiscard]] TaskRowDisplayNames readTaskRowDisplayNames(
    const taskapp::v1::TaskRowDisplayConfigInput& input);

}  // namespace quorla::rpc_contract
