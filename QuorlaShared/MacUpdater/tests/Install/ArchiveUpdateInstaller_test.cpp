// The real installer into a temporary prefix: archives written in the test, served (with their
// signed length and digest) by a stub server on 127.0.0.1, on the fake clock, to a recording
// driver, restarter and termination. Every failure leaves no download, no staging folder and the
// prefix as it was.
#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <QCoreApplication>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "MacUpdater/Install/ArchiveUpdateInstaller.h"
#include "MacUpdater/Install/UpdateArchiveDigest.h"
#include "MacUpdater/testing/UpdateArchiveWriting.h"
#include "MacUpdater/tests/Feed/RecordingUpdateDriver.h"
#include "MacUpdater/tests/Install/RecordingRestart.h"
#include "RPC/testing/StubHttpServer.h"
#include "Runtime/testing/EventLoopDriving.h"
#include "Runtime/testing/FakeClock.h"

namespace quorla::mac_updater {
namespace archive_update_installer_test {

using rpc::StubHttpResponse;
using testing::RecordingUpdateDriver;
using testing::UpdateArchiveEntry;
using Kind = UpdateArchiveEntry::Kind;
using Strings = std::vector<std::string>;
using Tree = std::map<std::string, std::string>;

// The table of refused downloads spells out a Content-Length of 2,999,999, one byte less than
// this, so the two numbers have to change together.
constexpr std::size_t kArchiveBytes = 3'000'000;

// An installable archive of exactly kArchiveBytes, most of it incompressible padding.
std::string threeMillionByteArchive() {
    // The entries are asked for 2,900,000 bytes, which leaves 100,000 of the requested total for
    // what tar and gzip add. The first test asserts the exact size before it relies on it.
    return testing::updateArchive(
        testing::installableUpdateEntries("2.0.0", kArchiveBytes - 100'000), kArchiveBytes);
}

// Serves as the signed digest in release() and, with ".tar.gz" after it, as the name a finished
// download is expected to have.
std::string sha256Hex(const std::string& bytes) {
    UpdateArchiveDigest digest;
    digest.add(bytes);
    return digest.finishHex();
}

// A file that cannot be opened reads as an empty string, because an iterator over a failed stream
// is at its end at once. A match with non-empty text therefore also proves that the file exists.
std::string readText(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), {}};
}

// Every entry below `folder` by its relative path: a file's content, a folder, a link's target.
Tree treeOf(const std::filesystem::path& folder) {
    // The map sorts by path, so two trees compare equal whatever order the folder iteration gives.
    // Names, contents and link targets count; permissions and times do not.
    Tree tree;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        const std::string name = entry.path().lexically_relative(folder).string();
        // Links have to be asked about first: is_directory() follows a link, so one to a folder
        // would be recorded as "folder" and its target lost.
        if (entry.is_symlink()) {
            tree[name] = "link " + std::filesystem::read_symlink(entry.path()).string();
        } else if (entry.is_directory()) {
            tree[name] = "folder";
        } else {
            tree[name] = readText(entry.path());
        }
    }
    return tree;
}

// Puts the installer on top of an installed version 1.4.0. A test offers an archive through
// serve() or an answer of its own, starts it with install() and drives the event loop until the
// driver has recorded the event it needs. It then answers through what the driver kept, such as
// readyReply, and compares the disk with the snapshot in installedTree. The prefix, the state
// folder and `outside` share one root, so the escapes the tests attempt would land where
// expectNothingLeft() looks.
class ArchiveUpdateInstallerTest : public ::testing::Test {
protected:
    ArchiveUpdateInstallerTest() {
        EXPECT_TRUE(folder.isValid());
        std::filesystem::create_directories(prefix / "bin");
        std::ofstream(prefix / "bin/quorla") << "#!/bin/sh\necho 1.4.0\n";
        std::filesystem::permissions(prefix / "bin/quorla", std::filesystem::perms::owner_all);
        std::filesystem::create_directories(prefix / "share/quorla");
        // Belongs to the old version alone. The install test expects it gone, which tells a
        // swapped tree from new files copied over the old ones.
        std::ofstream(prefix / "share/quorla/old-only") << "old";
        std::filesystem::create_directory(outside);
        // The snapshot needs the finished old tree and has to precede the installer, so that
        // nothing the installer does can slip into what counts as unchanged.
        installedTree = treeOf(prefix);
        makeInstaller();
    }
    ~ArchiveUpdateInstallerTest() override {
        // The installer goes first, while what it uses is still alive: `application` is declared
        // after `installer` and would otherwise be destroyed before it. Then the sleepers are
        // cancelled, offloaded work is finished and the loop is drained, so that no late step runs
        // against destroyed members or a removed folder.
        installer.reset();
        clock->cancelSleepers();
        runtime::finishOffloadedWork();
        runtime::runUntilIdle();
    }

