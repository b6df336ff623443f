// Where a moved task goes.
#pragma once

#include <optional>

#include "Domain/Core/Identifiers.h"
#include "Domain/Task/Task.h"

namespace quorla::app_logic {

// The destination list (none keeps the task's list) and the whole neighbours after the move: none
// as `nextTask` makes it the last, none as `previousTask` the first.
struct TaskMovePlacement {
    std::optional<domain::ListId> listId;
    std::optional<domain::Task> nextTask;
    std::optional<domain::Task> previousTask;
};

}  // namespace quorla::app_logic
