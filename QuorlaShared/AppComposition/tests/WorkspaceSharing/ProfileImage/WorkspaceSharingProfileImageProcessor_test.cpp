#include "AppComposition/WorkspaceSharing/ProfileImage/WorkspaceSharingProfileImageProcessor.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <type_traits>

#include <QColor>
#include <QImage>
#include <QImageReader>
#include <QPainter>
#include <QScopeGuard>

#include "AppComposition/WorkspaceSharing/ProfileImage/WorkspaceSharingProfileImageError.h"
#include "AppComposition/testing/WorkspaceSharing/ProfileImageSamples.h"
#include "AppLogic/WorkspaceSharing/ProfileImageByteInspection.h"

namespace quorla::app_composition {
namespace profile_image_processor_test {

namespace Processor = WorkspaceSharingProfileImageProcessor;
using testing::bandedPicture;
using testing::encodedImage;
using testing::jpegOfSize;
using Case = WorkspaceSharingProfileImageError::Case;

// JPEG at quality 90 moves flat colours by a few steps, and more right at an edge.
constexpr int kTolerance = 24;

bool near(const QColor& actual, const QColor& expected) {
    return std::abs(actual.red() - expected.red()) <= kTolerance &&
           std::abs(actual.green() - expected.green()) <= kTolerance &&
           std::abs(actual.blue() - expected.blue()) <= kTolerance;
}

QImage decodedResult(const WorkspaceSharingProcessedProfileImage& processed) {
    return QImage::fromData(
        QByteArray(processed.data.data(), static_cast<qsizetype>(processed.data.size())), "JPEG");
}

// Every sampled pixel of the 512 x 512 result (a grid 16 pixels in from the edges) whose
// position `where` accepts is near `expected`.
void expectColourWhere(const QImage& result, const std::function<bool(int, int)>& where,
                       const QColor& expected, const char* name) {
    ASSERT_EQ(result.size(), QSize(512, 512)) << name;
    for (int y = 16; y < 512; y += 32) {
        for (int x = 16; x < 512; x += 32) {
            if (where(x, y)) {
                const QColor actual = result.pixelColor(x, y);
                EXPECT_TRUE(near(actual, expected))
                    << name << " at " << x << "," << y << ": " << actual.name().toStdString()
                    << " not " << expected.name().toStdString();
            }
        }
    }
}

const auto kEverywhere = [](int, int) { return true; };

TEST(WorkspaceSharingProfileImageProcessor, CropsTheCentredSquareScaledToTheCanvas) {
    struct CropCase {
        const char* name;
        QImage picture;
    };
    // The middle of each picture is green and its overhanging ends red and blue; a crop off centre
    // or a scale that does not fill the canvas shows a band or white.
    QImage tall(100, 300, QImage::Format_RGB32);
    tall.fill(QColor(0, 255, 0));
    QPainter painter(&tall);
    painter.fillRect(0, 0, 100, 100, QColor(255, 0, 0));
    painter.fillRect(0, 200, 100, 100, QColor(0, 0, 255));
    painter.end();
    const CropCase cases[] = {
        {"1000 x 500 scaled down", bandedPicture(1000, 500, 200)},
        {"100 x 300 scaled up", tall},
        {"3000 x 2000 decoded small", bandedPicture(3000, 2000, 450)},
    };
    for (const auto& c : cases) {
        for (const char* format : {"png", "jpeg"}) {
            const auto processed = Processor::process(encodedImage(c.picture, format));
            EXPECT_EQ(processed.width, 512);
            EXPECT_EQ(processed.height, 512);
            EXPECT_LE(processed.byteSize(), Processor::kMaximumByteSize);
            // A band may bleed a little into the edge pixels through smoothing and JPEG blocks.
            expectColourWhere(decodedResult(processed), kEverywhere, QColor(0, 255, 0), c.name);
        }
    }
}

TEST(WorkspaceSharingProfileImageProcessor, TheResultIsAJpegWithoutMetadata) {
    QImage picture = bandedPicture(800, 600, 100);
    // Qt writes text keys as JPEG comments; the result must not carry them.
    picture.setText("Description", "holiday");
    const auto processed = Processor::process(encodedImage(picture, "jpeg"));
    ASSERT_GE(processed.data.size(), 2U);
    EXPECT_EQ(processed.data.substr(0, 2), std::string("\xFF\xD8", 2));
    EXPECT_EQ(processed.mimeType(), "image/jpeg");
    const auto containsMetadata =
        app_logic::ProfileImageByteInspection::jpegContainsMetadata(processed.data);
    ASSERT_TRUE(containsMetadata.has_value());
    EXPECT_FALSE(*containsMetadata);
    EXPECT_FALSE(decodedResult(processed).isNull());
}

TEST(WorkspaceSharingProfileImageProcessor, TransparentAreasComeOutWhite) {
    QImage picture(400, 400, QImage::Format_ARGB32);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.fillRect(200, 0, 200, 400, QColor(0, 0, 255));
    painter.end();
    const auto result = decodedResult(Processor::process(encodedImage(picture, "png")));
    expectColourWhere(
        result, [](int x, int) { return x < 240; }, QColor(255, 255, 255), "the transparent half");
    expectColourWhere(
        result, [](int x, int) { return x > 272; }, QColor(0, 0, 255), "the opaque half");
}

// The bytes of an APP1 segment holding EXIF with one tag: orientation 6 (turn 90 degrees
// clockwise to show), in big-endian TIFF.
std::string exifOrientationSix() {
    const std::string payload(
        "Exif\0\0"
        "MM\0\x2A\0\0\0\x08"
        "\0\x01"
        "\x01\x12\0\x03\0\0\0\x01\0\x06\0\0"
        "\0\0\0\0",
        32);
    const auto length = static_cast<char>(payload.size() + 2);
    return std::string("\xFF\xE1\0", 3) + length + payload;
}

TEST(WorkspaceSharingProfileImageProcessor, APhotoTurnedByItsOrientationComesOutUpright) {
    // Stored twice as wide as high with a red band over the top quarter and blue below; shown
    // turned clockwise, the red band is the right quarter. The larger photo is decoded at a
    // reduced size, which must keep its proportions through the turn.
    for (const int height : {400, 1200}) {
        QImage stored(2 * height, height, QImage::Format_RGB32);
        stored.fill(QColor(0, 0, 255));
        QPainter painter(&stored);
        painter.fillRect(0, 0, 2 * height, height / 4, QColor(255, 0, 0));
        painter.end();
        std::string photo = encodedImage(stored, "jpeg", 95);
        photo.insert(2, exifOrientationSix());
        const auto result = decodedResult(Processor::process(photo));
        const auto name = std::to_string(height);
        expectColourWhere(
            result, [](int x, int) { return x < 368; }, QColor(0, 0, 255), name.c_str());
        expectColourWhere(
            result, [](int x, int) { return x > 400; }, QColor(255, 0, 0), name.c_str());
    }
}

template <class Error, class Value>
void expectFailure(const std::function<void()>& run, const Value& expected, const char* name) {
    try {
        run();
        ADD_FAILURE() << name << ": succeeded";
    } catch (const Error& error) {
        if constexpr (std::is_same_v<Error, WorkspaceSharingProfileImageError>) {
            EXPECT_EQ(error.errorCase(), expected) << name << ": " << error.what();
        } else {
            EXPECT_EQ(error.error(), expected) << name << ": " << error.what();
        }
    } catch (const std::exception& other) {
        ADD_FAILURE() << name << ": another error: " << other.what();
    }
}

TEST(WorkspaceSharingProfileImageProcessor, BytesThatAreNoPictureFailDecoding) {
    for (const std::string& bytes : {std::string(), std::string("plain text"),
                                     std::string("\x89PNG\r\n\x1A\n", 8), jpegOfSize(64)}) {
        expectFailure<WorkspaceSharingProfileImageError>(
            [&bytes] { (void)Processor::process(bytes); }, Case::decodingFailed,
            bytes.substr(0, 4).c_str());
    }
}

TEST(WorkspaceSharingProfileImageProcessor, APictureOverQtsAllocationLimitFailsDecoding) {
    // The limit is lowered for the test only, so a small picture stands for a huge one.
    const int megabytes = QImageReader::allocationLimit();
    QImageReader::setAllocationLimit(1);
    const auto restore = qScopeGuard([megabytes] { QImageReader::setAllocationLimit(megabytes); });
    const auto png = encodedImage(bandedPicture(1000, 1000, 100), "png");
    expectFailure<WorkspaceSharingProfileImageError>([&png] { (void)Processor::process(png); },
                                                     Case::decodingFailed, "4 MB of pixels");
}

TEST(WorkspaceSharingProfileImageProcessor, FinishingKeepsTheJpegUpToOneMebibyte) {
    const auto atLimit = jpegOfSize(Processor::kMaximumByteSize);
    EXPECT_EQ(Processor::finish(atLimit).data, atLimit);
    // The metadata go first, so a file over the limit only by its comment passes.
    const std::string comment("\xFF\xFE\0\x04hi", 6);
    const std::string withComment = atLimit.substr(0, 2) + comment + atLimit.substr(2);
    EXPECT_EQ(Processor::finish(withComment).data, atLimit);
    expectFailure<WorkspaceSharingProfileImageError>(
        [] { (void)Processor::finish(jpegOfSize(Processor::kMaximumByteSize + 1)); },
        Case::byteSizeExceeded, "one byte over");
    expectFailure<ProfileImageByteInspectionFailure>(
        [] { (void)Processor::finish(std::string("\xFF\xD8\xFF\xE0\0\x01\xFF\xD9", 8)); },
        app_logic::ProfileImageByteInspectionError::malformedJPEG, "a length of 1");
    expectFailure<ProfileImageByteInspectionFailure>(
        [] { (void)Processor::finish(std::string()); },
        app_logic::ProfileImageByteInspectionError::invalidMimeType, "no bytes");
}

}  // namespace profile_image_processor_test
}  // namespace quorla::app_composition