    // Also replaces an installer already made: a test that needs other rename functions calls it
    // again before it installs anything. The parts hold callbacks into `application`, which
    // therefore has to outlive the installer.
    void makeInstaller(UpdatePrefixRenames renames = systemPrefixRenames()) {
        auto parts = application.parts(state, prefix, clock);
        parts.renames = std::move(renames);
        installer = ArchiveUpdateInstaller::create(std::move(parts));
    }

    // The release of `archive` as a signed feed names it, served at "/update.tar.gz".
    [[nodiscard]] UpdateFeedRelease serve(const std::string& archive) {
        server.respondTo("/update.tar.gz", StubHttpResponse{.body = archive});
        return release(archive);
    }
    // Length and digest come from the argument and not from what the server sends, so a test can
    // sign one archive and serve a different answer. The dereference relies on the literal being a
    // valid version.
    [[nodiscard]] UpdateFeedRelease release(const std::string& archive) const {
        return {.version = *app_logic::AppSemanticVersion::parse("2.0.0"),
                .displayVersion = "2.0.0",
                .archiveURL = server.origin() + "/update.tar.gz",
                .length = archive.size(),
                .sha256 = sha256Hex(archive),
                .informationOnly = false};
    }
    void install(const UpdateFeedRelease& approved) {
        // A count and not a flag, so that an end told twice would show as 2.
        installer->install(approved, driver, [this] { ++ended; });
    }
    [[nodiscard]] bool runUntilEvent(const std::string& event) {
        // Matches the latest event alone, so it suits events after which the installer waits or is
        // done, such as "readyToInstall" or "updaterFailed"; one that another event follows at
        // once can be missed. The check for an empty list comes first because back() on an empty
        // vector is undefined.
        return runtime::runUntil(
            [&] { return !driver.events.empty() && driver.events.back() == event; });
    }
    // Installs `archive` from an answer that holds after its head, until the head is in; the
    // test sends the body (StubHttpServer::sendOnHeldAnswers).
    void holdDownload(const std::string& archive) {
        // The head promises the full length while no body follows, so the length is known and no
        // byte has been received when the test takes over.
        server.respondTo(
            "/update.tar.gz",
            StubHttpResponse{.headers = {{"Content-Length", std::to_string(archive.size())}},
                             .hangAfterHeaders = true});
        install(release(archive));
        // A failed ASSERT leaves just this helper, not the test, so callers wrap the call in
        // ASSERT_NO_FATAL_FAILURE to stop there too.
        ASSERT_TRUE(runUntilEvent("downloadLengthKnown"));
    }
    void installUntilReady(const std::string& archive) {
        install(serve(archive));
        ASSERT_TRUE(runUntilEvent("readyToInstall"));
    }

