/*
 * Builds image files in memory for tests, as byte strings. The pictures come from cornerImage or
 * the caller and go through Qt's writers or libheif, while the GIF and the EXIF segment are
 * assembled byte by byte with append16. colourNear and isNear then check a decoded copy by its
 * corner colours, with a tolerance that absorbs lossy coding. Encoder failures surface
 * differently: encodedImage returns an empty string, while heic throws.
 */
#include "Files/testing/TestImages.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <string_view>

#include <libheif/heif.h>
#include <QBuffer>
#include <QByteArray>
#include <QImageWriter>

namespace quorla::files::testing {
namespace {

// TIFF data marked "MM" needs the high byte first and GIF the low byte first: 0x0112 becomes 01 12
// or 12 01.
void append16(std::string& bytes, std::uint16_t value, bool bigEndian) {
    const char high = static_cast<char>(value >> 8);
    const char low = static_cast<char>(value & 0xFF);
    bytes += bigEndian ? std::string{high, low} : std::string{low, high};
}

// The image data of one frame: every pixel `colour`, each code followed by a clear code so the
// code width stays at 3 bits (LZW minimum code size 2: clear 4, end 5).
std::string lzwPixels(int pixels, std::uint8_t colour) {
    std::vector<int> codes{4};
    for (int i = 0; i < pixels; ++i) {
        codes.push_back(colour);
        codes.push_back(4);
    }
    codes.push_back(5);
    std::string packed;
    unsigned accumulator = 0;
    int bits = 0;
    for (const int code : codes) {
        // Codes are packed from the lowest bit up. Codes 4, 1, 4 make 4 + (1 << 3) + (4 << 6) =
        // 268, so byte 0x0C goes out and one bit, a 1, stays for the next code.
        accumulator |= static_cast<unsigned>(code) << bits;
        bits += 3;
        while (bits >= 8) {
            packed += static_cast<char>(accumulator & 0xFF);
            accumulator >>= 8;
            bits -= 8;
        }
    }
    // The last codes rarely end on a byte boundary. A 4 x 4 frame has 34 codes, or 102 bits: 12
    // full bytes and 6 bits that are flushed here.
    if (bits > 0) {
        packed += static_cast<char>(accumulator & 0xFF);
    }
    std::string blocks;
    // GIF stores the data in sub-blocks of at most 255 bytes, each led by its length, and a zero
    // length ends them.
    for (std::size_t at = 0; at < packed.size(); at += 255) {
        const auto chunk = packed.substr(at, 255);
        blocks += static_cast<char>(chunk.size());
        blocks += chunk;
    }
    return blocks + '\0';
}

// libheif's write callback: `userdata` is the string heic passed to heif_context_write, and the
// bytes are appended to it.
heif_error appendHeif(heif_context*, const void* data, size_t size, void* userdata) {
    static_cast<std::string*>(userdata)->append(static_cast<const char*>(data), size);
    return {heif_error_Ok, heif_suberror_Unspecified, "ok"};
}

// Turns libheif's error codes into exceptions, so heic can release its context and encoder in one
// catch block.
void require(const heif_error& error, const char* what) {
    if (error.code != heif_error_Ok) {
        throw std::runtime_error(std::string("libheif could not ") + what + ": " + error.message);
    }
}

}  // namespace

QImage cornerImage(int width, int height, QImage::Format format) {
    // Built in a 32-bit format so that whole QRgb rows can be copied in; the requested format is
    // applied at the end.
    QImage image(width, height, QImage::Format_ARGB32);
    // Two rows, copied down: large pictures are made quickly.
    std::vector<QRgb> top(static_cast<std::size_t>(width));
    std::vector<QRgb> bottom(static_cast<std::size_t>(width));
    for (int x = 0; x < width; ++x) {
        // With an odd size the right and bottom parts get the extra pixel: at width 5, columns 0
        // and 1 are left and 2 to 4 right.
        const bool right = x >= width / 2;
        top[static_cast<std::size_t>(x)] = (right ? kTopRight : kTopLeft).rgb();
        bottom[static_cast<std::size_t>(x)] = (right ? kBottomRight : kBottomLeft).rgb();
    }
    for (int y = 0; y < height; ++y) {
        std::memcpy(image.scanLine(y), (y >= height / 2 ? bottom : top).data(),
                    static_cast<std::size_t>(width) * sizeof(QRgb));
    }
    return image.convertToFormat(format);
}

// In a picture 100 wide, inset 4 reads column 3 on the left and 96 on the right, equally far from
// both edges. An inset below 1 or above the size falls outside the picture.
QColor colourNear(const QImage& image, bool right, bool bottom, int inset) {
    const int x = right ? image.width() - inset : inset - 1;
    const int y = bottom ? image.height() - inset : inset - 1;
    return image.pixelColor(x, y);
}

// The limits are inclusive and alpha is not compared.
bool isNear(const QColor& actual, const QColor& expected, int tolerance) {
    return std::abs(actual.red() - expected.red()) <= tolerance &&
           std::abs(actual.green() - expected.green()) <= tolerance &&
           std::abs(actual.blue() - expected.blue()) <= tolerance;
}

std::string encodedImage(const QImage& image, const char* format, int quality) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    // A negative quality leaves the writer at its own default.
    if (quality >= 0) {
        writer.setQuality(quality);
    }
    // A failed write may have left partial bytes in the buffer, so they are dropped for an empty
    // string.
    return writer.write(image) ? bytes.toStdString() : std::string();
}

