// The installer behind our updater: a signed feed and its archive from a stub server on
// 127.0.0.1, the real updater, installer and prefix, on the fake clock. Through the real driver
// and store, as the update sheet shows it, and through a recording driver: cancel, and the
// installed version told at the next start.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include <QCoreApplication>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "MacUpdater/Feed/FeedUpdater.h"
#include "MacUpdater/Install/ArchiveUpdateInstaller.h"
#include "MacUpdater/Install/UpdateArchiveDigest.h"
#include "MacUpdater/MacUpdateController.h"
#include "MacUpdater/testing/UpdateArchiveWriting.h"
#include "MacUpdater/tests/Feed/RecordingUpdateDriver.h"
#include "MacUpdater/tests/Feed/UpdateFeedSigning.h"
#include "MacUpdater/tests/Install/RecordingRestart.h"
#include "RPC/testing/StubHttpServer.h"
#include "Runtime/testing/EventLoopDriving.h"
#include "Runtime/testing/FakeClock.h"
#include "UI/MacUpdate/MacUpdateStore.h"

namespace quorla::mac_updater {
namespace archive_update_installer_session_test {

using rpc::StubHttpResponse;
using testing::RecordingUpdateDriver;
using testing::UpdateFeedSigningKey;
using Strings = std::vector<std::string>;

// Serves a signed feed and a matching archive and takes the updater and installer from the check
// to the changed prefix and the start after it. The fixture lays out an installed 1.4.0, an update
// to 2.0.0 and a state folder; parts() joins them to whichever running version a test names. One
// test works through the controller and store as the sheet does, the others through a recording
// driver whose replies they call themselves. Successive updaters in a test share the state folder,
// where the installed-version file carries news from one start to the next.
std::string readText(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), {}};
}

class ArchiveUpdateInstallerSessionTest : public ::testing::Test {
protected:
    ArchiveUpdateInstallerSessionTest() {
        // EXPECT and not ASSERT, because ASSERT returns from the function and a constructor does
        // not allow that.
        EXPECT_TRUE(folder.isValid());
        EXPECT_TRUE(key.valid());
        std::filesystem::create_directories(prefix / "bin");
        // The temporary stream closes at the end of this statement, so the file exists in full
        // before its permissions are set.
        std::ofstream(prefix / "bin/quorla") << "#!/bin/sh\necho 1.4.0\n";
        std::filesystem::permissions(prefix / "bin/quorla", std::filesystem::perms::owner_all);
        std::filesystem::create_directories(state);
        archive = testing::updateArchive(testing::installableUpdateEntries("2.0.0", 100000));
        UpdateArchiveDigest digest;
        digest.add(archive);
        auto payload = testing::updateReleasePayload("2.0.0");
        // The default payload names a remote host and a made-up length and digest. These three
        // must describe the archive served here, and must be set before key.feed() signs the text.
        payload["archiveURL"] = server.origin() + "/update.tar.gz";
        payload["length"] = archive.size();
        payload["sha256"] = digest.finishHex();
        server.respondTo("/feed.json", StubHttpResponse{.body = key.feed(payload.dump())});
        server.respondTo("/update.tar.gz", StubHttpResponse{.body = archive});
    }
    // The order matters: sleepers are released first, work on other threads is finished next, and
    // the last run of the loop delivers what both left behind, while the members are still there.
    ~ArchiveUpdateInstallerSessionTest() override {
        clock->cancelSleepers();
        runtime::finishOffloadedWork();
        runtime::runUntilIdle();
    }

    // Each call makes a new installer over the same state folder, prefix and clock, so a second
    // call with another version acts as the next start of the application.
    [[nodiscard]] FeedUpdater::Parts parts(const std::string& running) {
        return {
            .configuration = {.feedURL = server.origin() + "/feed.json",
                              .publicKey = key.publicKeyBase64(),
                              .runningVersion = running},
            .installPrefix = prefix,
            .clock = clock,
            .installer = ArchiveUpdateInstaller::create(application.parts(state, prefix, clock))};
    }

    // The order of these members is needed: `root` is read from `folder`, and `prefix` and `state`
    // from `root`. As the first member, the folder is also the last to go.
    QTemporaryDir folder;
    std::filesystem::path root = folder.path().toStdString();
    std::filesystem::path prefix = root / "quorla";
    std::filesystem::path state = root / "updates";
    UpdateFeedSigningKey key;
    rpc::StubHttpServer server;
    std::shared_ptr<runtime::FakeClock> clock = std::make_shared<runtime::FakeClock>();
    std::string archive;
    testing::RecordingRestart application;
};

