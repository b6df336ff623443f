/*
 * Checks the sink that writes a download's chunks to a file: it creates the file itself, appends
 * what it is given and reports failures as system errors. Most failures are compared by error
 * number through errnoOf, while the full disk is also followed through attachmentHTTPError to the
 * case callers see.
 */
#include "Files/AttachmentDownloadSink.h"

#include <cerrno>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>

#include <gtest/gtest.h>
#include <QTemporaryDir>

#include "Files/AttachmentHTTPErrorTable.h"
#include "FilesTestSupport.h"

namespace quorla::files {
namespace {

namespace fs = std::filesystem;

// Gives std::nullopt when no std::system_error was thrown, so a creation that wrongly succeeds
// fails the comparison.
std::optional<int> errnoOf(const std::function<void()>& action) {
    const auto failure = testing::thrownError<std::system_error>(action);
    return failure ? std::optional(failure->code().value()) : std::nullopt;
}

class AttachmentDownloadSinkTest : public ::testing::Test {
protected:
    QTemporaryDir folder;
    fs::path root = folder.path().toStdString();
};

TEST_F(AttachmentDownloadSinkTest, CreatesAnOwnerOnlyFileAndAppendsEveryChunk) {
    const auto path = root / ".partial-a";

    auto sink = AttachmentDownloadSink::create(path);
    sink.write("hel");
    // An empty chunk is allowed and adds nothing.
    sink.write("");
    sink.write(std::string(300000, 'x'));
    sink.close();
    // Closing again must do no harm.
    sink.close();

    EXPECT_EQ(testing::readFile(path), "hel" + std::string(300000, 'x'));
    EXPECT_EQ(fs::status(path).permissions(), fs::perms::owner_read | fs::perms::owner_write);
}

TEST_F(AttachmentDownloadSinkTest, NeverOpensWhatIsAlreadyThere) {
    testing::writeFile(root / "file", "kept");
    // Opening this link with plain creation would make the file elsewhere. Exclusive creation
    // refuses the link itself, which the last check confirms.
    fs::create_symlink(root / "elsewhere", root / "dangling");
    fs::create_symlink(root / "file", root / "link");

    EXPECT_EQ(errnoOf([&] { (void)AttachmentDownloadSink::create(root / "file"); }), EEXIST);
    EXPECT_EQ(errnoOf([&] { (void)AttachmentDownloadSink::create(root / "dangling"); }), EEXIST);
    EXPECT_EQ(errnoOf([&] { (void)AttachmentDownloadSink::create(root / "link"); }), EEXIST);
    // The sink makes no parent folders; they must exist beforehand.
    EXPECT_EQ(errnoOf([&] { (void)AttachmentDownloadSink::create(root / "missing" / "a"); }),
              ENOENT);
    EXPECT_EQ(testing::readFile(root / "file"), "kept");
    EXPECT_FALSE(fs::exists(root / "elsewhere"));
}

TEST_F(AttachmentDownloadSinkTest, AFullDiskIsNamedDiskFull) {
    // On Linux each write to /dev/full fails with ENOSPC. The descriptor goes straight to the
    // constructor, since create refuses a path that already exists.
    const int descriptor = ::open("/dev/full", O_WRONLY | O_CLOEXEC);
    ASSERT_GE(descriptor, 0);
    AttachmentDownloadSink sink(descriptor);

    const auto failure = testing::thrownError<std::system_error>([&] { sink.write("abc"); });

    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->code().value(), ENOSPC);
    EXPECT_EQ(attachmentHTTPError(std::make_exception_ptr(*failure)),
              AttachmentHTTPError{.code = AttachmentHTTPError::Case::diskFull});
}

}  // namespace
}  // namespace quorla::files