// Splices an APP1 segment into an ordinary JPEG. The orientation is written unchecked, which lets
// a test store values outside 1 to 8. If encoding failed, the empty string makes substr(2) throw
// std::out_of_range.
std::string jpegWithOrientation(const QImage& image, int orientation) {
    const auto jpeg = encodedImage(image, "jpeg", 90);
    // "Exif\0\0", a big-endian TIFF header, and one IFD with the orientation (tag 0x0112, SHORT).
    std::string exif("Exif\0\0MM\0\x2A\0\0\0\x08", 14);
    // The IFD starts at offset 8 from "MM", directly after the header, with its entry count.
    append16(exif, 1, true);
    append16(exif, 0x0112, true);
    append16(exif, 3, true);
    exif += std::string("\0\0\0\x01", 4);
    append16(exif, static_cast<std::uint16_t>(orientation), true);
    // The value field is four bytes wide and a SHORT fills the first two, so the rest is padding.
    // The four zero bytes after it say that no further IFD follows.
    exif += std::string(2, '\0');
    exif += std::string(4, '\0');
    std::string segment("\xFF\xE1", 2);
    // The length counts its own two bytes but not the marker: 32 bytes of EXIF data give 34.
    append16(segment, static_cast<std::uint16_t>(exif.size() + 2), true);
    // Right after the start-of-image marker.
    return jpeg.substr(0, 2) + segment + exif + jpeg.substr(2);
}

std::string gif(const std::vector<GIFFrame>& frames) {
    constexpr std::uint16_t kSide = 4;
    std::string bytes = "GIF89a";
    append16(bytes, kSide, false);
    append16(bytes, kSide, false);
    // A global colour table of 2 entries (size field 0): red, blue.
    bytes += std::string("\x80\x00\x00", 3);
    // The explicit length is needed because the literal holds zero bytes, at which a plain C
    // string would stop.
    bytes += std::string("\xFF\x00\x00\x00\x00\xFF", 6);
    for (const auto& frame : frames) {
        if (frame.withControl) {
            // Introducer, label, a block size of 4 and no flags. The delay, an unused transparent
            // index and the block terminator follow.
            bytes += std::string("\x21\xF9\x04\x00", 4);
            append16(bytes, frame.delay, false);
            bytes += std::string("\x00\x00", 2);
        }
        bytes += '\x2C';
        append16(bytes, 0, false);
        append16(bytes, 0, false);
        append16(bytes, kSide, false);
        append16(bytes, kSide, false);
        // No local colour table and no interlacing, so the pixels use the global red and blue.
        bytes += '\0';
        // The LZW minimum code size, which must agree with the clear and end codes that lzwPixels
        // writes.
        bytes += '\x02';
        bytes += lzwPixels(kSide * kSide, frame.colour);
    }
    return bytes + '\x3B';
}

