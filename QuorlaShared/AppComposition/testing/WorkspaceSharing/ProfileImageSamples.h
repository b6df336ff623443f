// Pictures for the profile image tests and benchmark, drawn in code and encoded by Qt.
#pragma once

#include <cstddef>
#include <string>

class QImage;

namespace quorla::app_composition::testing {

// The file Qt writes for `image` in `format` ("png", "jpeg"), at `quality` when not -1.
[[nodiscard]] std::string encodedImage(const QImage& image, const char* format, int quality = -1);

// A picture `width` wide in three vertical bands: `edge` pixels of red on the left, `edge` of blue
// on the right and green between.
[[nodiscard]] QImage bandedPicture(int width, int height, int edge);

// A header-only JPEG of exactly `size` bytes (4, or 8 and more): the start-of-image marker, APP0
// segments of zeros and the end-of-image marker.
[[nodiscard]] std::string jpegOfSize(std::size_t size);

}  // namespace quorla::app_composition::testing
