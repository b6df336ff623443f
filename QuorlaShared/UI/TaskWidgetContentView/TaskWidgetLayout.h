// How the widget's content is laid out in one size: its inset, whether it has a header, where
// a row's due sits, the grid's columns and row height, and the completion control's square.
#pragma once

#include <cstdint>

#include "AppLogic/Widget/WidgetTaskPresentationLogic.h"

namespace quorla::ui {

struct TaskWidgetLayout {
    // Negative in the system sizes: the content reaches into the widget's margins.
    double horizontalInset = 0;
    double verticalInset = 0;
    // The list's header (every size but rectangular and circular, which shows only a count).
    bool showsHeader = false;
    // The short due on the title line (rectangular) instead of the full due on a line of its own.
    bool dueOnTitleLine = false;
    // The content centred (circular) instead of at the top-leading corner.
    bool centred = false;
    std::int64_t columns = 1;
    double rowHeight = 0;
    double completionDiameter = 0;
    double completionHitSize = 0;
    // At most this many lines of a state message; 0 for no limit.
    int stateMessageMaximumLines = 0;

    bool operator==(const TaskWidgetLayout&) const = default;
};

// The layout of `size` at the given line heights: rows of max(24, title + 1 + due) in the system
// sizes and of max(14, title, due) in rectangular; the accessory sizes (rectangular, circular)
// have no inset and at most 2 lines of a state message.
[[nodiscard]] TaskWidgetLayout taskWidgetLayout(app_logic::TaskWidgetSize size,
                                                double titleLineHeight, double dueLineHeight);

// True for rectangular and circular, the sizes shown beside other content.
[[nodiscard]] bool isAccessorySize(app_logic::TaskWidgetSize size);

}  // namespace quorla::ui
