// A drag of one row of the list manager turned into the reordered lists and new neighbours.
#pragma once

#include <cstddef>
#include <optional>
#include <set>
#include <vector>

#include "Domain/List/List.h"

namespace quorla::app_logic {

// The outcome of a drag: all lists in their new order, the moved list (with its old order key)
// and the lists now directly before and after it (none at either end).
struct ListManagerReorderChange {
    std::vector<domain::List> orderedLists;
    domain::List list;
    std::optional<domain::List> previousList;
    std::optional<domain::List> nextList;

    bool operator==(const ListManagerReorderChange&) const = default;
};

namespace ListManagerReorderLogic {

// Moves the one dragged row at `fromOffsets` into the gap `toOffset` (0 to the number of lists).
// None for no or several dragged rows, an offset out of range, or a drop that keeps the order.
[[nodiscard]] std::optional<ListManagerReorderChange> move(
    std::vector<domain::List> lists, const std::set<std::ptrdiff_t>& fromOffsets,
    std::ptrdiff_t toOffset);

}  // namespace ListManagerReorderLogic
}  // namespace quorla::app_logic
