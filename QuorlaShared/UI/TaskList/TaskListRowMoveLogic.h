// Which rows of a list's page take part in moves, and how a drop or a move by one becomes the new
// order of the list's open tasks. Pure: the screen reports the order and the host applies it.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "UI/TaskList/TaskListRow.h"

namespace quorla::ui {

// A move to report: every open row's task in its new order, and the moved one.
struct TaskListReorder {
    std::vector<std::string> orderedTaskIDs;
    std::string movedTaskID;

    bool operator==(const TaskListReorder&) const = default;
};

// The answer to a drop: whether it is taken, and the move to report.
struct TaskListDrop {
    bool accepted = false;
    std::optional<TaskListReorder> reorder;

    bool operator==(const TaskListDrop&) const = default;
};

}  // namespace quorla::ui

// `rows` are a list page's rows in display order (completed ones included); `index` is a row's
// position among them, none for Today's rows and the older completed ones. Nothing moves while
// rows are being selected or a reorder is being saved.
namespace quorla::ui::TaskListRowMoveLogic {

// Whether the row is dragged and takes drops: a list page's row, open and unpinned, while
// nothing is being selected or reordered.
[[nodiscard]] bool reorderEligible(const TaskListRow& row, const std::optional<std::size_t>& index,
                                   bool selecting, bool reordering);

// The row at `from` moved to the gap `to` (0 to the number of rows, counted before the move),
// checked in order: none while selecting or reordering; for a `from` outside the rows or on a
// completed or pinned row; for a gap above the leading pinned open rows or below the first
// completed row. Else the open rows' tasks with the moved one at its gap among them.
[[nodiscard]] std::optional<TaskListReorder> moveRow(std::size_t from, std::size_t to,
                                                     const std::vector<TaskListRow>& rows,
                                                     bool selecting, bool reordering);

// `draggedTaskID` dropped on the row at `index`, `after` it or before it. Refused for a task not
// among the rows, a row without index, a completed or pinned dragged row, and a gap that leaves
// the task where it is; else taken, with moveRow's answer (which may be none).
[[nodiscard]] TaskListDrop dropOnRow(const std::string& draggedTaskID,
                                     const std::optional<std::size_t>& index, bool after,
                                     const std::vector<TaskListRow>& rows, bool selecting,
                                     bool reordering);

// The gap a move by one place takes the row at `index` to (`delta` -1 earlier: the gap before
// its neighbour above; +1 later: the gap after its neighbour below), given for moveRow. None
// while selecting or reordering, without an index or a neighbour, and when the row or that
// neighbour is completed or pinned.
[[nodiscard]] std::optional<std::size_t> moveByOne(const std::optional<std::size_t>& index,
                                                   int delta, const std::vector<TaskListRow>& rows,
                                                   bool selecting, bool reordering);

}  // namespace quorla::ui::TaskListRowMoveLogic
