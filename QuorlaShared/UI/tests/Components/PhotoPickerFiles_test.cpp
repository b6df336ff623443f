/*
 * Writes files into a temporary folder and loads them back through the photo picker's file items.
 * A readable file must give its exact bytes and an empty one no value, while a missing file, a
 * folder and a web address must throw. The folder is removed with its object at the end of a test,
 * so loads have to finish before then.
 */
#include <gtest/gtest.h>

#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>
#include <QUrl>

#include <optional>
#include <stdexcept>

#include "Runtime/testing/EventLoopDriving.h"
#include "UI/Components/PhotoPickerFiles.h"

namespace quorla::ui {
namespace {

// The file is closed when `file` goes out of scope, so the bytes are written out before the caller
// uses the path. A failed open is reported with EXPECT, as ASSERT cannot be used in a function
// that returns a value.
QString photoFilesWrite(const QTemporaryDir& folder, const QString& name, const QByteArray& bytes) {
    const QString path = folder.filePath(name);
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    return path;
}

// Drives the asynchronous load to its end. An exception from the load comes out of this call,
// which the throwing cases rely on.
std::optional<QByteArray> photoFilesLoad(const QUrl& url) {
    return runtime::runToCompletion(PhotoPickerFiles::item(url).loadBytes());
}

TEST(PhotoPickerFilesTest, AChosenFileLoadsAsItsBytesUnchangedAndAnEmptyOneAsNothing) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    // Not a picture at all: the picker hands over whatever the file holds.
    const QByteArray bytes("\x89PNG not really\0 with a zero", 28);
    // The zero byte in the middle would cut the content short if it were handled as a C string on
    // the way.
    const QString photo = photoFilesWrite(folder, QStringLiteral("photo.heic"), bytes);
    const QString empty = photoFilesWrite(folder, QStringLiteral("empty.png"), {});

    EXPECT_EQ(photoFilesLoad(QUrl::fromLocalFile(photo)), bytes);
    EXPECT_EQ(photoFilesLoad(QUrl::fromLocalFile(photo)), bytes) << "each load reads again";
    EXPECT_EQ(photoFilesLoad(QUrl::fromLocalFile(empty)), std::nullopt);
}

TEST(PhotoPickerFilesTest, AFileThatCannotBeReadOrIsNotLocalThrows) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    EXPECT_THROW(photoFilesLoad(QUrl::fromLocalFile(folder.filePath(QStringLiteral("gone.png")))),
                 std::runtime_error);
    EXPECT_THROW(photoFilesLoad(QUrl::fromLocalFile(folder.path())), std::runtime_error)
        << "a folder";
    EXPECT_THROW(photoFilesLoad(QUrl(QStringLiteral("https://example.com/photo.png"))),
                 std::runtime_error);
}

}  // namespace
}  // namespace quorla::ui
