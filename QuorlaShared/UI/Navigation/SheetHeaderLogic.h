// Which declared header items a sheet's header row shows, and in which order.
#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <vector>

namespace quorla::ui {

struct SheetHeaderItem {
    std::string id;
    // Ascending from leading to trailing.
    int order = 0;
    // What the host draws for the item; carried through unchanged.
    std::size_t handle = 0;

    bool operator==(const SheetHeaderItem&) const = default;
};

// The declarations of one screen depth; a pushed screen declares an empty one.
struct SheetHeaderLayer {
    int depth = 0;
    std::vector<SheetHeaderItem> items;

    bool operator==(const SheetHeaderLayer&) const = default;
};

namespace SheetHeaderLogic {

// `layers` in view-tree order. The items of the layers of the largest depth (empty layers count
// for the depth), in list order, stably sorted by `order`; none without layers.
[[nodiscard]] std::vector<SheetHeaderItem> rowItems(std::span<const SheetHeaderLayer> layers);

}  // namespace SheetHeaderLogic

}  // namespace quorla::ui
