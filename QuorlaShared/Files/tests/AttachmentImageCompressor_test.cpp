/*
 * Feeds generated pictures and other bytes to the image compressor and decodes what comes back to
 * check format, size, orientation and colours. The test pictures have a different colour in each
 * corner, so a turned, mirrored or wrongly chosen image shows up as a wrong corner. The prepare
 * tests cover both switch positions: on, where still images become JPEGs, and off, where just the
 * MIME type is checked. Further tests cover the background and encoding entry points. Failures are
 * compared by error type as well as by value, since two error enums are in play.
 */
#include "Files/AttachmentImageCompressor.h"

#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <QBuffer>
#include <QByteArray>
#include <QColorSpace>
#include <QImage>
#include <QImageReader>

#include "Files/AttachmentFileImportError.h"
#include "Files/AttachmentImageCompressionError.h"
#include "Files/testing/TestImages.h"
#include "FilesTestSupport.h"

namespace quorla::files {
namespace {

using testing::colourNear;
using testing::isNear;

// What a produced file decodes to, read by content as any viewer would.
struct Decoded {
    QByteArray format;
    QImage image;
    QImageIOHandler::Transformations transformation;
};

// The reader works on the buffer and the buffer on the byte array, so all three stay alive here
// until the image has been read. Bytes that do not decode give a null image, which then fails the
// size checks of the caller.
Decoded decoded(const std::string& bytes) {
    QByteArray data = QByteArray::fromStdString(bytes);
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    // Leaves the pixels as stored. With automatic turning on, a file that still relied on its
    // rotation tag would look upright and the orientation tests could not tell the difference.
    reader.setAutoTransform(false);
    Decoded result{.format = reader.format(), .image = {}, .transformation = {}};
    result.transformation = reader.transformation();
    result.image = reader.read();
    return result;
}

// The corners clockwise from the top left, as `image` shows them.
std::vector<QColor> corners(const QImage& image) {
    return {colourNear(image, false, false), colourNear(image, true, false),
            colourNear(image, true, true), colourNear(image, false, true)};
}

// Expects the colours in the order corners() returns them, clockwise from the top left, and at
// most four of them, as the loop runs over the expected list. The comparison allows some distance
// because JPEG does not keep colours exactly.
void expectCorners(const QImage& image, const std::vector<QColor>& expected) {
    const auto actual = corners(image);
    for (std::size_t corner = 0; corner < expected.size(); ++corner) {
        SCOPED_TRACE(corner);
        EXPECT_TRUE(isNear(actual[corner], expected[corner]))
            << actual[corner].name().toStdString() << " for "
            << expected[corner].name().toStdString();
    }
}

const std::vector<QColor> kUpright = {testing::kTopLeft, testing::kTopRight, testing::kBottomRight,
                                      testing::kBottomLeft};

AttachmentImportedFile fileOf(std::string bytes, std::string name, std::string mimeType) {
    // Taken before the bytes are moved away: the initialisers below run in order, so reading
    // bytes.size() after the move would no longer give the real size.
    const auto size = static_cast<std::int64_t>(bytes.size());
    return {.bytes = std::move(bytes), .byteSize = size, .fileName = name, .mimeType = mimeType};
}

// The caller names the error enum it expects. The compressor reports a bad picture and a refused
// MIME type through different enums, so the type argument is part of what is tested.
template <class E>
std::optional<E> prepareError(AttachmentImportedFile file, bool enabled) {
    return testing::thrownError<E>(
        [&] { (void)AttachmentImageCompressor::prepare(std::move(file), enabled); });
}

// Large pictures are made once for the whole test program.
const std::string& photo() {
    static const std::string bytes =
        testing::encodedImage(testing::cornerImage(4032, 3024), "jpeg", 85);
    return bytes;
}

// A 6000 x 4000 picture behind a small first image: libheif marks the large one primary.
const std::string& heifWithPrimarySecond() {
    // The index 1 makes the second picture primary. The two differ widely in size, so a result of
    // 64 x 48 would reveal that the first one was used.
    static const std::string bytes =
        testing::heic({testing::cornerImage(64, 48), testing::cornerImage(6000, 4000)}, 1);
    return bytes;
}

TEST(AttachmentImageCompressorTest, APhotoBecomesAJPEGOfAtMost2560Pixels) {
    // The longer side drops from 4032 to 2560 and the shorter follows: 3024 * 2560 / 4032 = 1920.
    // The upper-case extension is replaced as well, not kept beside the new one.
    const auto prepared =
        AttachmentImageCompressor::prepare(fileOf(photo(), "IMG_0001.JPG", "image/jpeg"), true);

    EXPECT_EQ(prepared.fileName, "IMG_0001.jpg");
    EXPECT_EQ(prepared.mimeType, "image/jpeg");
    EXPECT_EQ(prepared.byteSize, static_cast<std::int64_t>(prepared.bytes.size()));
    const auto jpeg = decoded(prepared.bytes);
    EXPECT_EQ(jpeg.format, "jpeg");
    EXPECT_EQ(jpeg.image.size(), QSize(2560, 1920));
    expectCorners(jpeg.image, kUpright);
}

TEST(AttachmentImageCompressorTest, APhotoTaggedRotatedComesOutUprightWithoutTheTag) {
    // Orientation 6 means the stored picture must be turned a quarter clockwise for viewing. The
    // stored 4032 x 3024 is thus seen as 3024 x 4032, which shrinks to 1920 x 2560.
    const auto tagged = testing::jpegWithOrientation(testing::cornerImage(4032, 3024), 6);

    const auto prepared =
        AttachmentImageCompressor::prepare(fileOf(tagged, "IMG_0002.jpeg", "image/jpeg"), true);

    const auto jpeg = decoded(prepared.bytes);
    EXPECT_EQ(jpeg.image.size(), QSize(1920, 2560));
    EXPECT_EQ(jpeg.transformation, QImageIOHandler::TransformationNone);
    // The length is given because the marker ends in two NULs, where a plain literal would be cut
    // to "Exif". A tag left on pixels already turned would make viewers turn them a second time.
    EXPECT_EQ(prepared.bytes.find(std::string("Exif\0\0", 6)), std::string::npos);
    // Turned a quarter clockwise: the stored bottom-left corner is now at the top left.
    expectCorners(jpeg.image, {testing::kBottomLeft, testing::kTopLeft, testing::kTopRight,
                               testing::kBottomRight});
}

TEST(AttachmentImageCompressorTest, StillImagesOfEveryFormatBecomeJPEGsOfTheirOwnSize) {
    struct Row {
        std::string name;
        std::string bytes;
        std::string mimeType;
        QSize size;
    };
    // All sizes lie below the limit of 2560, so nothing may be scaled up or down. The 16-bit row
    // starts from pixels deeper than the 8 bits per channel that the JPEG holds.
    const std::vector<Row> rows = {
        {"a PNG",
         testing::encodedImage(testing::cornerImage(800, 600), "png"),
         "image/png",
         {800, 600}},
        {"a WebP",
         testing::encodedImage(testing::cornerImage(320, 200), "webp", 90),
         "image/webp",
         {320, 200}},
        {"a TIFF",
         testing::encodedImage(testing::cornerImage(300, 200), "tiff"),
         "image/tiff",
         {300, 200}},
        {"a HEIC", testing::heic({testing::cornerImage(256, 128)}), "image/heic", {256, 128}},
        {"a 16-bit PNG",
         testing::encodedImage(testing::cornerImage(200, 100, QImage::Format_RGBA64), "png"),
         "image/png",
         {200, 100}},
    };
    for (const auto& [name, bytes, mimeType, size] : rows) {
        SCOPED_TRACE(name);
        // Ends the test if a sample could not be encoded, so that a missing image format is not
        // mistaken for a fault of the compressor.
        ASSERT_FALSE(bytes.empty());

        const auto prepared =
            AttachmentImageCompressor::prepare(fileOf(bytes, "picture.data", mimeType), true);

        // The extension is swapped whatever it was: "picture.data" turns into "picture.jpg", with
        // the part before the dot kept.
        EXPECT_EQ(prepared.fileName, "picture.jpg");
        EXPECT_EQ(prepared.mimeType, "image/jpeg");
        const auto jpeg = decoded(prepared.bytes);
        EXPECT_EQ(jpeg.format, "jpeg");
        EXPECT_EQ(jpeg.image.size(), size);
        expectCorners(jpeg.image, kUpright);
    }
}

TEST(AttachmentImageCompressorTest, APNGLargerAsAJPEGIsStillReencoded) {
    // Large even areas pack very well as PNG, so the JPEG comes out bigger. The compressor must
    // not fall back to the smaller original, and the size check below makes sure the sample really
    // is such a case.
    const auto png = testing::encodedImage(testing::cornerImage(800, 600), "png");

    const auto prepared =
        AttachmentImageCompressor::prepare(fileOf(png, "flat.png", "image/png"), true);

    EXPECT_GT(prepared.bytes.size(), png.size());
    EXPECT_EQ(prepared.mimeType, "image/jpeg");
}

TEST(AttachmentImageCompressorTest, KeepsAnimatedGIFsAndWhatIsNoImage) {
    struct Row {
        std::string name;
        std::string bytes;
        std::string mimeType;
        bool kept;
    };
    // A GIF counts as animated when it has more than one frame and at least one control block,
    // even one with a delay of 0. One frame with a delay, or two frames without a control block,
    // is a still image and is encoded again. The PDF is kept because its type is accepted although
    // it is not a picture.
    const std::vector<Row> rows = {
        {"2 frames with delays",
         testing::gif(
             {{.withControl = true, .delay = 10}, {.withControl = true, .delay = 10, .colour = 1}}),
         "image/gif", true},
        {"2 frames, one with a delay of 0",
         testing::gif({{.withControl = true, .delay = 0}, {.colour = 1}}), "image/gif", true},
        {"a PDF", "%PDF-1.4\n1 0 obj << >> endobj\ntrailer << >>\n%%EOF\n", "application/pdf",
         true},
        {"1 frame with a delay", testing::gif({{.withControl = true, .delay = 10}}), "image/gif",
         false},
        {"2 frames without any control block", testing::gif({{}, {.colour = 1}}), "image/gif",
         false},
    };
    for (const auto& [name, bytes, mimeType, kept] : rows) {
        SCOPED_TRACE(name);
        const auto file = fileOf(bytes, "moving.gif", mimeType);

        const auto prepared = AttachmentImageCompressor::prepare(file, true);

        if (kept) {
            // Compares the whole file, so name, type, size and bytes must all be unchanged.
            EXPECT_EQ(prepared, file);
        } else {
            EXPECT_EQ(prepared.mimeType, "image/jpeg");
            EXPECT_EQ(prepared.fileName, "moving.jpg");
            const auto jpeg = decoded(prepared.bytes);
            EXPECT_EQ(jpeg.image.size(), QSize(4, 4));
            // Red is the colour of the first frame, which is the one a still GIF is made from.
            EXPECT_TRUE(isNear(jpeg.image.pixelColor(1, 1), QColor(255, 0, 0)));
        }
    }
}

TEST(AttachmentImageCompressorTest, BytesThatAreNoImageAreUnreadableOnlyUnderAnImageType) {
    // The declared type decides which error comes out. Under image/png, undecodable or empty bytes
    // are a broken picture; under a type that is not accepted, the same "abc" is an unsupported
    // file instead.
    EXPECT_EQ(
        prepareError<AttachmentImageCompressionError>(fileOf("abc", "a.png", "image/png"), true),
        AttachmentImageCompressionError::unreadable);
    EXPECT_EQ(prepareError<AttachmentImageCompressionError>(fileOf("", "a.png", "image/png"), true),
              AttachmentImageCompressionError::unreadable);
    EXPECT_EQ(prepareError<AttachmentFileImportError>(
                  fileOf("abc", "a.bin", "application/octet-stream"), true),
              AttachmentFileImportError::unsupportedMime);
}

TEST(AttachmentImageCompressorTest, APrimaryImageThatIsNotTheFirstIsTheOneReencoded) {
    const auto prepared = AttachmentImageCompressor::prepare(
        fileOf(heifWithPrimarySecond(), "IMG_0003.HEIC", "image/heic"), true);

    const auto jpeg = decoded(prepared.bytes);
    // The shorter side is rounded to the nearest pixel: 4000 * 2560 / 6000 = 1706.67 becomes 1707.
    EXPECT_EQ(jpeg.image.size(), QSize(2560, 1707));
    expectCorners(jpeg.image, kUpright);
}

TEST(AttachmentImageCompressorTest, OffOnlyChecksTheMimeType) {
    const auto png = testing::encodedImage(testing::cornerImage(40, 30), "png");
    const auto heic = testing::heic({testing::cornerImage(64, 64)});
    struct Row {
        std::string name;
        AttachmentImportedFile file;
        // The type the file should carry afterwards, or nothing where the file must be refused.
        std::optional<std::string> mimeType;
    };
    // With compression off, a PNG declared as JPEG passes with its wrong label. HEIC and HEIF are
    // the exception: their bytes are looked at, the label is corrected to match the brand, and
    // bytes of neither kind are refused. Types are compared with regard to letter case, so
    // "image/PNG" is refused. TIFF is refused here though it is accepted for conversion when
    // compression is on.
    const std::vector<Row> rows = {
        {"a PNG", fileOf(png, "shot.png", "image/png"), "image/png"},
        {"a PNG said to be a JPEG", fileOf(png, "shot.jpg", "image/jpeg"), "image/jpeg"},
        {"a PDF", fileOf("%PDF-1.4", "a.pdf", "application/pdf"), "application/pdf"},
        {"a HEIC", fileOf(heic, "p.heic", "image/heic"), "image/heic"},
        {"a HEIC said to be a HEIF", fileOf(heic, "p.heif", "image/heif"), "image/heic"},
        {"a HEIF with only the general brand said to be a HEIC",
         fileOf(testing::withOnlyGeneralBrand(heic), "p.heic", "image/heic"), "image/heif"},
        {"a HEIC type on bytes of neither", fileOf(png, "p.heic", "image/heic"), std::nullopt},
        {"a TIFF",
         fileOf(testing::encodedImage(testing::cornerImage(8, 8), "tiff"), "a.tiff", "image/tiff"),
         std::nullopt},
        {"a type in other letter case", fileOf(png, "shot.png", "image/PNG"), std::nullopt},
        {"no type", fileOf(png, "shot", "application/octet-stream"), std::nullopt},
    };
    for (const auto& [name, file, mimeType] : rows) {
        SCOPED_TRACE(name);

        if (mimeType) {
            // A copy of the input with just the type replaced, so the comparison also proves that
            // bytes, size and name were left alone.
            auto expected = file;
            expected.mimeType = *mimeType;
            EXPECT_EQ(AttachmentImageCompressor::prepare(file, false), expected);
        } else {
            EXPECT_EQ(prepareError<AttachmentFileImportError>(file, false),
                      AttachmentFileImportError::unsupportedMime);
        }
    }
}

TEST(AttachmentImageCompressorTest, BackgroundsBecomeJPEGsNoLargerThanAsked) {
    const auto png = testing::encodedImage(testing::cornerImage(1000, 500), "png");
    struct Row {
        std::int64_t maximum;
        QSize size;
    };
    // A maximum of 1920 leaves the 1000 x 500 picture at its own size, while 400 scales both sides
    // by 0.4 to 400 x 200.
    for (const auto& [maximum, size] : std::vector<Row>{{1920, {1000, 500}}, {400, {400, 200}}}) {
        SCOPED_TRACE(maximum);

        const auto jpeg = decoded(AttachmentImageCompressor::backgroundJPEG(png, maximum));

        EXPECT_EQ(jpeg.format, "jpeg");
        EXPECT_EQ(jpeg.image.size(), size);
        expectCorners(jpeg.image, kUpright);
    }
    // Unlike prepare(), which keeps an animated GIF as it is, a background is always a still JPEG.
    const auto animated = testing::gif({{.withControl = true, .delay = 5}, {.colour = 1}});
    EXPECT_EQ(decoded(AttachmentImageCompressor::backgroundJPEG(animated, 100)).format, "jpeg");
}

TEST(AttachmentImageCompressorTest, ABackgroundOfAPrimaryImageThatIsNotTheFirst) {
    // The choice of the primary image has to hold on this path too, not just in prepare().
    const auto jpeg =
        decoded(AttachmentImageCompressor::backgroundJPEG(heifWithPrimarySecond(), 2560));

    EXPECT_EQ(jpeg.image.size(), QSize(2560, 1707));
    expectCorners(jpeg.image, kUpright);
}

TEST(AttachmentImageCompressorTest, ABackgroundNeedsAnImageAndASizeOfAtLeastOne) {
    const auto png = testing::encodedImage(testing::cornerImage(10, 10), "png");
    // Runs one background request and hands back its error, or nothing if none of this type was
    // thrown.
    const auto unreadable = [](std::string_view bytes, std::int64_t maximum) {
        return testing::thrownError<AttachmentImageCompressionError>(
            [&] { (void)AttachmentImageCompressor::backgroundJPEG(bytes, maximum); });
    };

    // A maximum below 1 is reported as unreadable even though the picture itself is fine; it is
    // not raised to 1. The last check shows that 1 is the smallest maximum that works.
    EXPECT_EQ(unreadable(png, 0), AttachmentImageCompressionError::unreadable);
    EXPECT_EQ(unreadable(png, -1), AttachmentImageCompressionError::unreadable);
    EXPECT_EQ(unreadable("not an image", 1920), AttachmentImageCompressionError::unreadable);
    EXPECT_EQ(unreadable("", 1920), AttachmentImageCompressionError::unreadable);
    EXPECT_EQ(decoded(AttachmentImageCompressor::backgroundJPEG(png, 1)).image.size(), QSize(1, 1));
}

TEST(AttachmentImageCompressorTest, EncodesInSRGB) {
    const QColor colour(200, 100, 50);
    QImage wide(64, 64, QImage::Format_RGB32);
    wide.fill(colour);
    // Tagging does not change the pixels, but the conversion on the next line needs a known source
    // space and would otherwise do nothing.
    wide.setColorSpace(QColorSpace::SRgb);
    wide.convertToColorSpace(QColorSpace::DisplayP3);
    // Makes sure the numbers in the pixels really moved by more than the tolerance. Otherwise an
    // encoder that ignored the colour space would pass as well.
    ASSERT_FALSE(isNear(wide.pixelColor(10, 10), colour, 6));

    // The encoder has to convert back to sRGB, which restores 200, 100, 50 within 6. Writing the
    // Display P3 numbers unconverted would give a visibly different colour.
    const auto jpeg = decoded(AttachmentImageCompressor::encodeJPEG(wide));

    EXPECT_TRUE(isNear(jpeg.image.pixelColor(10, 10), colour, 6))
        << jpeg.image.pixelColor(10, 10).name().toStdString();
    EXPECT_EQ(testing::thrownError<AttachmentImageCompressionError>(
                  [] { (void)AttachmentImageCompressor::encodeJPEG(QImage()); }),
              AttachmentImageCompressionError::encodingFailed);
}

TEST(AttachmentImageCompressorTest, PutsTransparentPixelsOverWhite) {
    for (const auto format : {QImage::Format_ARGB32, QImage::Format_RGBA64}) {
        SCOPED_TRACE(format);
        // Opaque blue on the left half, transparent on the right.
        QImage translucent(64, 64, format);
        // A new QImage has undefined pixels, so it is filled first. This transparent value is
        // black with zero alpha: merely dropping the alpha channel would turn the right half
        // black, not white.
        translucent.fill(Qt::transparent);
        for (int y = 0; y < 64; ++y) {
            for (int x = 0; x < 32; ++x) {
                translucent.setPixelColor(x, y, QColor(0, 0, 255));
            }
        }
        const auto png = testing::encodedImage(translucent, "png");
        // Proves that the sample decodes in the intended pixel format, so that the 8-bit and the
        // 16-bit case are both really exercised.
        ASSERT_EQ(QImage::fromData(QByteArray::fromStdString(png)).format(), format);

        const auto prepared =
            AttachmentImageCompressor::prepare(fileOf(png, "cut-out.png", "image/png"), true);

        const auto jpeg = decoded(prepared.bytes);
        // Both sampled pixels lie 24 columns away from the edge at column 32, where JPEG would
        // blur blue into white.
        EXPECT_TRUE(isNear(jpeg.image.pixelColor(8, 8), QColor(0, 0, 255)));
        EXPECT_TRUE(isNear(jpeg.image.pixelColor(56, 8), QColor(255, 255, 255), 4))
            << jpeg.image.pixelColor(56, 8).name().toStdString();
    }
}

}  // namespace
}  // namespace quorla::files