    [[nodiscard]] std::vector<std::filesystem::path> stagingFolders() const {
        std::vector<std::filesystem::path> found;
        // Staging folders are looked for beside the prefix: a rename works only within one file
        // system, and a new tree can be exchanged with the prefix by rename only from there.
        for (const auto& entry : std::filesystem::directory_iterator(root)) {
            if (entry.path().filename().string().starts_with(".quorla.update-")) {
                found.push_back(entry.path());
            }
        }
        return found;
    }
    [[nodiscard]] Strings downloads() const {
        Strings names;
        // The folder may not exist yet, and a directory_iterator on a missing folder throws.
        // Missing and empty both answer an empty list.
        if (std::filesystem::exists(state / "downloads")) {
            for (const auto& entry : std::filesystem::directory_iterator(state / "downloads")) {
                names.push_back(entry.path().filename().string());
            }
        }
        return names;
    }
    // Nothing of an update that did not install is left, and the prefix is as it was.
    void expectNothingLeft() const {
        EXPECT_EQ(downloads(), Strings{});
        EXPECT_EQ(stagingFolders(), std::vector<std::filesystem::path>{});
        EXPECT_EQ(treeOf(prefix), installedTree);
        // From a staging folder under the root, the entry "../escape" would land at root/escape,
        // and "lib/x/planted" through a link to "../../outside" would land in root/outside. Both
        // places are therefore checked besides the prefix.
        EXPECT_EQ(treeOf(outside), Tree{});
        EXPECT_FALSE(std::filesystem::exists(root / "escape"));
        EXPECT_FALSE(std::filesystem::exists(state / "installed-version"));
        EXPECT_TRUE(application.restarts.empty());
    }

