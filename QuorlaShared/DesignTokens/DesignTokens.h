// The named lengths, spacings, radii, opacities, shadows and motion timings every screen shares.
// Lengths are points, members ending in `Ms` milliseconds, opacities and scales fractions.
#pragma once

#include <cstddef>
#include <functional>

namespace quorla::design_tokens {

namespace Layout {
inline constexpr double taskListColumnMinimumWidth = 320;
inline constexpr double taskListColumnSpacing = 8;
inline constexpr double formMaximumWidth = 680;
inline constexpr double sheetMaximumHeight = 800;
}  // namespace Layout

namespace Control {
inline constexpr double completionControlSize = 22;
inline constexpr double composerActionSize = 34;
inline constexpr double composerHeight = 48;
inline constexpr double composerListLabelMaxWidth = 92;
inline constexpr double inputMinimumHeight = 48;
inline constexpr double listRowMinimumHeight = 52;
// The smallest hit area of any interactive control.
inline constexpr double minimumInteractiveSize = 44;
inline constexpr double multilineInputMinimumHeight = 112;
inline constexpr double stateIconWellSize = 64;
inline constexpr double swipeActionMinimumWidth = 88;
inline constexpr double taskRowMinimumHeight = 60;
}  // namespace Control

namespace Opacity {
inline constexpr double disabled = 0.52;
inline constexpr double pressed = 0.72;
}  // namespace Opacity

namespace Radius {
inline constexpr double tag = 6;
inline constexpr double control = 10;
inline constexpr double surface = 14;
// Finite on purpose: large enough to round any control's ends.
inline constexpr double round = 999;
}  // namespace Radius

namespace Spacing {
inline constexpr double hairline = 2;
inline constexpr double xsmall = 4;
inline constexpr double small = 8;
inline constexpr double medium = 12;
inline constexpr double large = 16;
inline constexpr double xlarge = 20;
inline constexpr double twoXlarge = 24;
inline constexpr double threeXlarge = 32;
}  // namespace Spacing

// The desktop widget's layout.
namespace Widget {
// The insets are negative: the widget's content reaches past the system's margins.
inline constexpr double horizontalContentInset = -6;
inline constexpr double verticalContentInset = -4;
inline constexpr double rowSpacing = 3;
inline constexpr double columnSpacing = 6;
inline constexpr double titleDueSpacing = 1;
inline constexpr double controlTextSpacing = 4;
inline constexpr double completionDiameter = 19;
inline constexpr double completionLineWidth = 1.75;
inline constexpr double completionHitSize = 24;
inline constexpr double accessoryCompletionDiameter = 11;
inline constexpr double accessoryCompletionHitSize = 14;
inline constexpr double minimumTextScale = 0.5;
}  // namespace Widget

namespace Elevation {

// A notice's shadow; `offsetY` is positive downwards.
struct Notice {
    double blurRadius = 0;
    double offsetY = 0;
    bool operator==(const Notice&) const = default;
};

// A floating surface's shadow, of the same shape as a notice's.
struct Floating {
    double blurRadius = 0;
    double offsetY = 0;
    bool operator==(const Floating&) const = default;
};

inline constexpr Notice notice{.blurRadius = 8, .offsetY = 4};
inline constexpr Floating floating{.blurRadius = 20, .offsetY = 6};

}  // namespace Elevation

namespace Motion {

// The two inner control points of a cubic Bézier timing curve from (0, 0) to (1, 1).
struct NoticeCurve {
    double x1 = 0;
    double y1 = 0;
    double x2 = 0;
    double y2 = 0;
    bool operator==(const NoticeCurve&) const = default;
};

inline constexpr double completionFillMs = 150;
inline constexpr double noticeEnterMs = 200;
inline constexpr double noticePressMs = 200;
inline constexpr double noticePressScale = 0.96;
inline constexpr NoticeCurve noticeCurve{.x1 = 0.16, .y1 = 1.0, .x2 = 0.3, .y2 = 1.0};

}  // namespace Motion

}  // namespace quorla::design_tokens

template <>
struct std::hash<quorla::design_tokens::Elevation::Notice> {
    std::size_t operator()(const quorla::design_tokens::Elevation::Notice& shadow) const noexcept;
};

template <>
struct std::hash<quorla::design_tokens::Elevation::Floating> {
    std::size_t operator()(const quorla::design_tokens::Elevation::Floating& shadow) const noexcept;
};

template <>
struct std::hash<quorla::design_tokens::Motion::NoticeCurve> {
    std::size_t operator()(const quorla::design_tokens::Motion::NoticeCurve& curve) const noexcept;
};
