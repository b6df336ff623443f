/*
 * Converts the drop gap into a final index, shifts the one element inside the function's own copy
 * of the lists and reads the neighbours from that copy. All rejections come before the copy is
 * changed.
 */
#include "AppLogic/ListManager/ListManagerReorderLogic.h"

#include <utility>

namespace quorla::app_logic::ListManagerReorderLogic {

std::optional<ListManagerReorderChange> move(std::vector<domain::List> lists,
                                             const std::set<std::ptrdiff_t>& fromOffsets,
                                             std::ptrdiff_t toOffset) {
    const auto count = static_cast<std::ptrdiff_t>(lists.size());
    if (fromOffsets.size() != 1) {
        return std::nullopt;
    }
    const std::ptrdiff_t from = *fromOffsets.begin();
    if (from < 0 || from >= count || toOffset < 0 || toOffset > count) {
        return std::nullopt;
    }
    // The gap after the dragged row is one index further than where the row lands.
    const std::ptrdiff_t to = from < toOffset ? toOffset - 1 : toOffset;
    // With four lists and the row at 1 dragged, gaps 1 and 2 both give 1 and end here, while gap 4
    // gives 3.
    if (to == from) {
        return std::nullopt;
    }
    domain::List moved = lists[static_cast<std::size_t>(from)];
    lists.erase(lists.begin() + from);
    // `to` counts positions without the dragged row, so the erase must come first; at most it
    // equals the shortened size, which appends.
    lists.insert(lists.begin() + to, moved);
    const auto at = [&lists](std::ptrdiff_t index) -> std::optional<domain::List> {
        if (index < 0 || index >= static_cast<std::ptrdiff_t>(lists.size())) {
            return std::nullopt;
        }
        return lists[static_cast<std::size_t>(index)];
    };
    // `at` reads `lists` by reference, so both neighbours must be taken before `lists` is moved
    // into the result.
    std::optional<domain::List> previousList = at(to - 1);
    std::optional<domain::List> nextList = at(to + 1);
    return ListManagerReorderChange{.orderedLists = std::move(lists),
                                    .list = std::move(moved),
                                    .previousList = std::move(previousList),
                                    .nextList = std::move(nextList)};
}

}  // namespace quorla::app_logic::ListManagerReorderLogic
