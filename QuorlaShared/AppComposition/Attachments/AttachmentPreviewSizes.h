// The largest sides, in pixels, of the attachment images the task detail decodes.
#pragma once

#include <cstdint>

namespace quorla::app_composition::AttachmentPreviewSizes {

// Every thumbnail load.
inline constexpr std::int64_t thumbnailMaxPixelSize = 240;
// What the image viewer asks viewerImage for.
inline constexpr std::int64_t viewerMaxPixelSize = 4096;

}  // namespace quorla::app_composition::AttachmentPreviewSizes
