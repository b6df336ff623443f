/*
 * Narrows the declared layers to the deepest ones and merges their items into a single ordered
 * row, without any use of Qt or of the views themselves.
 */
#include "UI/Navigation/SheetHeaderLogic.h"

#include <algorithm>

namespace quorla::ui::SheetHeaderLogic {

std::vector<SheetHeaderItem> rowItems(std::span<const SheetHeaderLayer> layers) {
    if (layers.empty()) {
        return {};
    }
    const int deepest = std::ranges::max(layers, {}, &SheetHeaderLayer::depth).depth;
    std::vector<SheetHeaderItem> items;
    for (const SheetHeaderLayer& layer : layers) {
        if (layer.depth == deepest) {
            items.insert(items.end(), layer.items.begin(), layer.items.end());
        }
    }
    // Stability keeps tree order among equals: orders 2 (a), 1 (b), 2 (c) become b, a, c.
    std::ranges::stable_sort(items, {}, &SheetHeaderItem::order);
    return items;
}

}  // namespace quorla::ui::SheetHeaderLogic
