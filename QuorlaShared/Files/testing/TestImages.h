// Real image files for the image work's tests and benchmark, written with Qt's writers, libheif's
// encoder or by hand (GIF, which Qt cannot write, and the EXIF block of a JPEG).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <QColor>
#include <QImage>

namespace quorla::files::testing {

// The corner colours of cornerImage, clockwise from the top left.
inline const QColor kTopLeft{220, 30, 30};
inline const QColor kTopRight{30, 200, 40};
inline const QColor kBottomRight{240, 230, 40};
inline const QColor kBottomLeft{40, 50, 220};

// A picture whose four quarters have the corner colours, so a decoded copy shows its size and
// orientation. Any format Qt converts to.
[[nodiscard]] QImage cornerImage(int width, int height,
                                 QImage::Format format = QImage::Format_RGB32);

// The colour of `image` at a corner's centre, `inset` pixels in (1 = the corner itself).
[[nodiscard]] QColor colourNear(const QImage& image, bool right, bool bottom, int inset = 4);

// Whether each channel lies within `tolerance` of `expected`.
[[nodiscard]] bool isNear(const QColor& actual, const QColor& expected, int tolerance = 24);

// `image` written by Qt's writer of `format` ("png", "jpeg", "webp", "tiff"); empty on failure.
[[nodiscard]] std::string encodedImage(const QImage& image, const char* format, int quality = -1);

// A JPEG of `image` carrying an EXIF block whose orientation tag is `orientation`.
[[nodiscard]] std::string jpegWithOrientation(const QImage& image, int orientation);

// One frame of a hand-written GIF: 4 x 4 pixels of palette colour `colour` (0 red, 1 blue), after a
// Graphic Control Extension of `delay` hundredths of a second when `withControl`.
struct GIFFrame {
    bool withControl = false;
    std::uint16_t delay = 0;
    std::uint8_t colour = 0;
};
[[nodiscard]] std::string gif(const std::vector<GIFFrame>& frames);

// A HEIC (HEVC) of `images` in one file, the one at `primary` marked primary. Encoded by libheif at
// its fastest setting; slow for large pictures.
[[nodiscard]] std::string heic(const std::vector<QImage>& images, int primary = 0);

// `heic` with every HEVC brand of its "ftyp" box replaced by the general brand "mif1".
[[nodiscard]] std::string withOnlyGeneralBrand(std::string heic);

// A 4032 x 3024 JPEG with the detail of a photo: about 1.7 MB.
[[nodiscard]] std::string photoLikeJPEG();

}  // namespace quorla::files::testing
