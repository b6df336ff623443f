// The scroll offset of the list-tab strip that brings a chosen tab into view.
#pragma once

namespace quorla::app_logic {

// A tab's width and the position of its leading edge along the strip.
struct TaskListTabLayout {
    double width = 0;
    double x = 0;

    bool operator==(const TaskListTabLayout&) const = default;
};

}  // namespace quorla::app_logic

namespace quorla::app_logic::TaskListTabScrollLogic {

// The offset, within 0 ... max(contentWidth − viewportWidth, 0), that shows the tab with `padding`
// on both sides, moving as little as possible from `scrollOffset`: a fully visible padded tab
// keeps the (clamped) offset. A padded tab wider than the viewport shows its end when `isRTL`, its
// start otherwise.
[[nodiscard]] double offset(double contentWidth, bool isRTL, double padding, double scrollOffset,
                            const TaskListTabLayout& tab, double viewportWidth);

}  // namespace quorla::app_logic::TaskListTabScrollLogic
