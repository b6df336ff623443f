#include "UI/Components/MacFormSizing.h"

#include <algorithm>

namespace quorla::ui {

QSizeF MacFormSizing::proposedSize(std::optional<double> formWidth,
                                   std::optional<double> pageHeight) const {
    const double width =
        std::min(bounds ? bounds->width() : kMaximumWidth, formWidth.value_or(kMaximumWidth));
    const double availableHeight = bounds ? bounds->height() : pageHeight.value_or(kMaximumHeight);
    const double height = std::min(availableHeight, contentHeight.value_or(kMaximumHeight));
    return {width, height};
}

std::optional<double> MacFormSizing::contentHeightOf(double height) {
    // NaN compares false, so it gives none as well.
    if (height > 0) {
        return height;
    }
    return std::nullopt;
}

}  // namespace quorla::ui
