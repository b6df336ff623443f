/*
 * Runs AttachmentShareSheet::present against a fake portal on a private session bus, or against a
 * URL handler when there is no portal. A test puts the anchor into a window, writes a cache file
 * and runs present to its end. It then looks at the calls the portal recorded, the copy in the
 * share folder and the list of active presentations. A presentation made through the portal stays
 * in that list until its response arrives, so the tests answer each one before they end.
 */
#include "Files/AttachmentShareSheet.h"

#include <sys/stat.h>

#include <filesystem>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include <QDBusConnection>
#include <QDesktopServices>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>

#include "Files/AttachmentShareSheetError.h"
#include "Files/testing/FakeOpenURIPortal.h"
#include "FilesTestSupport.h"
#include "Runtime/testing/EventLoopDriving.h"
#include "Secrets/testing/PrivateSessionBus.h"

namespace quorla::files {
namespace {

namespace fs = std::filesystem;

using testing::FakeOpenURIPortal;
using testing::ScopedEnvironmentVariable;
using testing::writeFile;

// Takes what the desktop would open when no portal answers.
class ShareSheetUrlCatcher : public QObject {
    Q_OBJECT

public:
    // QDesktopServices calls this by its name through the meta-object, so it has to be a slot that
    // takes one QUrl.
    Q_SLOT void open(const QUrl& url) { opened.push_back(url); }

    std::vector<QUrl> opened;
};

class AttachmentShareSheetTest : public ::testing::Test {
protected:
    // Pending work ends first and the connection closes last, so that work still has its bus.
    // Closing also frees the connection name, which the next test's fixture uses again.
    void TearDown() override {
        runtime::finishOffloadedWork();
        runtime::runUntilIdle();
        QDBusConnection::disconnectFromBus(kConnectionName);
    }

    // present() to its end, with what it threw.
    std::exception_ptr presentFile(const QUrl& url, const QString& name, QQuickItem* source) {
        // Keeps an exception of any type, so that the caller can look into it; null means that
        // present succeeded.
        try {
            runtime::runToCompletion(AttachmentShareSheet::present(url, name, source, {}, bus_));
        } catch (...) {
            return std::current_exception();
        }
        return nullptr;
    }

    std::optional<AttachmentShareSheetError> shareError(const QUrl& url, QQuickItem* source) {
        try {
            if (const auto error = presentFile(url, "a.pdf", source)) {
                // Just AttachmentShareSheetError is caught below. Any other type leaves this
                // function and fails the test instead of passing for "no error".
                std::rethrow_exception(error);
            }
        } catch (const AttachmentShareSheetError& error) {
            return error;
        }
        return std::nullopt;
    }

    fs::path cacheFile(const std::string& bytes) {
        // The stored name is unlike the display names in the tests, so a copy with the right name
        // cannot have taken it from its source.
        const fs::path path = fs::path(cache_.path().toStdString()) / "scope" / "a1b2.bin";
        writeFile(path, bytes);
        return path;
    }

    static QUrl fileURL(const fs::path& path) {
        return QUrl::fromLocalFile(QString::fromStdString(path.string()));
    }

    fs::path shareFolder() const {
        return fs::path(runtime_.path().toStdString()) / "quorla-share";
    }