    // Has to stay the first member: the paths below are initialised from it in declaration order,
    // and it is destroyed last, after the members that use files in it.
    QTemporaryDir folder;
    std::filesystem::path root = folder.path().toStdString();
    std::filesystem::path prefix = root / "quorla";
    // The fixture does not create this folder, so the installer has to make it before it can keep
    // a download or the version marker there.
    std::filesystem::path state = root / "state" / "updates";
    std::filesystem::path outside = root / "outside";
    Tree installedTree;
    // An installable archive of version 2.0.0.
    const std::string installable =
        testing::updateArchive(testing::installableUpdateEntries("2.0.0"));
    rpc::StubHttpServer server;
    std::shared_ptr<runtime::FakeClock> clock = std::make_shared<runtime::FakeClock>();
    RecordingUpdateDriver driver;
    std::shared_ptr<ArchiveUpdateInstaller> installer;
    testing::RecordingRestart application;
    int ended = 0;
};

TEST_F(ArchiveUpdateInstallerTest, AnArchiveIsDownloadedCheckedAndUnpackedUntilReadyToInstall) {
    const std::string archive = threeMillionByteArchive();
    ASSERT_EQ(archive.size(), kArchiveBytes);

    ASSERT_NO_FATAL_FAILURE(installUntilReady(archive));

    // Even for 3,000,000 bytes the list names "downloadReceived" and "extractionProgressed" once
    // each; how far they got is checked through receivedBytes and extractionProgress.
    EXPECT_EQ(driver.events,
              (Strings{"downloadStarted", "downloadLengthKnown", "downloadReceived",
                       "extractionStarted", "extractionProgressed", "readyToInstall"}));
    EXPECT_EQ(driver.lengthsKnown, std::vector<std::uint64_t>{kArchiveBytes});
    EXPECT_EQ(driver.receivedBytes, kArchiveBytes);
    // Fatal, because front() and back() below are undefined on an empty vector. Progress is a
    // fraction that starts above 0, never falls and ends at exactly 1.
    ASSERT_FALSE(driver.extractionProgress.empty());
    EXPECT_TRUE(std::is_sorted(driver.extractionProgress.begin(), driver.extractionProgress.end()));
    EXPECT_GT(driver.extractionProgress.front(), 0);
    EXPECT_EQ(driver.extractionProgress.back(), 1);
    EXPECT_EQ(server.requests().size(), 1U);
    EXPECT_EQ(server.requests().front().method, "GET");
    EXPECT_EQ(downloads(), Strings{sha256Hex(archive) + ".tar.gz"});
    const auto staged = stagingFolders();
    ASSERT_EQ(staged.size(), 1U);
    EXPECT_EQ(readText(staged.front() / "bin/quorla"), "#!/bin/sh\necho 2.0.0\n");
    EXPECT_EQ(treeOf(prefix), installedTree) << "nothing is installed before the answer";
    EXPECT_EQ(ended, 0);
}

TEST_F(ArchiveUpdateInstallerTest, DismissingAReadyUpdateRemovesItsFiles) {
    ASSERT_NO_FATAL_FAILURE(installUntilReady(installable));

    // The test waits for the end callback and then looks at the disk without another turn of the
    // loop, so the files have to be gone before the end is told.
    driver.readyReply(UpdateUserChoice::dismiss);
    ASSERT_TRUE(runtime::runUntil([&] { return ended == 1; }));

    EXPECT_EQ(driver.events.back(), "updateEnded");
    expectNothingLeft();
}

TEST_F(ArchiveUpdateInstallerTest, InstallingSwapsTheTreeInAndRestartsFromIt) {
    ASSERT_NO_FATAL_FAILURE(installUntilReady(installable));

    driver.readyReply(UpdateUserChoice::install);
    ASSERT_TRUE(runUntilEvent("installing"));

    EXPECT_EQ(readText(prefix / "bin/quorla"), "#!/bin/sh\necho 2.0.0\n");
    EXPECT_FALSE(std::filesystem::exists(prefix / "share/quorla/old-only"));
    // The link keeps its relative target, so it still points into the tree after the staged folder
    // has taken the prefix's place.
    EXPECT_EQ(std::filesystem::read_symlink(prefix / "lib/quorla"), "../bin/quorla");
    EXPECT_EQ(stagingFolders(), std::vector<std::filesystem::path>{}) << "the old tree is gone";
    EXPECT_EQ(downloads(), Strings{});
    EXPECT_EQ(readText(state / "installed-version"), "2.0.0");
    ASSERT_EQ(application.restarts.size(), 1U);
    // The restarter gets the process id of the running application, here the test itself, and the
    // executable's path in the prefix, not in the staging folder, which no longer exists by then.
    EXPECT_EQ(application.restarts.front().first, QCoreApplication::applicationPid());
    EXPECT_EQ(application.restarts.front().second, prefix / "bin/quorla");
    EXPECT_EQ(application.terminationRequests, 1);
    EXPECT_EQ(driver.installingAnswers, std::vector<bool>{true});
    EXPECT_EQ(ended, 1);
}

TEST_F(ArchiveUpdateInstallerTest, ARefusedTerminationIsToldAndItsRetryAsksAgain) {
    application.terminationAnswer = false;
    ASSERT_NO_FATAL_FAILURE(installUntilReady(installable));
    driver.readyReply(UpdateUserChoice::install);
    ASSERT_TRUE(runUntilEvent("installing"));
    EXPECT_EQ(driver.installingAnswers, std::vector<bool>{false});

    application.terminationAnswer = true;
    // The checks follow without running the loop, so the retry has to ask and report its answer
    // within this call. It repeats the request for termination alone and starts no second
    // restarter.
    driver.retryTermination();

    EXPECT_EQ(application.terminationRequests, 2);
    EXPECT_EQ(driver.installingAnswers, (std::vector<bool>{false, true}));
    EXPECT_EQ(application.restarts.size(), 1U) << "the restarter waits already";
}

TEST_F(ArchiveUpdateInstallerTest, EveryRefusedDownloadOrArchiveFailsAndLeavesNothing) {
    const std::string& good = installable;
    const std::string large = threeMillionByteArchive();
    // Adds the extra entries after a complete installable set, so a refusal is owed to them and
    // not to something the archive lacks.
    auto withEntries = [](std::vector<UpdateArchiveEntry> extra) {
        auto entries = testing::installableUpdateEntries("2.0.0");
        entries.insert(entries.end(), extra.begin(), extra.end());
        return testing::updateArchive(entries);
    };
    // `archive` is what the release signs, `response` is what the server sends, and `failure` is
    // the code the driver has to be told. They differ where the download itself is at fault.
    struct Case {
        const char* name;
        std::string archive;
        StubHttpResponse response;
        std::string failure;
        // The signed digest is another archive's.
        bool otherDigest = false;
    };
    // A real path in the fixture's root, so an absolute entry that was honoured would show up in
    // the tree of `outside`.
    const std::string outsideFile = (outside / "x").string();
    // An empty response stands for serving the row's archive with status 200. Bodies sent without
    // a length show that the received bytes themselves are counted. The climbing link "lib/x" to
    // "up/../.." looks harmless as text, since lib/up/../.. is the top of the tree. On disk
    // "lib/up" already leads to the top, so the two ".." after it end two levels above the staging
    // folder.
    const std::vector<Case> cases = {
        {"another digest", good, {.body = good}, "digest", true},
        {"a Content-Length of 2,999,999 for 3,000,000 bytes",
         large,
         {.headers = {{"Content-Length", "2999999"}}, .body = large},
         "length"},
        {"a body one byte longer", good, {.body = good + "x", .withoutLength = true}, "length"},
        {"a body one byte shorter",
         good,
         {.body = good.substr(0, good.size() - 1), .withoutLength = true},
         "length"},
        {"status 404", good, {.status = 404, .body = good}, "status"},
        {"a redirect is not followed",
         good,
         {.status = 302, .headers = {{"Location", "/update.tar.gz"}}},
         "status"},
        {"an entry above the folder",
         withEntries({{.path = "../escape", .content = "x"}}),
         {},
         "archive"},
        {"an absolute entry", withEntries({{.path = outsideFile, .content = "x"}}), {}, "archive"},
        {"a link out of the tree",
         withEntries({{.path = "lib/x", .kind = Kind::link, .content = "../../outside"}}),
         {},
         "archive"},
        {"a file through a link out of the tree",
         withEntries({{.path = "lib/x", .kind = Kind::link, .content = "../../outside"},
                      {.path = "lib/x/planted", .content = "x"}}),
         {},
         "archive"},
        {"a link that climbs through a linked folder",
         withEntries({{.path = "lib/up", .kind = Kind::link, .content = ".."},
                      {.path = "lib/x", .kind = Kind::link, .content = "up/../.."}}),
         {},
         "archive"},
        {"a file through a link inside the tree",
         withEntries({{.path = "lib/b", .kind = Kind::link, .content = "../bin"},
                      {.path = "lib/b/quorla", .content = "x", .mode = 0755}}),
         {},
         "archive"},
        {"a hard link",
         withEntries({{.path = "bin/other", .kind = Kind::hardLink, .content = "bin/quorla"}}),
         {},
         "archive"},
        {"a device",
         withEntries({{.path = "dev/null", .kind = Kind::characterDevice}}),
         {},
         "archive"},
        {"a FIFO", withEntries({{.path = "run/pipe", .kind = Kind::fifo}}), {}, "archive"},
        {"no bin/quorla",
         testing::updateArchive({{.path = "share/quorla/readme", .content = "x"}}),
         {},
         "archive"},
        {"bin/quorla not executable",
         testing::updateArchive({{.path = "bin/quorla", .content = "x", .mode = 0644}}),
         {},
         "archive"},
        {"bin/quorla a link",
         testing::updateArchive({{.path = "bin/real", .content = "x", .mode = 0755},
                                 {.path = "bin/quorla", .kind = Kind::link, .content = "real"}}),
         {},
         "archive"},
        {"not a gzip'd tar", std::string(4096, 'z'), {}, "archive"},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        // Without the reset, the "updaterFailed" of the row before would satisfy the wait at once.
        // The installer itself is kept, so each later row also shows that a new update can start
        // after a failed one.
        driver = {};
        ended = 0;
        StubHttpResponse response = row.response;
        // The redirect has an empty body too, but its status of 302 keeps it as written.
        if (response.body.empty() && response.status == 200) {
            response.body = row.archive;
        }
        server.respondTo("/update.tar.gz", response);
        auto approved = release(row.archive);
        if (row.otherDigest) {
            // Length and body still agree with the release, so the digest is the one thing left to
            // refuse.
            approved.sha256 = sha256Hex(row.archive + "other");
        }

        install(approved);
        ASSERT_TRUE(runUntilEvent("updaterFailed"));

        EXPECT_EQ(driver.failure, row.failure);
        // Checked before the acknowledgement: cleaning up must not wait for the user to close the
        // message.
        expectNothingLeft();
        EXPECT_EQ(ended, 0) << "the update ends with the acknowledgement";
        driver.acknowledgement();
        EXPECT_EQ(ended, 1);
    }
}

TEST_F(ArchiveUpdateInstallerTest, ADownloadWithoutAByteForAMinuteFails) {
    ASSERT_NO_FATAL_FAILURE(holdDownload(installable));

    clock->advanceBy(59'999);
    server.sendOnHeldAnswers(installable.substr(0, 100));
    // The byte count has to arrive before the clock moves again; otherwise the second wait would
    // still be measured from the head.
    ASSERT_TRUE(runtime::runUntil([&] { return driver.receivedBytes == 100; }));
    clock->advanceBy(59'999);
    // Gives a timeout that fired too early the chance to be told before the check. By now 119,998
    // ms have passed since the head but 59,999 since the last bytes, and the next millisecond
    // completes the minute.
    runtime::runUntilIdle();
    EXPECT_EQ(driver.events.back(), "downloadReceived") << "a byte restarts the minute";
    clock->advanceBy(1);
    ASSERT_TRUE(runUntilEvent("updaterFailed"));

    EXPECT_EQ(driver.failure, "timeout");
    expectNothingLeft();
}

TEST_F(ArchiveUpdateInstallerTest, AFailedSwapLeavesThePrefixAndNoMarker) {
    auto renames = systemPrefixRenames();
    // Answers the error number of a rename across file systems without touching the disk, so the
    // failure comes after unpacking and the user's consent, at the swap itself.
    renames.exchange = [](const auto&, const auto&) { return EXDEV; };
    makeInstaller(std::move(renames));
    ASSERT_NO_FATAL_FAILURE(installUntilReady(installable));

    driver.readyReply(UpdateUserChoice::install);
    ASSERT_TRUE(runUntilEvent("updaterFailed"));

    EXPECT_EQ(driver.failure, "files");
    expectNothingLeft();
    EXPECT_EQ(application.terminationRequests, 0);
}

TEST_F(ArchiveUpdateInstallerTest, AnInstalledUpdateWhoseRestarterFailsIsToldAsFailed) {
    application.restarterStarts = false;
    ASSERT_NO_FATAL_FAILURE(installUntilReady(installable));

    driver.readyReply(UpdateUserChoice::install);
    // The swap has already happened here, so expectNothingLeft() does not apply: the new tree
    // stays in place although the update is told as failed.
    ASSERT_TRUE(runUntilEvent("updaterFailed"));

    EXPECT_EQ(driver.failure, "restart");
    EXPECT_EQ(readText(prefix / "bin/quorla"), "#!/bin/sh\necho 2.0.0\n");
    EXPECT_EQ(readText(state / "installed-version"), "2.0.0") << "the next start tells it";
    EXPECT_EQ(application.terminationRequests, 0) << "the application keeps running";
}

TEST_F(ArchiveUpdateInstallerTest, DestroyedMidDownloadItTellsNothingAndRemovesTheFile) {
    ASSERT_NO_FATAL_FAILURE(holdDownload(installable));
    server.sendOnHeldAnswers(installable.substr(0, 100));
    ASSERT_TRUE(runtime::runUntil([&] { return driver.receivedBytes == 100; }));
    const Strings seen = driver.events;

    installer.reset();
    // The file may be removed after reset() has returned, so the test waits for it instead of
    // looking once.
    ASSERT_TRUE(runtime::runUntil([&] { return downloads().empty(); }));

    // Lets callbacks still under way arrive before the comparison, which could otherwise pass just
    // because it came too early.
    runtime::runUntilIdle();
    EXPECT_EQ(driver.events, seen);
    EXPECT_EQ(ended, 0);
}

}  // namespace archive_update_installer_test
}  // namespace quorla::mac_updater
