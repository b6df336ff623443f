/*
 * Takes the form's own size and only ever reduces it: 680 by 800 with bounds of 600 by 700 and
 * content 300 high gives 600 by 300.
 */
#include "UI/Components/MacFormSizing.h"

#include <algorithm>

namespace quorla::ui {

FormSize MacFormSizing::proposedSize(double formWidth, double pageHeight) const {
    FormSize size{formWidth, pageHeight};
    if (bounds) {
        size.width = std::min(size.width, bounds->width);
        size.height = std::min(size.height, bounds->height);
    }
    // Not NaN, and above 0.
    if (contentHeight && *contentHeight > 0) {
        size.height = std::min(size.height, *contentHeight);
    }
    return size;
}

}  // namespace quorla::ui
