// The display order of a task's subtasks.
#pragma once

#include <vector>

#include "Domain/Task/Subtask.h"

namespace quorla::app_logic::SubtaskActionLogic {

// True when `a` shows before `b`: by order key, then by identifier when the keys are equal, both
// compared in UTF-16 code units (a proper prefix first). A subtask never precedes an equal one.
[[nodiscard]] bool precedes(const domain::Subtask& a, const domain::Subtask& b);

// The subtasks sorted by `precedes`, stably: subtasks neither of which precedes the other keep
// their relative order.
[[nodiscard]] std::vector<domain::Subtask> displayOrdered(std::vector<domain::Subtask> subtasks);

}  // namespace quorla::app_logic::SubtaskActionLogic
