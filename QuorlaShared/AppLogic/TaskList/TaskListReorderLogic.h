// The one order in which the tasks of a list are shown: pinned open tasks first, the rest in the
// list's stored order, completed tasks kept where their order keys put them.
#pragma once

#include <optional>
#include <vector>

#include "Domain/Task/Task.h"

namespace quorla::app_logic::TaskListReorderLogic {

// The pin rule alone: a pinned task before an unpinned one, of two pinned tasks the later pin
// (seconds, then nanoseconds) first. None when neither is pinned or both pins are equal.
[[nodiscard]] std::optional<bool> pinnedPrecedes(const domain::Task& a, const domain::Task& b);

// The same tasks in display order. Sorted by order key, then id (UTF-16 code units); the places of
// open tasks are then refilled with the open tasks sorted by the pin rule, list order breaking its
// ties, while every completed task keeps its place, so completing a task never makes it jump.
[[nodiscard]] std::vector<domain::Task> ordered(std::vector<domain::Task> tasks);

}  // namespace quorla::app_logic::TaskListReorderLogic
