/*
 * Computes edited configurations without touching the current one: an edit reads its order and
 * hidden items and returns a new pair of them. A drop is translated into a call of `moved`, which
 * keeps the index arithmetic for carrying items in one place.
 */
#include "UI/Settings/TaskRowDisplayEditing.h"

#include <algorithm>
#include <iterator>

#include "Domain/Core/RawValue.h"

namespace quorla::ui::TaskRowDisplayEditing {

TaskRowDisplayConfig toggled(const TaskRowDisplayConfig& current, TaskRowDisplayItem item,
                             bool on) {
    std::vector<TaskRowDisplayItem> hidden;
    // The item is taken out first whichever way it is switched, so hiding an already hidden item
    // does not list it twice.
    std::ranges::copy_if(current.hiddenItems(), std::back_inserter(hidden),
                         [item](TaskRowDisplayItem each) { return each != item; });
    if (!on) {
        hidden.push_back(item);
    }
    return {current.order(), hidden};
}

TaskRowDisplayConfig moved(const TaskRowDisplayConfig& current,
                           std::span<const std::size_t> sourceOffsets, std::size_t destination) {
    const std::vector<TaskRowDisplayItem>& order = current.order();
    // One flag per position makes a repeated offset count once and keeps the carried items in list
    // order, however the offsets are sorted.
    std::vector<bool> moving(order.size(), false);
    for (const std::size_t offset : sourceOffsets) {
        if (offset < order.size()) {
            moving[offset] = true;
        }
    }
    std::vector<TaskRowDisplayItem> kept;
    std::vector<TaskRowDisplayItem> carried;
    // `destination` counts positions before the move, so each carried item in front of it lowers
    // the insertion point by one. With A B C D, offset 0 and destination 3, the insertion becomes
    // 2 within B C D, giving B C A D. A destination past the end means the end.
    std::size_t insertion = std::min(destination, order.size());
    for (std::size_t index = 0; index < order.size(); ++index) {
        if (moving[index]) {
            carried.push_back(order[index]);
            if (index < std::min(destination, order.size())) {
                --insertion;
            }
        } else {
            kept.push_back(order[index]);
        }
    }
    kept.insert(kept.begin() + static_cast<std::ptrdiff_t>(insertion), carried.begin(),
                carried.end());
    return {kept, current.hiddenItems()};
}

std::optional<TaskRowDisplayConfig> dropped(const TaskRowDisplayConfig& current,
                                            std::span<const std::string> texts,
                                            std::optional<TaskRowDisplayItem> target) {
    if (texts.empty() || !target) {
        return std::nullopt;
    }
    const std::vector<TaskRowDisplayItem>& order = current.order();
    const auto source = std::ranges::find_if(order, [&texts](TaskRowDisplayItem item) {
        return domain::toRawValue(item) == texts.front();
    });
    const auto destination = std::ranges::find(order, *target);
    if (source == order.end() || destination == order.end() || source == destination) {
        return std::nullopt;
    }
    const auto from = static_cast<std::size_t>(source - order.begin());
    const auto to = static_cast<std::size_t>(destination - order.begin());
    const std::size_t offsets[] = {from};
    // Moving down must name the index after the target, since taking the item out closes a gap:
    // from 0 to 2 passes 3 and lands at 2. Moving up needs no correction: from 3 to 1 passes 1 and
    // lands there.
    return moved(current, offsets, from < to ? to + 1 : to);
}

TaskRowDisplayConfig reset() {
    return TaskRowDisplayConfig::defaultValue();
}

}  // namespace quorla::ui::TaskRowDisplayEditing
