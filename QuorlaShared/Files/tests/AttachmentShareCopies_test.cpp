/*
 * Checks how long share copies live, which takes real processes: a helper program makes a copy,
 * prints its path and ends either normally or abruptly. The test then looks at what is left in the
 * share folder below the runtime folder. Another test calls makeAttachmentShareCopy directly, with
 * a symbolic link where the share folder belongs.
 */
#include "Files/AttachmentShareCopies.h"

#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include <QProcess>
#include <QTemporaryDir>

#include "FilesTestSupport.h"

namespace quorla::files {
namespace {

namespace fs = std::filesystem;

// Runs the copying process to its end and answers the copy it printed.
fs::path shareCopyOfProcess(const fs::path& runtimeFolder, const fs::path& source, bool abrupt) {
    QProcess process;
    QStringList arguments{QString::fromStdString(runtimeFolder.string()),
                          QString::fromStdString(source.string()), QStringLiteral("Plan.pdf")};
    if (abrupt) {
        arguments.append(QStringLiteral("abrupt"));
    }
    process.start(QStringLiteral(QUORLA_SHARE_COPY_PROGRAM), arguments);
    EXPECT_TRUE(process.waitForFinished(30000));
    EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
    // Trimming takes off the line end, which would otherwise become part of the path.
    return process.readAllStandardOutput().trimmed().toStdString();
}

TEST(AttachmentShareCopiesTest, CopiesGoWhenTheirProcessEndsOrWithTheNextProcessesFirstCopy) {
    QTemporaryDir runtime;
    QTemporaryDir cache;
    const fs::path runtimeFolder = runtime.path().toStdString();
    const fs::path source = fs::path(cache.path().toStdString()) / "a1.bin";
    testing::writeFile(source, "abc");

    const fs::path ended = shareCopyOfProcess(runtimeFolder, source, false);
    // A copy lies in a folder of its own inside quorla-share, hence two parents up.
    EXPECT_EQ(ended.parent_path().parent_path(), runtimeFolder / "quorla-share");
    EXPECT_FALSE(fs::exists(ended.parent_path()));

    const fs::path crashed = shareCopyOfProcess(runtimeFolder, source, true);
    // The abrupt end skipped the clean-up, which leaves the next process something to remove.
    EXPECT_EQ(testing::readFile(crashed), "abc");

    const fs::path next = shareCopyOfProcess(runtimeFolder, source, false);
    EXPECT_EQ(next.filename(), "Plan.pdf");
    EXPECT_FALSE(fs::exists(crashed.parent_path()));
    // Both are gone by now: the crashed copy was swept by this process, and its own copy went when
    // it ended.
    EXPECT_TRUE(fs::is_empty(runtimeFolder / "quorla-share"));
}

TEST(AttachmentShareCopiesTest, AShareFolderThatIsALinkIsRefused) {
    QTemporaryDir runtime;
    QTemporaryDir elsewhere;
    const fs::path runtimeFolder = runtime.path().toStdString();
    fs::create_directory_symlink(elsewhere.path().toStdString(), runtimeFolder / "quorla-share");
    const fs::path source = fs::path(elsewhere.path().toStdString()) / "a1.bin";
    testing::writeFile(source, "abc");

    // The link leads to an existing folder, so following it would have worked; the throw shows
    // that the link itself is refused.
    EXPECT_THROW((void)makeAttachmentShareCopy(runtimeFolder, source, "a.pdf"),
                 fs::filesystem_error);
    EXPECT_EQ(fs::directory_iterator(elsewhere.path().toStdString())->path().filename(), "a1.bin");
}

}  // namespace
}  // namespace quorla::files
