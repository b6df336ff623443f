/*
 * Checks how a picked file becomes an attachment, using real files in a temporary folder. The
 * fixture writes bytes to disk and hands out file URLs. Tests pass these either to readFile, which
 * returns the bytes unchanged with a name and a MIME type, or to read, which goes on to check the
 * type and can convert the image. Failures are compared as thrown enum values, so a failed read, a
 * wrong size, a refused type and an undecodable image stay distinct. The last test looks only at
 * the name filters offered for picking.
 */
#include "Files/AttachmentFileImporter.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <QImage>
#include <QTemporaryDir>
#include <QUrl>

#include "Files/AttachmentFileImportError.h"
#include "Files/AttachmentImageCompressionError.h"
#include "Files/testing/TestImages.h"
#include "FilesTestSupport.h"

namespace quorla::files {
namespace {

namespace fs = std::filesystem;

class AttachmentFileImporterTest : public ::testing::Test {
protected:
    // Writes the file first, so the returned URL points at something that exists; url alone only
    // builds the address, which suits links, folders and missing files.
    QUrl file(const std::string& name, const std::string& bytes) {
        testing::writeFile(root / name, bytes);
        return url(name);
    }

    QUrl url(const std::string& name) const {
        return QUrl::fromLocalFile(QString::fromStdString((root / name).string()));
    }

    // Passes no MIME type, so a failure can come only from the URL, the file or the expected size.
    static std::optional<AttachmentFileImportError> importError(
        const QUrl& url, std::optional<std::int64_t> expected = std::nullopt) {
        return testing::thrownError<AttachmentFileImportError>(
            [&] { (void)AttachmentFileImporter::readFile(url, std::nullopt, expected); });
    }

