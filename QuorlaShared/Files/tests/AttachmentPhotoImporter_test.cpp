/*
 * Reads picked files through AttachmentPhotoImporter and checks the bytes, name and type that come
 * back. A test writes its bytes into a temporary folder, turns the path into a file URL and runs
 * the event loop until the read has ended. Compressed stills come back as JPEG under a .jpg name,
 * while uncompressed photos keep their bytes. Failures are told apart by the error value thrown.
 */
#include "Files/AttachmentPhotoImporter.h"

#include <filesystem>
#include <optional>
#include <string>

#include <gtest/gtest.h>
#include <QImage>
#include <QTemporaryDir>

#include "Files/AttachmentFileImportError.h"
#include "Files/testing/TestImages.h"
#include "FilesTestSupport.h"
#include "Runtime/testing/EventLoopDriving.h"

namespace quorla::files {
namespace {

namespace fs = std::filesystem;

class AttachmentPhotoImporterTest : public ::testing::Test {
protected:
    // Runs before the members are destroyed, so the folder still exists while offloaded work ends.
    void TearDown() override { runtime::finishOffloadedWork(); }

    QUrl picked(const std::string& name, const std::string& bytes) {
        testing::writeFile(root / name, bytes);
        return QUrl::fromLocalFile(QString::fromStdString((root / name).string()));
    }

    static AttachmentImportedFile read(const QUrl& url, bool compress) {
        return runtime::runToCompletion(AttachmentPhotoImporter::read(url, compress));
    }

    static std::optional<AttachmentFileImportError> errorOf(const QUrl& url, bool compress) {
        return testing::thrownError<AttachmentFileImportError>([&] { (void)read(url, compress); });
    }

    QTemporaryDir folder;
    // Initialised from folder, so it has to stay below it.
    fs::path root = folder.path().toStdString();
};

TEST_F(AttachmentPhotoImporterTest, CompressingTurnsAScreenshotIntoAJPEGOf2560Pixels) {
    const auto screenshot =
        picked("Screenshot 1.png", testing::encodedImage(testing::cornerImage(3000, 1500), "png"));

    const auto photo = read(screenshot, true);

    EXPECT_EQ(photo.fileName, "Screenshot 1.jpg");
    EXPECT_EQ(photo.mimeType, "image/jpeg");
    const auto image = QImage::fromData(QByteArray::fromStdString(photo.bytes), "jpeg");
    // The longer side shrinks from 3000 to 2560 and the shorter keeps the ratio: 1500 * 2560 /
    // 3000 = 1280.
    EXPECT_EQ(image.size(), QSize(2560, 1280));
    EXPECT_TRUE(testing::isNear(testing::colourNear(image, true, true), testing::kBottomRight));
}

TEST_F(AttachmentPhotoImporterTest, WithoutCompressingAPhotoKeepsItsBytesAndItsBrandsDecide) {
    const auto heic = testing::heic({testing::cornerImage(64, 48)});
    const auto general = testing::withOnlyGeneralBrand(heic);
    const auto animated = testing::gif(
        {{.withControl = true, .delay = 10}, {.withControl = true, .delay = 10, .colour = 1}});

    EXPECT_EQ(read(picked("IMG_0004.HEIC", heic), false),
              (AttachmentImportedFile{.bytes = heic,
                                      .byteSize = static_cast<std::int64_t>(heic.size()),
                                      .fileName = "IMG_0004.HEIC",
                                      .mimeType = "image/heic"}));
    EXPECT_EQ(read(picked("IMG_0005.HEIF", general), false).mimeType, "image/heif");
    // Compression is asked for here, yet the animation keeps its bytes; a JPEG could hold just one
    // of its two frames.
    EXPECT_EQ(read(picked("IMG_0006.gif", animated), true).bytes, animated);
    EXPECT_EQ(read(picked("IMG_0007.HEIC", heic), true).fileName, "IMG_0007.jpg");
}

TEST_F(AttachmentPhotoImporterTest, AFileThatHoldsNoImageOffersNoPhoto) {
    const auto text = picked("notes.txt", "plain words\n");
    // The same words under an image's name: the extension alone does not make a photo.
    const auto disguised = picked("notes.png", "plain words\n");

    EXPECT_EQ(errorOf(text, true), AttachmentFileImportError::unsupportedMime);
    EXPECT_EQ(errorOf(disguised, false), AttachmentFileImportError::unsupportedMime);
    // A URL that names no local file counts as a failed read, not as an unsupported type.
    EXPECT_EQ(errorOf(QUrl("https://x.example/a.png"), true),
              AttachmentFileImportError::readFailed);
}

}  // namespace
}  // namespace quorla::files
