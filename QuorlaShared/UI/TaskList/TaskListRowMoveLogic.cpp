/*
 * Works out where a dragged or stepped row may land and the order of open tasks that results.
 * Targets are gaps between rows, not row indexes: gap 0 is above the first row and gap n below the
 * last of n. `dropOnRow` turns a hovered row into a gap and passes it to `moveRow`, while
 * `moveByOne` only answers a gap in the same terms.
 */
#include "UI/TaskList/TaskListRowMoveLogic.h"

#include <algorithm>
#include <iterator>

namespace quorla::ui::TaskListRowMoveLogic {

namespace {

bool rowStaysPut(const TaskListRow& row) {
    return row.completed || row.pinned;
}

}  // namespace

bool reorderEligible(const TaskListRow& row, const std::optional<std::size_t>& index,
                     bool selecting, bool reordering) {
    return index.has_value() && !selecting && !reordering && !rowStaysPut(row);
}

std::optional<TaskListReorder> moveRow(std::size_t from, std::size_t to,
                                       const std::vector<TaskListRow>& rows, bool selecting,
                                       bool reordering) {
    if (selecting || reordering) {
        return std::nullopt;
    }
    if (from >= rows.size() || rowStaysPut(rows[from])) {
        return std::nullopt;
    }
    std::vector<std::string> open;
    for (const TaskListRow& row : rows) {
        if (!row.completed) {
            open.push_back(row.id());
        }
    }
    std::size_t pinnedBlock = 0;
    for (const TaskListRow& row : rows) {
        if (row.completed) {
            continue;
        }
        if (!row.pinned) {
            break;
        }
        ++pinnedBlock;
    }
    // With two pinned rows on top, gaps 0 and 1 are refused and gap 2, just below them, is
    // allowed.
    if (to < pinnedBlock) {
        return std::nullopt;
    }
    // The gap right before the first completed row is still allowed. With none completed the limit
    // is the row count, which also keeps the iterator arithmetic below in range.
    const auto firstCompleted = std::ranges::find_if(rows, &TaskListRow::completed);
    if (to > static_cast<std::size_t>(std::distance(rows.begin(), firstCompleted))) {
        return std::nullopt;
    }
    const auto moved = std::ranges::find(open, rows[from].id());
    if (moved == open.end()) {
        return std::nullopt;
    }
    const auto position = static_cast<std::size_t>(std::distance(open.begin(), moved));
    const auto gap = static_cast<std::size_t>(
        std::ranges::count_if(rows.begin(), rows.begin() + static_cast<std::ptrdiff_t>(to),
                              [](const TaskListRow& row) { return !row.completed; }));
    std::string movedID = std::move(*moved);
    open.erase(moved);
    // Erasing the row shifts later gaps up by one. In A, B, C, D, moving A to gap 3 lands at 2,
    // giving B, C, A, D; moving D to gap 1 needs no shift and gives A, D, B, C.
    const std::size_t landing = gap > position ? gap - 1 : gap;
    open.insert(open.begin() + static_cast<std::ptrdiff_t>(landing), movedID);
    return TaskListReorder{.orderedTaskIDs = std::move(open), .movedTaskID = std::move(movedID)};
}

TaskListDrop dropOnRow(const std::string& draggedTaskID, const std::optional<std::size_t>& index,
                       bool after, const std::vector<TaskListRow>& rows, bool selecting,
                       bool reordering) {
    const auto dragged = std::ranges::find(rows, draggedTaskID, &TaskListRow::id);
    if (dragged == rows.end() || !index || rowStaysPut(*dragged)) {
        return {};
    }
    const auto from = static_cast<std::size_t>(std::distance(rows.begin(), dragged));
    const std::size_t to = after ? *index + 1 : *index;
    // The gaps on either side of the dragged row would leave it where it is.
    if (to == from || to == from + 1) {
        return {};
    }
    // A drop can be accepted and still carry no reorder, as when `moveRow` refuses a gap among the
    // pinned rows.
    return {.accepted = true, .reorder = moveRow(from, to, rows, selecting, reordering)};
}

std::optional<std::size_t> moveByOne(const std::optional<std::size_t>& index, int delta,
                                     const std::vector<TaskListRow>& rows, bool selecting,
                                     bool reordering) {
    if (selecting || reordering || !index || *index >= rows.size()) {
        return std::nullopt;
    }
    const std::size_t at = *index;
    if (delta < 0) {
        if (at == 0 || rowStaysPut(rows[at]) || rowStaysPut(rows[at - 1])) {
            return std::nullopt;
        }
        return at - 1;
    }
    if (at + 1 >= rows.size() || rowStaysPut(rows[at]) || rowStaysPut(rows[at + 1])) {
        return std::nullopt;
    }
    // The gap beyond the next row: stepping row 3 down answers 5, stepping it up answers 2. Gap 4
    // would be the row's own lower edge.
    return at + 2;
}

}  // namespace quorla::ui::TaskListRowMoveLogic