std::string heic(const std::vector<QImage>& images, int primary) {
    heif_context* context = heif_context_alloc();
    heif_encoder* encoder = nullptr;
    std::string bytes;
    try {
        require(heif_context_get_encoder_for_format(context, heif_compression_HEVC, &encoder),
                "find a HEVC encoder");
        heif_encoder_set_lossy_quality(encoder, 60);
        heif_encoder_set_parameter(encoder, "preset", "ultrafast");
        for (std::size_t index = 0; index < images.size(); ++index) {
            // RGB888 has the same three bytes per pixel as libheif's interleaved RGB, so rows can
            // be copied unchanged.
            const QImage rgb = images[index].convertToFormat(QImage::Format_RGB888);
            heif_image* image = nullptr;
            require(heif_image_create(rgb.width(), rgb.height(), heif_colorspace_RGB,
                                      heif_chroma_interleaved_RGB, &image),
                    "create an image");
            heif_image_add_plane(image, heif_channel_interleaved, rgb.width(), rgb.height(), 8);
            int stride = 0;
            std::uint8_t* plane = heif_image_get_plane(image, heif_channel_interleaved, &stride);
            for (int row = 0; row < rgb.height(); ++row) {
                // Copied row by row because the two sides pad differently: a QImage row 5 pixels
                // wide holds 15 bytes of colour in 16, while libheif reports its own stride.
                std::memcpy(plane + static_cast<std::ptrdiff_t>(row) * stride,
                            rgb.constScanLine(row), static_cast<std::size_t>(rgb.width()) * 3);
            }
            heif_image_handle* handle = nullptr;
            const auto encoded =
                heif_context_encode_image(context, image, encoder, nullptr, &handle);
            // Released before the result is checked, so a failed encode does not leak the image
            // when require throws.
            heif_image_release(image);
            require(encoded, "encode an image");
            // An index outside `images` matches nothing, and the choice of primary image is then
            // left to libheif.
            if (static_cast<int>(index) == primary) {
                require(heif_context_set_primary_image(context, handle), "set the primary image");
            }
            heif_image_handle_release(handle);
        }
        heif_writer writer{.writer_api_version = 1, .write = appendHeif};
        require(heif_context_write(context, &writer, &bytes), "write the file");
    } catch (...) {
        if (encoder != nullptr) {
            heif_encoder_release(encoder);
        }
        heif_context_free(context);
        throw;
    }
    heif_encoder_release(encoder);
    heif_context_free(context);
    return bytes;
}

std::string withOnlyGeneralBrand(std::string heic) {
    constexpr std::array<std::string_view, 8> kHEVCBrands = {"heic", "heix", "hevc", "hevx",
                                                             "heim", "heis", "hevm", "hevs"};
    // Sixteen bytes cover the box size, its type, the major brand and the minor version, which are
    // all read or skipped below.
    if (heic.size() < 16 || heic.compare(4, 4, "ftyp") != 0) {
        throw std::runtime_error("no ftyp box first");
    }
    // The size is big-endian, and going through unsigned char keeps bytes from 0x80 up from being
    // sign-extended. Bytes 00 00 00 18 give 24, so the brands sit at 8, 16 and 20.
    const auto boxSize = (static_cast<std::size_t>(static_cast<unsigned char>(heic[0])) << 24) |
                         (static_cast<std::size_t>(static_cast<unsigned char>(heic[1])) << 16) |
                         (static_cast<std::size_t>(static_cast<unsigned char>(heic[2])) << 8) |
                         static_cast<std::size_t>(static_cast<unsigned char>(heic[3]));
    // The major brand at 8, the minor version at 12, the compatible brands from 16.
    for (std::size_t at = 8; at + 4 <= boxSize && at + 4 <= heic.size(); at += 4) {
        if (at == 12) {
            continue;
        }
        for (const auto brand : kHEVCBrands) {
            if (heic.compare(at, 4, brand) == 0) {
                // The new brand is also four bytes long, so the box size and every later offset in
                // the file stay valid.
                heic.replace(at, 4, "mif1");
            }
        }
    }
    return heic;
}

// Draws smooth gradients, a tiled pattern and noise, so the JPEG does not compress like a flat
// picture. The fixed seed gives the same pixels on every run.
std::string photoLikeJPEG() {
    constexpr int kWidth = 4032;
    constexpr int kHeight = 3024;
    QImage image(kWidth, kHeight, QImage::Format_RGB32);
    std::uint32_t noise = 12345;
    for (int y = 0; y < kHeight; ++y) {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < kWidth; ++x) {
            noise = noise * 1664525U + 1013904223U;
            // Uses the generator's top byte, giving a grain from -12 to 11. At x = 2016 red is 127
            // plus that grain, and the clamp matters near the edges, where the sum could leave 0
            // to 255.
            const int grain = static_cast<int>((noise >> 24) % 24) - 12;
            const int red = std::clamp(x * 255 / kWidth + grain, 0, 255);
            const int green = std::clamp(y * 255 / kHeight + grain / 2, 0, 255);
            // Tiles of 64 x 48 pixels alternate between a blue of 80 and 170 before the grain.
            const int blue = std::clamp(((x / 64 + y / 48) % 2) * 90 + 80 + grain, 0, 255);
            row[x] = qRgb(red, green, blue);
        }
    }
    return encodedImage(image, "jpeg", 83);
}

}  // namespace quorla::files::testing
