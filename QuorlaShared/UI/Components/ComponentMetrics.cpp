/*
 * Derives two component sizes from design tokens and a given icon size or line height.
 */
#include "UI/Components/ComponentMetrics.h"

#include <algorithm>

namespace quorla::ui {
namespace {

constexpr double kStandardIconSize = 20;
constexpr double kDragPreviewHeight = 52;

}  // namespace

double submitButtonSide(double scaledIconSize) {
    return design_tokens::Control::composerActionSize +
           std::max(0.0, scaledIconSize - kStandardIconSize);
}

// A 22-point line gives (52 - 22) * 0.5 = 15 above and below; a line taller than 52 gives a
// negative inset.
DragPreviewInsets dragPreviewInsets(double bodyLineHeight) {
    return {.horizontal = design_tokens::Spacing::large,
            .vertical = (kDragPreviewHeight - bodyLineHeight) * 0.5};
}

}  // namespace quorla::ui