    QTemporaryDir folder;
    // Initialised from folder, so it has to stay declared after it: members are built in
    // declaration order.
    fs::path root = folder.path().toStdString();
};

TEST_F(AttachmentFileImporterTest, ReadsTheWholeFileWithTheTypeItsNameGives) {
    struct Row {
        std::string name;
        std::string mimeType;
    };
    // All rows hold the same ten digits, so only the name can decide the type. An upper-case
    // extension counts like a lower-case one, and a missing or unknown extension falls back to
    // application/octet-stream.
    const std::vector<Row> rows = {
        {"IMG_0001.JPG", "image/jpeg"},
        {"scan.pdf", "application/pdf"},
        {"shot.png", "image/png"},
        {"photo.heic", "image/heif"},
        {"notes", "application/octet-stream"},
        {"archive.unknown-kind", "application/octet-stream"},
    };
    for (const auto& [name, mimeType] : rows) {
        SCOPED_TRACE(name);

        const auto imported =
            AttachmentFileImporter::readFile(file(name, "0123456789"), std::nullopt, std::nullopt);

        EXPECT_EQ(
            imported,
            (AttachmentImportedFile{
                .bytes = "0123456789", .byteSize = 10, .fileName = name, .mimeType = mimeType}));
    }
}

TEST_F(AttachmentFileImporterTest, KeepsTheCallersTypeAndTakesAnEmptyFile) {
    const auto jpeg = testing::encodedImage(testing::cornerImage(8, 8), "jpeg");

    const auto said =
        AttachmentFileImporter::readFile(file("a.jpg", jpeg), "image/png", std::nullopt);
    // An expected size of 0 is a real expectation that an empty file meets; only nullopt switches
    // the check off.
    const auto empty = AttachmentFileImporter::readFile(file("empty.png", ""), std::nullopt, 0);

    // The caller's type wins even though both the name and the content say JPEG, and the bytes are
    // not converted to match it.
    EXPECT_EQ(said.mimeType, "image/png");
    EXPECT_EQ(said.bytes, jpeg);
    EXPECT_EQ(empty,
              (AttachmentImportedFile{
                  .bytes = "", .byteSize = 0, .fileName = "empty.png", .mimeType = "image/png"}));
}

TEST_F(AttachmentFileImporterTest, NeedsTheExpectedNumberOfBytes) {
    const auto tenBytes = file("ten.bin", "0123456789");

    // The match is exact in both directions: for ten bytes, 11 and 9 both fail. A size of -1 is a
    // mismatch too, not a way to say that the size is unknown.
    EXPECT_EQ(importError(tenBytes, 11), AttachmentFileImportError::sizeMismatch);
    EXPECT_EQ(importError(tenBytes, 9), AttachmentFileImportError::sizeMismatch);
    EXPECT_EQ(importError(tenBytes, -1), AttachmentFileImportError::sizeMismatch);
    EXPECT_EQ(AttachmentFileImporter::readFile(tenBytes, std::nullopt, 10).byteSize, 10);
}

TEST_F(AttachmentFileImporterTest, ReadsOnlyRegularLocalFilesFollowingLinks) {
    file("target.png", "png bytes");
    fs::create_symlink(root / "target.png", root / "link.png");
    fs::create_directory(root / "folder");
    fs::create_symlink(root / "folder", root / "folder-link");

    const auto linked =
        AttachmentFileImporter::readFile(url("link.png"), std::nullopt, std::nullopt);

    EXPECT_EQ(linked.bytes, "png bytes");
    // The name comes from the link that was picked, while the bytes come from its target.
    EXPECT_EQ(linked.fileName, "link.png");
    EXPECT_EQ(importError(url("folder")), AttachmentFileImportError::readFailed);
    // Following the link leads to a directory, so it fails just like the directory itself.
    EXPECT_EQ(importError(url("folder-link")), AttachmentFileImportError::readFailed);
    EXPECT_EQ(importError(url("missing.png")), AttachmentFileImportError::readFailed);
    EXPECT_EQ(importError(QUrl("https://x.example/a.png")), AttachmentFileImportError::readFailed);
    // A local path that exists and opens is still refused when it is a device and not a regular
    // file.
    EXPECT_EQ(importError(QUrl::fromLocalFile("/dev/null")), AttachmentFileImportError::readFailed);
}

TEST_F(AttachmentFileImporterTest, ReadPreparesWhatItRead) {
    const auto tiff =
        file("scan.tiff", testing::encodedImage(testing::cornerImage(30, 20), "tiff"));
    const auto notes = file("notes", "plain words");
    const auto empty = file("empty.png", "");

    const auto compressed = AttachmentFileImporter::read(tiff, true, std::nullopt, std::nullopt);

    // Compression turns the TIFF into a JPEG, so the extension, the type and the size must all
    // describe the new bytes and not the file on disk.
    EXPECT_EQ(compressed.fileName, "scan.jpg");
    EXPECT_EQ(compressed.mimeType, "image/jpeg");
    EXPECT_EQ(compressed.byteSize, static_cast<std::int64_t>(compressed.bytes.size()));
    // The name gives application/octet-stream, which is refused before compression could make a
    // difference.
    for (const bool compress : {true, false}) {
        SCOPED_TRACE(compress);
        EXPECT_EQ(testing::thrownError<AttachmentFileImportError>([&] {
                      (void)AttachmentFileImporter::read(notes, compress, std::nullopt,
                                                         std::nullopt);
                  }),
                  AttachmentFileImportError::unsupportedMime);
    }
    // The same TIFF that passed above is refused without compression, because only the conversion
    // gives it an accepted type.
    EXPECT_EQ(testing::thrownError<AttachmentFileImportError>([&] {
                  (void)AttachmentFileImporter::read(tiff, false, std::nullopt, std::nullopt);
              }),
              AttachmentFileImportError::unsupportedMime);
    // The name makes this a PNG, so it passes the type check and fails only when decoded, with the
    // compression error and not the import error.
    EXPECT_EQ(testing::thrownError<AttachmentImageCompressionError>([&] {
                  (void)AttachmentFileImporter::read(empty, true, std::nullopt, std::nullopt);
              }),
              AttachmentImageCompressionError::unreadable);
}

TEST(AttachmentFileImporterContentTypesTest, OffersEveryImageTheSourceReadsAndPDFs) {
    const auto& filters = AttachmentFileImporter::allowedContentTypes();

    // Upper-case and lower-case patterns are separate entries in the list, so both spellings are
    // looked up.
    for (const char* pattern : {"*.jpg", "*.JPG", "*.jpeg", "*.png", "*.gif", "*.webp", "*.tif",
                                "*.tiff", "*.bmp", "*.heic", "*.HEIC", "*.heif"}) {
        SCOPED_TRACE(pattern);
        EXPECT_TRUE(filters.contains(QString::fromLatin1(pattern)));
    }
    // Must stop the test here, because the next line indexes the second entry from the end.
    ASSERT_GE(filters.size(), 2);
    EXPECT_EQ(filters.at(filters.size() - 2), "*.pdf");
    EXPECT_EQ(filters.last(), "*.PDF");
    EXPECT_FALSE(filters.contains("*.txt"));
    // Guards against a suffix being listed twice.
    EXPECT_EQ(filters.count("*.jpg"), 1);
}

}  // namespace
}  // namespace quorla::files
