/*
 * Computes target sizes and decoder reduction factors from integers alone.
 */
#include "Files/AttachmentImageSizing.h"

#include <algorithm>
#include <cmath>

namespace quorla::files {

AttachmentPixelSize thumbnailSize(std::int64_t width, std::int64_t height,
                                  std::int64_t maximumPixelSize) {
    width = std::max<std::int64_t>(width, 1);
    height = std::max<std::int64_t>(height, 1);
    const auto longSide = std::max(width, height);
    // Both sides were raised to at least 1 first, so the clamp's upper bound is never below its
    // lower one and the division never meets 0.
    const auto target = std::clamp<std::int64_t>(maximumPixelSize, 1, longSide);
    // std::round rounds halves away from zero.
    const auto scaled = [&](std::int64_t side) {
        return std::max<std::int64_t>(
            1, static_cast<std::int64_t>(
                   std::round(static_cast<double>(side) * static_cast<double>(target) /
                              static_cast<double>(longSide))));
    };
    // 4000 x 3000 at 1000 gives 1000 x 750; 10000 x 1 at 100 gives 100 x 1.
    return width >= height ? AttachmentPixelSize{target, scaled(height)}
                           : AttachmentPixelSize{scaled(width), target};
}

int subsampleFactor(std::int64_t longSide, std::int64_t target) {
    // Largest first, so the first match wins: 12000 / 8 = 1500 misses 2560, 12000 / 4 = 3000
    // reaches it.
    for (const int factor : {8, 4, 2}) {
        if (longSide / factor >= target) {
            return factor;
        }
    }
    return 1;
}

}  // namespace quorla::files
