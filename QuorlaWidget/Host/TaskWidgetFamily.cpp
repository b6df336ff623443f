/*
 * Maps each family to its content size and its fixed window size, with medium as the answer for a
 * value outside the enum.
 */
#include "QuorlaWidget/Host/TaskWidgetFamily.h"

namespace quorla::widget {

app_logic::TaskWidgetSize widgetSize(TaskWidgetFamily family) {
    switch (family) {
        case TaskWidgetFamily::systemSmall:
            return app_logic::TaskWidgetSize::small;
        case TaskWidgetFamily::systemLarge:
            return app_logic::TaskWidgetSize::large;
        // Listed without a `default`, so that compilers can warn when a new family is not handled.
        case TaskWidgetFamily::systemMedium:
            break;
    }
    return app_logic::TaskWidgetSize::medium;
}

WidgetWindowSize widgetWindowSize(TaskWidgetFamily family) {
    switch (family) {
        case TaskWidgetFamily::systemSmall:
            return {.width = 170, .height = 170};
        case TaskWidgetFamily::systemLarge:
            return {.width = 364, .height = 382};
        case TaskWidgetFamily::systemMedium:
            break;
    }
    // Medium has the small window's height and the large one's width.
    return {.width = 364, .height = 170};
}

}  // namespace quorla::widget
