/*
 * Places the chips in one pass with a pen position: each child is put at the pen, which first
 * drops to a new line when the child would not fit and then moves right past it.
 */
#include "UI/Editors/ChipFlow.h"

#include <algorithm>
#include <limits>

namespace quorla::ui::ChipFlow {

ChipFlowPlacement layout(const std::vector<ChipFlowSize>& childSizes,
                         std::optional<double> proposedWidth, double spacing) {
    const double width = proposedWidth.value_or(std::numeric_limits<double>::infinity());
    ChipFlowPlacement placement;
    placement.positions.reserve(childSizes.size());
    double x = 0;
    double y = 0;
    double lineHeight = 0;
    double widest = 0;
    for (const ChipFlowSize& child : childSizes) {
        // With width 100, spacing 8 and chips 60 and 40 wide, the pen stands at 68 after the
        // first; 68 + 40 exceeds 100, so the second starts a line at x 0.
        if (x > 0 && x + child.width > width) {
            y += lineHeight + spacing;
            x = 0;
            lineHeight = 0;
        }
        placement.positions.push_back({x, y});
        // Measured before the spacing is added, so the gap after a line's last chip does not count
        // towards the width.
        widest = std::max(widest, x + child.width);
        x += child.width + spacing;
        lineHeight = std::max(lineHeight, child.height);
    }
    placement.size = {widest, y + lineHeight};
    return placement;
}

}  // namespace quorla::ui::ChipFlow
