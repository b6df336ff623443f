/*
 * Stateless arithmetic on sizes and scales: the fitted size is the base that a scale then
 * multiplies into the scrolled content.
 */
#include "UI/TaskDetail/AttachmentImageZoomLogic.h"

#include <algorithm>

namespace quorla::ui::AttachmentImageZoomLogic {

ZoomSize fittedSize(ZoomSize image, ZoomSize container) {
    // The negated test also catches NaN sides, which compare false, before anything is divided.
    if (!(image.width > 0 && image.height > 0 && container.width > 0 && container.height > 0)) {
        return container;
    }
    // The tighter side decides: a 4000x3000 image in 800x800 gives min(0.2, 0.267) = 0.2, hence
    // 800x600.
    const double factor = std::min(container.width / image.width, container.height / image.height);
    return {.width = image.width * factor, .height = image.height * factor};
}

double effectiveScale(double committed, double magnification) {
    return std::clamp(committed * magnification, minimumScale, maximumScale);
}

double doubleTapScale(double committed) {
    return committed > 1.01 ? minimumScale : doubleClickScale;
}

double committedScale(double committed, double magnification) {
    return effectiveScale(committed, magnification);
}

ZoomSize contentSize(ZoomSize container, ZoomSize fitted, double scale) {
    return {.width = std::max(container.width, fitted.width * scale),
            .height = std::max(container.height, fitted.height * scale)};
}

}  // namespace quorla::ui::AttachmentImageZoomLogic
