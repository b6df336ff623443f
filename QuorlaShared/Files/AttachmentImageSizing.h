// The pixel sizes the image work scales to: pure arithmetic, no decoder.
#pragma once

#include <cstdint>

namespace quorla::files {

struct AttachmentPixelSize {
    std::int64_t width = 0;
    std::int64_t height = 0;

    bool operator==(const AttachmentPixelSize&) const = default;
};

// The size whose longer side is `maximumPixelSize` (or the image's own, when that is smaller) and
// whose other side is round-half-away-from-zero(other × long' / long), at least 1. Sizes below 1
// are taken as 1.
[[nodiscard]] AttachmentPixelSize thumbnailSize(std::int64_t width, std::int64_t height,
                                                std::int64_t maximumPixelSize);

// 8, 4 or 2, the largest whose integer division of `longSide` still leaves at least `target`; else
// 1. For 6000 and 2560 it is 2, for 20480 and 2560 it is 8.
[[nodiscard]] int subsampleFactor(std::int64_t longSide, std::int64_t target);

}  // namespace quorla::files
