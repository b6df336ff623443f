// Where the tab strip scrolls to bring a tab into view.
#pragma once

#include <vector>

#include "UI/TaskList/TaskListTab.h"

namespace quorla::ui {

// A horizontal extent in the strip's content, whose origin is its left end whatever the layout
// direction.
struct TaskListTabStripSpan {
    double x = 0;
    double width = 0;

    bool operator==(const TaskListTabStripSpan&) const = default;
};

struct TaskListTabStripGeometry {
    TaskListTabStripSpan tab;
    // The list-manager button after the last tab.
    TaskListTabStripSpan listsButton;
    double contentWidth = 0;
    double viewportWidth = 0;
    // The empty room at either end of the content, inside `contentWidth`.
    double margin = 0;

    bool operator==(const TaskListTabStripGeometry&) const = default;
};

// The content offset (from its left end) that shows `tab` of `tabs`: Today with its leading edge
// at the leading end of the content; the last list tab by the list-manager button's trailing edge
// at the trailing end; any other tab centred. Leading is right under right to left. Clamped to
// 0 ... max(content width - viewport width, 0).
[[nodiscard]] double tabStripOffset(const TaskListTab& tab, const std::vector<TaskListTab>& tabs,
                                    const TaskListTabStripGeometry& geometry, bool rightToLeft);

}  // namespace quorla::ui
