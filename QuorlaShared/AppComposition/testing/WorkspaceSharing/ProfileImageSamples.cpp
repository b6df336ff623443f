/*
 * Builds image files in memory: pictures are drawn and encoded through Qt, while a JPEG of an
 * exact size is put together by hand from markers and segments, as an encoder gives no control
 * over the byte count.
 */
#include "AppComposition/testing/WorkspaceSharing/ProfileImageSamples.h"

#include <algorithm>
#include <stdexcept>

#include <QBuffer>
#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QImageWriter>

namespace quorla::app_composition::testing {

std::string encodedImage(const QImage& image, const char* format, int quality) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    writer.setQuality(quality);
    if (!writer.write(image)) {
        throw std::runtime_error("the sample image could not be encoded");
    }
    // The size is passed along because encoded data can contain zero bytes.
    return {bytes.constData(), static_cast<std::size_t>(bytes.size())};
}

QImage bandedPicture(int width, int height, int edge) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(QColor(0, 255, 0));
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < edge; ++x) {
            image.setPixelColor(x, y, QColor(255, 0, 0));
            image.setPixelColor(width - 1 - x, y, QColor(0, 0, 255));
        }
    }
    return image;
}

std::string jpegOfSize(std::size_t size) {
    if (size < 4 || (size > 4 && size < 8)) {
        throw std::invalid_argument("no JPEG of markers and whole segments has that size");
    }
    constexpr std::size_t kLargestSegment = 2 + 65535;
    std::string jpeg("\xFF\xD8", 2);
    std::size_t left = size - 4;
    while (left > 0) {
        std::size_t segment = std::min(left, kLargestSegment);
        // What is left after this segment must fit one of at least 4 bytes.
        if (left - segment > 0 && left - segment < 4) {
            // Size 65543 leaves 65539 bytes: a full segment of 65537 would strand 2, so it shrinks
            // to 65533 and the last one takes 6.
            segment -= 4;
        }
        // The length field counts its own two bytes but not the marker, high byte first; a 4-byte
        // segment has length 2 and no zeros.
        const std::size_t length = segment - 2;
        jpeg += '\xFF';
        jpeg += '\xE0';
        jpeg += static_cast<char>(length >> 8U);
        jpeg += static_cast<char>(length & 0xFFU);
        jpeg.append(length - 2, '\0');
        left -= segment;
    }
    jpeg.append("\xFF\xD9", 2);
    return jpeg;
}

}  // namespace quorla::app_composition::testing