    static constexpr char kConnectionName[] = "share-sheet-caller";
    const secrets::testing::PrivateSessionBus& busProcess_ =
        secrets::testing::PrivateSessionBus::bare();
    QDBusConnection bus_ = QDBusConnection::connectToBus(
        QString::fromStdString(busProcess_.address()), kConnectionName);
    QTemporaryDir runtime_;
    QTemporaryDir cache_;
    // Declared after runtime_, whose path it reads. It is also destroyed before it, so the
    // variable is restored while the folder still exists.
    ScopedEnvironmentVariable runtimeVariable_{"XDG_RUNTIME_DIR", runtime_.path().toStdString()};
    QQuickWindow window_;
    // Belongs to no window until a test gives it a parent item. That sets the visual parent, not
    // the owner, so the window does not delete this member; declared after window_, it is
    // destroyed first.
    QQuickItem anchor_;
};

TEST_F(AttachmentShareSheetTest, AnAnchorInNoWindowFailsBeforeAnythingIsDone) {
    FakeOpenURIPortal portal(busProcess_.address());
    const QUrl file = fileURL(cacheFile("abc"));
    // Without a parent item it has no window, which must end the same way as no anchor at all.
    QQuickItem loose;

    EXPECT_EQ(shareError(file, &loose), AttachmentShareSheetError::openFailed);
    EXPECT_EQ(shareError(file, nullptr), AttachmentShareSheetError::openFailed);
    EXPECT_TRUE(portal.calls().empty());
    // No share folder means that the anchor was checked before a copy was made.
    EXPECT_FALSE(fs::exists(shareFolder()));
}

TEST_F(AttachmentShareSheetTest, WhatIsNoPlainReferenceToALocalFileIsRefused) {
    FakeOpenURIPortal portal(busProcess_.address());
    anchor_.setParentItem(window_.contentItem());
    const fs::path folder = cacheFile("abc").parent_path();
    // In turn: a web address, a host, a query, a fragment, a parent segment, the same one
    // percent-encoded, and a user name. The test creates none of these files, so the URL must be
    // judged before the file is opened: a missing file gives a filesystem_error, which shareError
    // lets through.
    const char* urls[] = {"https://x/a.pdf",      "file://host/srv/a.pdf",
                          "file:///srv/a.pdf?x",  "file:///srv/a.pdf#x",
                          "file:///srv/../a.pdf", "file:///srv/%2E%2E/a.pdf",
                          "file://me@/srv/a.pdf"};

    for (const char* url : urls) {
        SCOPED_TRACE(url);
        EXPECT_EQ(shareError(QUrl(url), &anchor_), AttachmentShareSheetError::invalidFileReference);
    }
    // This URL is well formed; it is refused because a folder lies behind it.
    EXPECT_EQ(shareError(fileURL(folder), &anchor_),
              AttachmentShareSheetError::invalidFileReference);
    EXPECT_TRUE(portal.calls().empty());
}

TEST_F(AttachmentShareSheetTest, AMissingFileThrowsItsFileSystemError) {
    anchor_.setParentItem(window_.contentItem());
    const fs::path missing = fs::path(cache_.path().toStdString()) / "gone.pdf";

    const auto error = presentFile(fileURL(missing), "gone.pdf", &anchor_);

    // Rethrowing a null exception_ptr is undefined behaviour, so the test has to stop here if
    // nothing was thrown.
    ASSERT_TRUE(error);
    try {
        std::rethrow_exception(error);
    } catch (const fs::filesystem_error& failure) {
        EXPECT_EQ(failure.code(), std::errc::no_such_file_or_directory);
        EXPECT_EQ(failure.path1(), missing);
    }
}

TEST_F(AttachmentShareSheetTest, ThePortalGetsACopyNamedByTheAttachmentAndAsksForAnApp) {
    FakeOpenURIPortal portal(busProcess_.address());
    anchor_.setParentItem(window_.contentItem());
    // What a process that ended abruptly left behind.
    writeFile(shareFolder() / "old" / "left.pdf", "old");
    const fs::path cached = cacheFile("abc");

    // A null exception_ptr converts to false, so this asserts success.
    ASSERT_FALSE(presentFile(fileURL(cached), "Report Q1/Q2.pdf", &anchor_));

    ASSERT_EQ(portal.calls().size(), 1U);
    const auto& call = portal.calls().front();
    EXPECT_EQ(call.options.value("ask"), QVariant(true));
    const fs::path copy = call.filePath;
    EXPECT_EQ(copy.filename(), "Report Q1_Q2.pdf");
    // The copy has a folder of its own between itself and the share folder. Both folders are open
    // to their owner alone, as checked below.
    EXPECT_EQ(copy.parent_path().parent_path(), shareFolder());
    EXPECT_EQ(call.fileBytes, "abc");
    EXPECT_EQ(fs::status(copy.parent_path()).permissions(), fs::perms::owner_all);
    EXPECT_EQ(fs::status(shareFolder()).permissions(), fs::perms::owner_all);
    EXPECT_FALSE(fs::exists(shareFolder() / "old"));
    EXPECT_EQ(AttachmentShareSheet::activeSharePresentations(),
              std::vector<QString>{call.requestPath});

    portal.respond(0, 0);
    // The response travels over the bus, so the entry goes only once the event loop has handled
    // it.
    ASSERT_TRUE(
        runtime::runUntil([] { return AttachmentShareSheet::activeSharePresentations().empty(); }));
}

TEST_F(AttachmentShareSheetTest, EachOpenPresentationIsRemovedByItsOwnResponse) {
    FakeOpenURIPortal portal(busProcess_.address());
    anchor_.setParentItem(window_.contentItem());
    const QUrl file = fileURL(cacheFile("abc"));

    ASSERT_FALSE(presentFile(file, "a.pdf", &anchor_));
    ASSERT_FALSE(presentFile(file, "a.pdf", &anchor_));

    ASSERT_EQ(portal.calls().size(), 2U);
    const QString first = portal.calls().at(0).requestPath;
    const QString second = portal.calls().at(1).requestPath;
    // The same file under the same name still gets a separate copy for each presentation.
    EXPECT_NE(portal.calls().at(0).filePath, portal.calls().at(1).filePath);
    EXPECT_EQ(AttachmentShareSheet::activeSharePresentations().size(), 2U);

    // Dismissed.
    portal.respond(1, 1);
    // The second call is answered first, so the entry that goes must be found by its request and
    // not by its position.
    ASSERT_TRUE(runtime::runUntil([&] {
        return AttachmentShareSheet::activeSharePresentations() == std::vector<QString>{first};
    }));
    // The response code differs from the one before, and the entry goes all the same.
    portal.respond(0, 2);
    ASSERT_TRUE(
        runtime::runUntil([] { return AttachmentShareSheet::activeSharePresentations().empty(); }));
    EXPECT_NE(first, second);
}

TEST_F(AttachmentShareSheetTest, WithoutAPortalTheDesktopOpensTheCopyOrSharingIsUnavailable) {
    anchor_.setParentItem(window_.contentItem());
    const QUrl file = fileURL(cacheFile("abc"));
    {
        ShareSheetUrlCatcher catcher;
        // Diverts file URLs that the application would open on the desktop to the catcher, so the
        // copy's path can be read.
        QDesktopServices::setUrlHandler("file", &catcher, "open");

        const auto error = presentFile(file, "Plan.pdf", &anchor_);

        // Taken back before the first ASSERT, which could leave the test early, and so that the
        // last check below meets no handler.
        QDesktopServices::unsetUrlHandler("file");
        EXPECT_FALSE(error);
        ASSERT_EQ(catcher.opened.size(), 1U);
        const fs::path copy = catcher.opened.front().toLocalFile().toStdString();
        EXPECT_EQ(copy.filename(), "Plan.pdf");
        EXPECT_EQ(testing::readFile(copy), "abc");
    }
    // No portal will ever answer for this copy, so it must not stay listed as active.
    EXPECT_TRUE(AttachmentShareSheet::activeSharePresentations().empty());

    // The offscreen platform opens nothing.
    EXPECT_EQ(shareError(file, &anchor_), AttachmentShareSheetError::unavailable);
}

}  // namespace
}  // namespace quorla::files

#include "AttachmentShareSheet_test.moc"
