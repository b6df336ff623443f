/*
 * Converts between Qt's sizes and those of MacFormSizing, which does the calculation; bounds
 * lacking a positive width or height leave its own default.
 */
#include "UI/Components/FormSheetSizing.h"

#include "UI/Components/MacFormSizing.h"

namespace quorla::ui {

QSizeF FormSheetSizing::proposedSize(const QSizeF& bounds, double contentHeight) {
    MacFormSizing sizing;
    if (!bounds.isEmpty()) {
        sizing.bounds = FormSize{bounds.width(), bounds.height()};
    }
    sizing.contentHeight = contentHeight;
    const FormSize size = sizing.proposedSize();
    return {size.width, size.height};
}

}  // namespace quorla::ui
