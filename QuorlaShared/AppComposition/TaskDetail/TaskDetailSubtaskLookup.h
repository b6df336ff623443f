// Finding one subtask of a task by its identifier.
#pragma once

#include <algorithm>

#include "Domain/Task/Task.h"

namespace quorla::app_composition {

// The first subtask with `id`; null when the task has none.
[[nodiscard]] inline const domain::Subtask* findTaskSubtask(const domain::Task& task,
                                                            const domain::SubtaskId& id) {
    const auto found = std::ranges::find(task.subtasks, id, &domain::Subtask::id);
    return found == task.subtasks.end() ? nullptr : &*found;
}

}  // namespace quorla::app_composition
