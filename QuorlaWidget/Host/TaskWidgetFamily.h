// The widget's families (the sizes a user starts it in), the size its content takes in each and
// the window each is shown in.
#pragma once

#include <array>

#include "AppLogic/Widget/WidgetTaskPresentationLogic.h"
#include "Domain/Core/RawValue.h"

namespace quorla::widget {

enum class TaskWidgetFamily { systemSmall, systemMedium, systemLarge };

}  // namespace quorla::widget

// The names the command line takes.
template <>
struct quorla::domain::RawValues<quorla::widget::TaskWidgetFamily> {
    using enum quorla::widget::TaskWidgetFamily;
    static constexpr auto cases = std::to_array<RawValueCase<quorla::widget::TaskWidgetFamily>>({
        {systemSmall, "small"},
        {systemMedium, "medium"},
        {systemLarge, "large"},
    });
};

namespace quorla::widget {

// The margin between the window's edge and the content view, which the view's negative insets
// reach into.
inline constexpr int kWidgetContentInset = 16;

struct WidgetWindowSize {
    int width = 0;
    int height = 0;

    bool operator==(const WidgetWindowSize&) const = default;
};

// small for systemSmall, large for systemLarge, medium for any other.
[[nodiscard]] app_logic::TaskWidgetSize widgetSize(TaskWidgetFamily family);

// 170 x 170, 364 x 170 and 364 x 382.
[[nodiscard]] WidgetWindowSize widgetWindowSize(TaskWidgetFamily family);

}  // namespace quorla::widget