TEST_F(ArchiveUpdateInstallerSessionTest, UpdateNowInstallsRestartsAndTheNextStartTellsIt) {
    auto controller = MacUpdateController::create(FeedUpdater::factory(parts("1.4.0")));
    ui::MacUpdateStore& store = controller->presentation();
    Strings phases;
    // Phases are collected from the signal because a short one, such as downloading, may come and
    // go between two looks at the store.
    QObject::connect(&store, &ui::MacUpdateStore::phaseChanged, &store,
                     [&] { phases.push_back(store.phaseKind().toStdString()); });
    controller->start();
    // A check can be asked for only once the start has settled.
    ASSERT_TRUE(runtime::runUntil([&] { return store.canCheckForUpdates(); }));
    store.checkForUpdates();
    ASSERT_TRUE(
        runtime::runUntil([&] { return store.phaseKind() == QStringLiteral("available"); }));
    ASSERT_TRUE(store.hasInstall());

    store.install();
    // The request to quit is only counted, so the test goes on in the same process and can look at
    // the result.
    ASSERT_TRUE(runtime::runUntil([&] { return application.terminationRequests == 1; }));

    EXPECT_FALSE(store.isPresented()) << "the sheet is gone while the application restarts";
    EXPECT_NE(std::find(phases.begin(), phases.end(), "downloading"), phases.end());
    EXPECT_EQ(phases.back(), "extracting");
    EXPECT_EQ(store.fraction().toDouble(), 1.0);
    // The file that printed 1.4.0 has been replaced in place by the archive's.
    EXPECT_EQ(readText(prefix / "bin/quorla"), "#!/bin/sh\necho 2.0.0\n");
    ASSERT_EQ(application.restarts.size(), 1U);
    // The restart is given the process that is to end and the executable to start in the same
    // prefix.
    EXPECT_EQ(application.restarts.front().first, QCoreApplication::applicationPid());
    EXPECT_EQ(application.restarts.front().second, prefix / "bin/quorla");

    // The first controller goes before the second is made, as the old process would, so two
    // updaters never share the state folder at once. From here on the checks use `restarted`, not
    // `store`.
    controller.reset();
    controller = MacUpdateController::create(FeedUpdater::factory(parts("2.0.0")));
    ui::MacUpdateStore& restarted = controller->presentation();
    controller->start();

    // Checked without driving the loop: the installed version is told within start() itself.
    EXPECT_EQ(restarted.phaseKind(), QStringLiteral("finished"));
    EXPECT_TRUE(restarted.isPresented());
    EXPECT_TRUE(restarted.hasAcknowledge());
    EXPECT_FALSE(restarted.canCheckForUpdates());
    // The marker is removed when it is told, not when it is acknowledged, so it is not told twice
    // even if the sheet is never answered.
    EXPECT_FALSE(std::filesystem::exists(state / "installed-version"));
    restarted.acknowledge();
    EXPECT_FALSE(restarted.isPresented());
    // Checks stay closed until the message is acknowledged.
    EXPECT_TRUE(restarted.canCheckForUpdates());
}

TEST_F(ArchiveUpdateInstallerSessionTest, OnlyAMarkerOfTheRunningVersionIsToldAndEachIsRemoved) {
    struct Case {
        const char* name;
        std::string marker;
        bool told;
    };
    // Build metadata does not count when versions are compared, so 2.0.0+build.7 is the running
    // 2.0.0. 1.9.0 would mean that the installed version is not the one that started.
    const std::vector<Case> cases = {
        {"the running version", "2.0.0", true},
        {"with build metadata", "2.0.0+build.7", true},
        {"another version", "1.9.0", false},
        {"no version", "garbage\n", false},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        // Opening the file truncates it, so each row starts with its own marker alone. It must be
        // written before start(), which reads it.
        std::ofstream(state / "installed-version") << row.marker;
        RecordingUpdateDriver driver;
        FeedUpdater updater(driver, parts("2.0.0"));

        updater.start();

        ASSERT_FALSE(driver.events.empty());
        // When a version is told it comes before any other event. The check above guards front(),
        // which needs a list that is not empty.
        EXPECT_EQ(driver.events.front() == "installedAndRestarted", row.told);
        // A told version waits for its acknowledgement and holds checks back; the other rows can
        // check at once.
        EXPECT_EQ(updater.canCheckForUpdates(), !row.told);
        // Holds for the refused markers too, so a stale or unreadable one is not met again at the
        // next start.
        EXPECT_FALSE(std::filesystem::exists(state / "installed-version"));
    }
}

TEST_F(ArchiveUpdateInstallerSessionTest, ACancelledDownloadEndsSilentlyAndChecksCanStartAgain) {
    // Replaces the fixture's answer: the full length is announced but the body is held back, which
    // keeps the download open for the cancel.
    server.respondTo(
        "/update.tar.gz",
        StubHttpResponse{.headers = {{"Content-Length", std::to_string(archive.size())}},
                         .hangAfterHeaders = true});
    RecordingUpdateDriver driver;
    FeedUpdater updater(driver, parts("1.4.0"));
    updater.start();
    updater.checkForUpdates();
    ASSERT_TRUE(runtime::runUntil([&] { return static_cast<bool>(driver.choice); }));
    driver.choice(UpdateUserChoice::install);
    ASSERT_TRUE(runtime::runUntil([&] { return !driver.lengthsKnown.empty(); }));
    // Part of the body arrives first, so the cancel meets a download that has already received
    // 1000 bytes.
    server.sendOnHeldAnswers(archive.substr(0, 1000));
    ASSERT_TRUE(runtime::runUntil([&] { return driver.receivedBytes == 1000; }));
    EXPECT_FALSE(updater.canCheckForUpdates());
    // A copy taken before the cancel, against which the list is compared at the end.
    const Strings seen = driver.events;

    driver.downloadCancel();
    ASSERT_TRUE(runtime::runUntil([&] { return updater.canCheckForUpdates(); }));

    // The rest of the archive comes after the cancel and must not reach the driver. Draining the
    // loop gives a late callback the chance to show.
    server.sendOnHeldAnswers(archive.substr(1000));
    runtime::runUntilIdle();
    EXPECT_EQ(driver.events, seen) << "no callback after the cancel";
    // The partial file is gone but its folder remains; is_empty would throw if the folder did not
    // exist.
    EXPECT_TRUE(std::filesystem::is_empty(state / "downloads"));
}

}  // namespace archive_update_installer_session_test
}  // namespace quorla::mac_updater
