/*
 * Works out the padded span of a tab, picks the nearest offset that shows it, and clamps that to
 * the scrollable range.
 */
#include "AppLogic/TaskList/TaskListTabScrollLogic.h"

#include <algorithm>

namespace quorla::app_logic::TaskListTabScrollLogic {

double offset(double contentWidth, bool isRTL, double padding, double scrollOffset,
              const TaskListTabLayout& tab, double viewportWidth) {
    const double maxOffset = std::max(contentWidth - viewportWidth, 0.0);
    const auto clamped = [&](double value) { return std::min(std::max(value, 0.0), maxOffset); };
    const double start = tab.x - padding;
    const double end = tab.x + tab.width + padding;
    double candidate = 0;
    if (end - start > viewportWidth) {
        candidate = isRTL ? end - viewportWidth : start;
    } else {
        const double current = clamped(scrollOffset);
        if (current > start) {
            candidate = start;
        } else if (end > current + viewportWidth) {
            // With a viewport of 300, offset 0 and a padded tab from 270 to 370, this gives 70,
            // putting the tab's end at the viewport's edge.
            candidate = end - viewportWidth;
        } else {
            candidate = current;
        }
    }
    return clamped(candidate);
}

}  // namespace quorla::app_logic::TaskListTabScrollLogic
