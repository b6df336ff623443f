/*
 * Derives a widget's layout from its size and two text line heights, with no state kept between
 * calls. Two tests drive the choices: accessory sizes lose insets and header, while rectangular
 * alone gets the compact row and completion control.
 */
#include "UI/TaskWidgetContentView/TaskWidgetLayout.h"

#include <algorithm>

#include "DesignTokens/DesignTokens.h"

namespace quorla::ui {

namespace Widget = design_tokens::Widget;

bool isAccessorySize(app_logic::TaskWidgetSize size) {
    return size == app_logic::TaskWidgetSize::rectangular ||
           size == app_logic::TaskWidgetSize::circular;
}

TaskWidgetLayout taskWidgetLayout(app_logic::TaskWidgetSize size, double titleLineHeight,
                                  double dueLineHeight) {
    // Circular is accessory but not rectangular, so it drops the insets yet keeps the regular row
    // height and control. With line heights 13 and 12, a regular row is max(24, 13 + 1 + 12) = 26,
    // and a rectangular one max(14, 13, 12) = 14.
    const bool accessory = isAccessorySize(size);
    const bool rectangular = size == app_logic::TaskWidgetSize::rectangular;
    return {
        .horizontalInset = accessory ? 0 : Widget::horizontalContentInset,
        .verticalInset = accessory ? 0 : Widget::verticalContentInset,
        .showsHeader = !accessory,
        .dueOnTitleLine = rectangular,
        .centred = size == app_logic::TaskWidgetSize::circular,
        .columns = app_logic::columns(size),
        .rowHeight =
            rectangular
                ? std::max({Widget::accessoryCompletionHitSize, titleLineHeight, dueLineHeight})
                : std::max(Widget::completionHitSize,
                           titleLineHeight + Widget::titleDueSpacing + dueLineHeight),
        .completionDiameter =
            rectangular ? Widget::accessoryCompletionDiameter : Widget::completionDiameter,
        .completionHitSize =
            rectangular ? Widget::accessoryCompletionHitSize : Widget::completionHitSize,
        .stateMessageMaximumLines = accessory ? 2 : 0,
    };
}

}  // namespace quorla::ui
