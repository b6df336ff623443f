// Sizes the shared components compute from the design tokens.
#pragma once

#include "DesignTokens/DesignTokens.h"
#include "DesignTokens/TypographyToken.h"

namespace quorla::ui {

// The submit button's icon square: 34 at the standard icon size of 20, one point more per point
// the icon grows, never below 34.
[[nodiscard]] double submitButtonSide(double scaledIconSize);

// The drag preview reaches `horizontal` beyond a row at each side and `vertical` above and below
// it, so a row of one body line gives a 52-point-tall preview.
struct DragPreviewInsets {
    double horizontal = 0;
    double vertical = 0;
    bool operator==(const DragPreviewInsets&) const = default;
};

[[nodiscard]] DragPreviewInsets dragPreviewInsets(
    double bodyLineHeight = design_tokens::Typography::body.lineHeight);

}  // namespace quorla::ui
