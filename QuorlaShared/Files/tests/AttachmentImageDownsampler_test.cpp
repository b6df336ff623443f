/*
 * Writes generated pictures into a temporary folder and loads them back through file URLs at a
 * requested maximum size. The checks cover the resulting size, upright orientation, corner colours
 * and the single error reported for sources that cannot be read. Most tests call the direct form;
 * the last one goes through the asynchronous form, which must give the same results and errors.
 */
#include "Files/AttachmentImageDownsampler.h"

#include <filesystem>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>
#include <QTemporaryDir>

#include "Files/AttachmentImageDownsamplerError.h"
#include "Files/testing/TestImages.h"
#include "FilesTestSupport.h"
#include "Runtime/testing/EventLoopDriving.h"

namespace quorla::files {
namespace {

namespace fs = std::filesystem;
using testing::colourNear;
using testing::isNear;

class AttachmentImageDownsamplerTest : public ::testing::Test {
protected:
    // Writes the bytes under the test's own folder and returns the file URL. Using a name twice in
    // one test would address the same path.
    QUrl file(const std::string& name, const std::string& bytes) {
        testing::writeFile(root / name, bytes);
        return QUrl::fromLocalFile(QString::fromStdString((root / name).string()));
    }

    // The size of 240 is a valid one, so an error here comes from the source and not from the
    // size.
    static std::optional<AttachmentImageDownsamplerError> errorOf(const QUrl& url) {
        return testing::thrownError<AttachmentImageDownsamplerError>(
            [&] { (void)AttachmentImageDownsampler::image(url, 240); });
    }

    // Must stay declared above root, because members are initialised in this order and root takes
    // its path from the folder. The directory is removed when the fixture is destroyed.
    QTemporaryDir folder;
    fs::path root = folder.path().toStdString();
};

TEST_F(AttachmentImageDownsamplerTest, DecodesStraightAtTheSizeAskedNeverLarger) {
    const auto png =
        file("wide.png", testing::encodedImage(testing::cornerImage(1000, 500), "png"));
    const auto jpeg =
        file("wide.jpg", testing::encodedImage(testing::cornerImage(1000, 500), "jpeg", 90));
    struct Row {
        std::int64_t maximum;
        QSize size;
    };
    // The shorter side is rounded: 500 * 999 / 1000 = 499.5 becomes 500. A maximum above the
    // picture's own size does not enlarge it, and 0 or a negative maximum acts like 1 instead of
    // failing.
    const std::vector<Row> rows = {
        {240, {240, 120}}, {999, {999, 500}}, {4096, {1000, 500}},
        {1, {1, 1}},       {0, {1, 1}},       {-5, {1, 1}},
    };
    for (const auto& url : {png, jpeg}) {
        for (const auto& [maximum, size] : rows) {
            SCOPED_TRACE(url.fileName().toStdString() + " at " + std::to_string(maximum));

            const auto image = AttachmentImageDownsampler::image(url, maximum);

            EXPECT_EQ(image.size(), size);
            // Holds when the device pixel ratio is 1, so the image is not marked as a high-density
            // one.
            EXPECT_EQ(image.deviceIndependentSize(), QSizeF(size));
            // A 1 x 1 result has no separate corners to compare.
            if (size.width() > 8) {
                EXPECT_TRUE(isNear(colourNear(image, false, false), testing::kTopLeft));
                EXPECT_TRUE(isNear(colourNear(image, true, true), testing::kBottomRight));
            }
        }
    }
}

TEST_F(AttachmentImageDownsamplerTest, TurnsARotatedPhotoUpright) {
    const auto url =
        file("rotated.jpg", testing::jpegWithOrientation(testing::cornerImage(400, 300), 6));

    const auto image = AttachmentImageDownsampler::image(url, 240);

    // Seen upright, the stored 400 x 300 is 300 x 400, so the limit of 240 applies to the height
    // and the width becomes 180.
    EXPECT_EQ(image.size(), QSize(180, 240));
    EXPECT_TRUE(isNear(colourNear(image, false, false), testing::kBottomLeft));
    EXPECT_TRUE(isNear(colourNear(image, true, false), testing::kTopLeft));
}

TEST_F(AttachmentImageDownsamplerTest, ReadsHEICAndTheFirstFrameOfAGIF) {
    const auto heic = file("photo.heic", testing::heic({testing::cornerImage(640, 480)}));
    const auto gif = file("moving.gif", testing::gif({{.withControl = true, .delay = 10},
                                                      {.withControl = true, .colour = 1}}));

    const auto fromHEIC = AttachmentImageDownsampler::image(heic, 240);
    const auto fromGIF = AttachmentImageDownsampler::image(gif, 240);

    EXPECT_EQ(fromHEIC.size(), QSize(240, 180));
    EXPECT_TRUE(isNear(colourNear(fromHEIC, true, false), testing::kTopRight));
    // The GIF is just 4 x 4 and stays that size under a limit of 240.
    EXPECT_EQ(fromGIF.size(), QSize(4, 4));
    EXPECT_TRUE(isNear(fromGIF.pixelColor(1, 1), QColor(255, 0, 0)));
}

TEST_F(AttachmentImageDownsamplerTest, AnythingButALocalImageFileIsUnreadable) {
    // A remote URL, a text file with an image extension, an empty file and a missing one all end
    // in the same error, so callers cannot tell them apart.
    EXPECT_EQ(errorOf(QUrl("https://x.example/a.png")),
              AttachmentImageDownsamplerError::unreadable);
    EXPECT_EQ(errorOf(file("notes.png", "plain words")),
              AttachmentImageDownsamplerError::unreadable);
    EXPECT_EQ(errorOf(file("empty.png", "")), AttachmentImageDownsamplerError::unreadable);
    EXPECT_EQ(errorOf(QUrl::fromLocalFile(QString::fromStdString((root / "missing.png").string()))),
              AttachmentImageDownsamplerError::unreadable);
}

TEST_F(AttachmentImageDownsamplerTest, LoadsOnThePool) {
    const auto png =
        file("wide.png", testing::encodedImage(testing::cornerImage(1000, 500), "png"));

    const auto image = runtime::runToCompletion(AttachmentImageDownsampler::load(png, 100));
    // An error raised during the load has to come out of the awaited result with its type intact,
    // not get lost on the way.
    const auto failure = testing::thrownError<AttachmentImageDownsamplerError>([] {
        (void)runtime::runToCompletion(
            AttachmentImageDownsampler::load(QUrl("https://x.example/a.png"), 100));
    });

    EXPECT_EQ(image.size(), QSize(100, 50));
    EXPECT_EQ(failure, AttachmentImageDownsamplerError::unreadable);
}

}  // namespace
}  // namespace quorla::files
