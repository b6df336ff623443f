// The feed script run as a packager runs it, its output served to our updater.
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <openssl/evp.h>

#include <gtest/gtest.h>

#include "MacUpdater/Feed/FeedUpdater.h"
#include "MacUpdater/Feed/UpdateFeedRelease.h"
#include "MacUpdater/tests/Feed/RecordingUpdateDriver.h"
#include "MacUpdater/tests/Feed/UpdateFeedSigning.h"
#include "RPC/testing/StubHttpServer.h"
#include "Runtime/testing/EventLoopDriving.h"
#include "Runtime/testing/FakeClock.h"

namespace quorla::mac_updater {
namespace make_update_feed_test {

// Runs the feed script as a child process on a generated archive and key, checks the printed feed
// with verifiedUpdateRelease, then serves the same text to a FeedUpdater and waits for the offer
// to reach the recording driver. The expected digest and length come from the archive bytes held
// in the test, not from the script. The archive and the key file must be closed on disk before the
// script starts, and the updater must be gone before the clock's sleepers are cancelled.
std::string makeUpdateFeedSha256(const QByteArray& bytes) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    EVP_Digest(bytes.constData(), static_cast<std::size_t>(bytes.size()), digest, &length,
               EVP_sha256(), nullptr);
    return QByteArray(reinterpret_cast<const char*>(digest), static_cast<int>(length))
        .toHex()
        .toStdString();
}

// False for a file that does not open, a short write and a failed one: write() gives -1 on
// failure, which equals no size. The file is closed on return, so the script finds its bytes
// there.
bool makeUpdateFeedWrite(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

TEST(MakeUpdateFeedTest, TheScriptsFeedIsOfferedByTheUpdater) {
    const testing::UpdateFeedSigningKey key;
    QTemporaryDir folder;
    const QString archive = folder.filePath(QStringLiteral("quorla-2.1.0.tar.gz"));
    const QString pem = folder.filePath(QStringLiteral("key.pem"));
    const QByteArray archiveBytes(12345, 'q');
    ASSERT_TRUE(makeUpdateFeedWrite(archive, archiveBytes));
    ASSERT_TRUE(makeUpdateFeedWrite(pem, QByteArray::fromStdString(key.privateKeyPem())));

    QProcess script;
    // The arguments go as a list with no shell between, so the quotes, the backslash and the
    // accented letter reach the script unchanged. They are in the title because JSON must escape
    // the first two and carry the third as UTF-8.
    script.start(QStringLiteral(QUORLA_MAKE_UPDATE_FEED),
                 {archive, QStringLiteral("2.1.0"), QStringLiteral("2.1 \"Summer\" \\ édition"),
                  QStringLiteral("https://downloads.example.com/quorla-2.1.0.tar.gz"), pem});
    // False also when the script could not be started, so the exit code below is read only from a
    // script that ran to its end.
    ASSERT_TRUE(script.waitForFinished(30000));
    ASSERT_EQ(script.exitCode(), 0) << script.readAllStandardError().toStdString();
    const std::string feed = script.readAllStandardOutput().toStdString();

    // Verified directly first: a bad feed then fails here with its error and text, not as a wait
    // that runs out in the updater.
    const auto release = verifiedUpdateRelease(feed, key.publicKey());
    ASSERT_TRUE(release) << release.error() << "\n" << feed;
    EXPECT_EQ(release->length, 12345U);
    EXPECT_EQ(release->sha256, makeUpdateFeedSha256(archiveBytes));
    EXPECT_EQ(release->archiveURL, "https://downloads.example.com/quorla-2.1.0.tar.gz");
    EXPECT_FALSE(release->informationOnly);

    rpc::StubHttpServer server;
    server.respondWith({.status = 200, .body = feed});
    testing::RecordingUpdateDriver driver;
    const auto clock = std::make_shared<runtime::FakeClock>();
    QTemporaryDir prefix;
    {
        // 2.0.0 is older than the feed's 2.1.0, which makes the release an offer.
        FeedUpdater updater(driver,
                            {.configuration = {.feedURL = server.origin() + "/feed.json",
                                               .publicKey = key.publicKeyBase64(),
                                               .runningVersion = "2.0.0"},
                             .installPrefix = prefix.path().toStdString(),
                             .clock = clock,
                             .installer = std::make_shared<testing::RecordingUpdateInstaller>()});
        updater.start();
        updater.checkForUpdates();
        ASSERT_TRUE(runtime::runUntil([&] { return driver.found.has_value(); }));
        EXPECT_EQ(driver.found, (UpdateItem{.displayVersion = "2.1 \"Summer\" \\ édition",
                                            .contentLength = 12345,
                                            .informationOnly = false}));
    }
    // The updater has left its scope; what still sleeps on the clock is woken and run to its end
    // while the clock and server exist.
    clock->cancelSleepers();
    runtime::runUntilIdle();
}

}  // namespace make_update_feed_test
}  // namespace quorla::mac_updater
