// The one order in which the tasks of a list are shown: pinned open tasks first, the rest in the
// list's stored order, completed tasks kept where their order keys put them; and what a drag of
// one task means in that order.
#pragma once

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "Domain/Task/Task.h"

namespace quorla::app_logic {

// The answer to a move: the tasks in their new order, the moved task unchanged, and the tasks now
// directly above and below it where they may serve as the lower and upper neighbour of its new
// placement.
struct TaskListReorderChange {
    std::vector<domain::Task> orderedTasks;
    domain::Task task;
    std::optional<domain::Task> previousTask;
    std::optional<domain::Task> nextTask;

    bool operator==(const TaskListReorderChange&) const = default;
};

// The identifiers directly before and after a task in a given order (none at either end).
struct TaskListReorderPosition {
    std::optional<std::string> previousTaskID{};
    std::optional<std::string> nextTaskID{};

    bool operator==(const TaskListReorderPosition&) const = default;
};

}  // namespace quorla::app_logic

namespace quorla::app_logic::TaskListReorderLogic {

// The pin rule alone: a pinned task before an unpinned one, of two pinned tasks the later pin
// (seconds, then nanoseconds) first. None when neither is pinned or both pins are equal.
[[nodiscard]] std::optional<bool> pinnedPrecedes(const domain::Task& a, const domain::Task& b);

// The order among open tasks: the pin rule, then order key and id.
[[nodiscard]] bool displayPrecedes(const domain::Task& a, const domain::Task& b);

// The same tasks in display order. Sorted by order key, then id (UTF-16 code units); the places of
// open tasks are then refilled with the open tasks sorted by the pin rule, list order breaking its
// ties, while every completed task keeps its place, so completing a task never makes it jump.
[[nodiscard]] std::vector<domain::Task> ordered(std::vector<domain::Task> tasks);

// The same order over tasks held elsewhere, which are neither copied nor moved.
[[nodiscard]] std::vector<const domain::Task*> ordered(std::vector<const domain::Task*> tasks);

// Every refusal below is none, and the caller leaves the list as it was. Identifiers compare
// exactly, byte for byte.

// A drag among the open tasks of `tasks` (completed ones take no part), shown in display order and
// now arranged as `orderedTaskIDs`. None unless those identifiers are the shown ones, each once,
// with only `movedTaskID` changing place; a pinned task cannot be dragged and no task can be
// dropped above a pinned one. Directly under the last pinned task there is no previous task.
[[nodiscard]] std::optional<TaskListReorderChange> reorder(
    const std::vector<domain::Task>& tasks, const std::vector<std::string>& orderedTaskIDs,
    const std::string& movedTaskID);

// Moves the shown task at `from` to index `to` of `tasks` (completed tasks included). None unless
// both indices are in range, differ and hold open unpinned tasks. A completed task above may serve
// as the lower neighbour; one below never serves as the upper neighbour.
[[nodiscard]] std::optional<TaskListReorderChange> move(const std::vector<domain::Task>& tasks,
                                                        std::int64_t from, std::int64_t to);

// The list-view form of `move`: exactly one source offset and a destination gap from 0 to the
// number of tasks (the gap before the element of that offset).
[[nodiscard]] std::optional<TaskListReorderChange> move(const std::vector<domain::Task>& tasks,
                                                        const std::set<std::int64_t>& fromOffsets,
                                                        std::int64_t toOffset);

// The neighbours of `movedTaskID` in a non-empty order without repeated identifiers that holds it;
// none otherwise.
[[nodiscard]] std::optional<TaskListReorderPosition> position(
    const std::vector<std::string>& orderedTaskIDs, const std::string& movedTaskID);

}  // namespace quorla::app_logic::TaskListReorderLogic
