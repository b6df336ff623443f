// How the task detail moves a subtask within its group: the list's reordering, one-step moves and
// a subtask dropped onto another. Open and completed subtasks are two groups; a move never crosses
// from one to the other, and the other group keeps its places in the full list.
#pragma once

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "AppLogic/TaskDetail/TaskDetailViewData.h"

namespace quorla::ui {

// The new order of every subtask ID of the task, and the one that moved.
struct SubtaskReorder {
    std::vector<std::string> orderedIDs;
    std::string movedID;

    bool operator==(const SubtaskReorder&) const = default;
};

// Whether a drop was taken, and the reorder it asks for (none when the order stays).
struct SubtaskDrop {
    bool accepted = false;
    std::optional<SubtaskReorder> reorder;

    bool operator==(const SubtaskDrop&) const = default;
};

namespace TaskDetailScreenLogic {

// Moves the one subtask at `sourceOffsets` of the group whose `completed` flag is `completed` to
// the insertion point `destination` (0 to the group's size, counted before the subtask is taken
// out; the size is the end). None while `childSaving`, for other than one offset, offsets out of
// range, or when the order does not change.
[[nodiscard]] std::optional<SubtaskReorder> reorderSubtasks(
    const std::vector<app_logic::TaskDetailSubtask>& subtasks, bool completed,
    const std::set<std::int64_t>& sourceOffsets, std::int64_t destination, bool childSaving);

// A subtask (the first payload names it) dropped on `targetID`: refused while `childSaving`,
// without payloads, when either is not a subtask of the task or both are the same. Otherwise
// accepted: on a subtask of its own group it takes that subtask's place, on the other group it goes
// to the nearest end of its own (the end of the open ones, the start of the completed ones).
[[nodiscard]] SubtaskDrop dropSubtask(const std::vector<app_logic::TaskDetailSubtask>& subtasks,
                                      const std::vector<std::string>& payloads,
                                      std::string_view targetID, bool childSaving);

// The destination of moving the subtask at `index` of a group of `count` one step earlier
// (`delta` -1: index - 1) or later (+1: index + 2). None while `childSaving`, for another delta,
// or when the step leaves the group.
[[nodiscard]] std::optional<std::int64_t> oneStepDestination(std::int64_t index, std::int64_t count,
                                                             int delta, bool childSaving);

}  // namespace TaskDetailScreenLogic
}  // namespace quorla::ui
