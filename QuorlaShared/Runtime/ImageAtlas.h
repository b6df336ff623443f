// The size of the texture Qt Quick packs a window's small images into.
#pragma once

namespace quorla::runtime {

// Asks Qt Quick for an image atlas of 512 × 512 pixels, keeping a width or a height the
// environment already gives; call before the first window renders.
void limitImageAtlas();

}  // namespace quorla::runtime
