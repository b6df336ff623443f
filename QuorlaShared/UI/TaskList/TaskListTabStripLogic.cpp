/*
 * Computes the strip's scroll offset by choosing an edge or the centre to align, then clamping the
 * result to the scrollable range.
 */
#include "UI/TaskList/TaskListTabStripLogic.h"

#include <algorithm>

namespace quorla::ui {

double tabStripOffset(const TaskListTab& tab, const std::vector<TaskListTab>& tabs,
                      const TaskListTabStripGeometry& geometry, bool rightToLeft) {
    const auto leftEdgeAt = [&](const TaskListTabStripSpan& span) {
        return span.x - geometry.margin;
    };
    const auto rightEdgeAt = [&](const TaskListTabStripSpan& span) {
        // The offset that puts the span's right edge, plus the margin, at the viewport's right:
        // 500 + 40 + 10 - 300 = 250.
        return span.x + span.width + geometry.margin - geometry.viewportWidth;
    };
    double offset = 0;
    if (tab.isToday()) {
        offset = rightToLeft ? rightEdgeAt(geometry.tab) : leftEdgeAt(geometry.tab);
    } else if (!tabs.empty() && tabs.back() == tab) {
        offset = rightToLeft ? leftEdgeAt(geometry.listsButton) : rightEdgeAt(geometry.listsButton);
    } else {
        offset = geometry.tab.x + geometry.tab.width / 2 - geometry.viewportWidth / 2;
    }
    // Content narrower than the viewport gives 0, which also keeps the bounds of `std::clamp` in
    // order.
    const double maximum = std::max(geometry.contentWidth - geometry.viewportWidth, 0.0);
    return std::clamp(offset, 0.0, maximum);
}

}  // namespace quorla::ui
