// Our updater against a stub feed server on 127.0.0.1 with feeds signed in the test, on the fake
// clock: configuration, user and scheduled checks, the sessions that gate new checks, and the
// choices.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "MacUpdater/Feed/FeedUpdater.h"
#include "MacUpdater/MacUpdateController.h"
#include "MacUpdater/tests/Feed/RecordingUpdateDriver.h"
#include "MacUpdater/tests/Feed/UpdateFeedSigning.h"
#include "RPC/testing/StubHttpServer.h"
#include "Runtime/testing/EventLoopDriving.h"
#include "Runtime/testing/FakeClock.h"

namespace quorla::mac_updater {
namespace feed_updater_test {

using rpc::StubHttpResponse;
using testing::RecordingUpdateDriver;
using testing::RecordingUpdateInstaller;
using testing::UpdateFeedSigningKey;
using testing::updateReleasePayload;
using Strings = std::vector<std::string>;

// Taken from the updater itself, so the schedule tests follow its interval when that changes.
constexpr double kFeedUpdaterDay = FeedUpdater::kCheckIntervalMilliseconds;

class FeedUpdaterTest : public ::testing::Test {
protected:
    // A constructor cannot use the ASSERT macros, which return from the function, so a bad key is
    // reported without stopping the test.
    FeedUpdaterTest() { EXPECT_TRUE(key.valid()); }
    // The updater goes first, then the clock's sleepers are cancelled, and the loop runs until
    // idle so that work woken by this finishes while the server, driver and clock still exist.
    ~FeedUpdaterTest() override {
        updater.reset();
        clock->cancelSleepers();
        runtime::runUntilIdle();
    }

    // The default running version is older than the 2.0.0 most tests serve, so that release counts
    // as an update.
    [[nodiscard]] UpdateConfiguration configuration(const std::string& running = "1.4.0") const {
        return {.feedURL = server.origin() + "/feed.json",
                .publicKey = key.publicKeyBase64(),
                .runningVersion = running};
    }
    [[nodiscard]] FeedUpdater::Parts parts(UpdateConfiguration configured) const {
        return {.configuration = std::move(configured),
                .installPrefix = prefix.path().toStdString(),
                .clock = clock,
                .installer = installer};
    }
    // Replaces any updater from an earlier row; the old one is destroyed once the new one has been
    // built. Observing before start() puts the initial value first in canCheckSeen.
    void make(UpdateConfiguration configured) {
        updater = std::make_unique<FeedUpdater>(driver, parts(std::move(configured)));
        updater->observeCanCheck([this](bool value) { canCheckSeen.push_back(value); });
    }
    void serve(const std::string& body, int status = 200) {
        server.respondTo("/feed.json", StubHttpResponse{.status = status, .body = body});
    }
    // The payload is signed as the exact text dump() gives, and that same text goes into the feed.
    void serveRelease(const nlohmann::json& payload) { serve(key.feed(payload.dump())); }
    // A user check until the driver hears its outcome.
    void checkByHand() {
        // Two events are awaited, userCheckStarted and the outcome. The permission event came with
        // start() and is already in `before`: from 1 event the wait runs to 3.
        const std::size_t before = driver.events.size();
        updater->checkForUpdates();
        ASSERT_TRUE(runtime::runUntil([&] { return driver.events.size() >= before + 2; }));
    }

    UpdateFeedSigningKey key;
    rpc::StubHttpServer server;
    std::shared_ptr<runtime::FakeClock> clock = std::make_shared<runtime::FakeClock>();
    RecordingUpdateDriver driver;
    std::shared_ptr<RecordingUpdateInstaller> installer =
        std::make_shared<RecordingUpdateInstaller>();
    QTemporaryDir prefix;
    std::unique_ptr<FeedUpdater> updater;
    std::vector<bool> canCheckSeen;
};

TEST_F(FeedUpdaterTest, WithoutAFeedOrAKeyNothingIsFetchedScheduledOrShown) {
    struct Case {
        const char* name;
        std::string feedURL;
        std::string publicKey;
    };
    const std::vector<Case> cases = {
        {"no feed", "", key.publicKeyBase64()},
        {"no key", server.origin() + "/feed.json", ""},
        {"neither", "", ""},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        // The observer adds a value for each new updater, so the earlier row's must go before the
        // list is compared.
        canCheckSeen.clear();
        make({.feedURL = row.feedURL, .publicKey = row.publicKey, .runningVersion = "1.4.0"});

        updater->start();
        updater->checkForUpdates();
        // Two whole intervals, so that a daily check would have come due if one had been
        // scheduled.
        clock->advanceBy(2 * kFeedUpdaterDay);
        runtime::runUntilIdle();

        EXPECT_FALSE(updater->canCheckForUpdates());
        // The single value is the one reported on observing; neither start() nor the check request
        // changed it.
        EXPECT_EQ(canCheckSeen, std::vector<bool>{false});
        EXPECT_TRUE(server.requests().empty());
        EXPECT_TRUE(driver.events.empty());
    }
}

TEST_F(FeedUpdaterTest, ARefusedSettingFailsTheStartAsConfiguration) {
    struct Case {
        const char* name;
        UpdateConfiguration configuration;
    };
    // Each row spoils one setting and leaves the other two valid, so the refusal can be laid to
    // that one. The first row names another host because plain http to the local test server is
    // accepted throughout these tests. The 31-byte key is proper base64, so its length is what
    // fails, and "1.4" lacks the third number.
    const std::vector<Case> cases = {
        {"plain http to another host",
         {"http://updates.example.com/feed.json", key.publicKeyBase64(), "1.4.0"}},
        {"not a URL", {"https://exa mple.com/feed.json", key.publicKeyBase64(), "1.4.0"}},
        {"31-byte key",
         {"https://updates.example.com/feed.json",
          domain::encodeBase64(std::vector<std::uint8_t>(31, 7)), "1.4.0"}},
        {"key not base64", {"https://updates.example.com/feed.json", "not base64!", "1.4.0"}},
        {"running version", {server.origin() + "/feed.json", key.publicKeyBase64(), "1.4"}},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        make(row.configuration);
        try {
            updater->start();
            // Without this a start that does not throw would pass the row unnoticed.
            ADD_FAILURE() << "started";
        } catch (const UpdaterError& error) {
            EXPECT_EQ(error.code(), "configuration");
        }
        EXPECT_FALSE(updater->canCheckForUpdates());
    }

    // The same refusal seen through the controller: its start() does not throw, and the error
    // becomes a presented failure instead.
    const auto controller = MacUpdateController::create(FeedUpdater::factory(
        parts({"http://updates.example.com/feed.json", key.publicKeyBase64(), "1.4.0"})));
    controller->start();
    EXPECT_EQ(controller->presentation().phaseKind(), QStringLiteral("failed"));
    EXPECT_TRUE(controller->presentation().isPresented());
}

TEST_F(FeedUpdaterTest, AUserCheckOffersANewerReleaseAndHoldsChecksUntilTheDismissal) {
    make(configuration());
    auto payload = updateReleasePayload("2.0.0");
    // The display text differs from the version that is compared, which shows that the driver gets
    // the former. The unknown key must not make the release invalid.
    payload["displayVersion"] = "2.0 (Spring)";
    payload["unknown"] = {{"ignored", true}};
    serveRelease(payload);
    updater->start();
    EXPECT_TRUE(updater->canCheckForUpdates());

    checkByHand();

    EXPECT_EQ(driver.events, (Strings{"permission", "userCheckStarted", "updateFound"}));
    EXPECT_EQ(driver.found, (UpdateItem{.displayVersion = "2.0 (Spring)",
                                        .contentLength = 3000000,
                                        .informationOnly = false}));
    EXPECT_EQ(driver.foundState, UpdateState{.userInitiated = true});
    EXPECT_FALSE(updater->canCheckForUpdates());
    // The offer is still unanswered, so this request must be dropped; the request count stays at
    // 1.
    updater->checkForUpdates();
    runtime::runUntilIdle();
    EXPECT_EQ(server.requests().size(), 1U) << "no second check while one is open";

    // Two answers to one offer: the dismissal ends the session, and the later install must not
    // reach the installer.
    driver.choice(UpdateUserChoice::dismiss);
    driver.choice(UpdateUserChoice::install);

    EXPECT_EQ(driver.events.back(), "updateEnded");
    EXPECT_TRUE(updater->canCheckForUpdates());
    // In order: false on observing, true after start(), false when the check opens, true after the
    // dismissal. The dropped request adds nothing.
    EXPECT_EQ(canCheckSeen, (std::vector<bool>{false, true, false, true}));
    EXPECT_TRUE(installer->releases.empty()) << "only the first answer counts";
    EXPECT_EQ(server.requests().front().method, "GET");
}

TEST_F(FeedUpdaterTest, EachCheckOutcomeReachesTheDriverAndItsAcknowledgementEndsTheSession) {
    UpdateFeedSigningKey otherKey;
    const std::string signedPayload = updateReleasePayload("2.0.0").dump();
    std::string tampered = signedPayload;
    // Changes the first "2.0.0" in the text, in whichever field it stands. The payload remains
    // valid JSON, so the signature is what has to catch it.
    tampered[tampered.find("2.0.0")] = '3';
    // A valid feed of exactly the limit, padded with white space JSON allows after the value.
    const std::string valid = key.feed(signedPayload);
    // The padding follows the finished feed and lies outside the signed payload, so the signature
    // still holds. One more space, in the last row, passes the limit.
    const std::string atLimit = valid + std::string(kUpdateFeedMaximumBytes - valid.size(), ' ');
    auto plainArchive = updateReleasePayload("2.0.0");
    // This payload is properly signed below, so the refusal comes from the release check and not
    // from the signature.
    plainArchive["archiveURL"] = "http://downloads.example.com/quorla.tar.gz";
    struct Case {
        const char* name;
        std::string running;
        std::string body;
        int status;
        std::string outcome;
        std::optional<std::string> failure;
    };
    // The running version varies where the comparison is under test: as text "1.10.0" would sort
    // before "1.9.0", as numbers it is newer. The status 500 row carries a valid feed, so the
    // status alone must fail it.
    const std::vector<Case> cases = {
        {"newer", "1.4.0", valid, 200, "updateFound", std::nullopt},
        {"numbers compare as numbers", "1.9.0", key.feed(updateReleasePayload("1.10.0").dump()),
         200, "updateFound", std::nullopt},
        {"the running version", "1.4.0", key.feed(updateReleasePayload("1.4.0").dump()), 200,
         "noUpdateFound", std::nullopt},
        {"an older version", "1.4.0", key.feed(updateReleasePayload("1.3.9").dump()), 200,
         "noUpdateFound", std::nullopt},
        {"a payload byte changed after signing", "1.4.0",
         UpdateFeedSigningKey::envelope(tampered, key.sign(signedPayload)), 200, "updaterFailed",
         "signature"},
        {"another key's signature", "1.4.0", otherKey.feed(signedPayload), 200, "updaterFailed",
         "signature"},
        {"status 500", "1.4.0", valid, 500, "updaterFailed", "status"},
        {"not an envelope", "1.4.0", "[]", 200, "updaterFailed", "feed"},
        {"a plain http archive", "1.4.0", key.feed(plainArchive.dump()), 200, "updaterFailed",
         "release"},
        {"65,536 bytes", "1.4.0", atLimit, 200, "updateFound", std::nullopt},
        {"65,537 bytes", "1.4.0", atLimit + " ", 200, "updaterFailed", "tooLarge"},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        // Clears the events, the failure and the stored callbacks of the row before; a leftover
        // choice would mislead the branch at the end of the loop.
        driver = {};
        make(configuration(row.running));
        serve(row.body, row.status);
        updater->start();

        checkByHand();

        EXPECT_EQ(driver.events, (Strings{"permission", "userCheckStarted", row.outcome}));
        EXPECT_EQ(driver.failure, row.failure);
        EXPECT_FALSE(updater->canCheckForUpdates());
        // An offered update leaves a choice to answer, the other outcomes an acknowledgement.
        // Until one of them is called the session stays open and new checks are held.
        if (driver.choice) {
            driver.choice(UpdateUserChoice::dismiss);
        } else {
            driver.acknowledgement();
        }
        EXPECT_TRUE(updater->canCheckForUpdates());
    }
}

TEST_F(FeedUpdaterTest, ACancelledUserCheckEndsSilentlyAndAHungOneFailsAtItsDeadline) {
    make(configuration());
    server.respondTo("/feed.json", StubHttpResponse{.hang = true});
    updater->start();
    updater->checkForUpdates();
    // Waiting for the request to arrive makes sure that the cancellation meets a check under way.
    ASSERT_TRUE(runtime::runUntil([&] { return server.requests().size() == 1; }));

    driver.cancellation();
    EXPECT_TRUE(updater->canCheckForUpdates());
    // Twice the 30,000 ms deadline: a timer left over from the cancelled check would report its
    // failure here.
    clock->advanceBy(60000);
    runtime::runUntilIdle();
    EXPECT_EQ(driver.events, (Strings{"permission", "userCheckStarted"}));

    updater->checkForUpdates();
    // The count includes the cancelled check's request, so the second check is under way at 2.
    ASSERT_TRUE(runtime::runUntil([&] { return server.requests().size() == 2; }));
    // The deadline is met to the millisecond: nothing at 29,999, the failure at 30,000.
    clock->advanceBy(29999);
    runtime::runUntilIdle();
    EXPECT_EQ(driver.events.back(), "userCheckStarted");
    clock->advanceBy(1);
    ASSERT_TRUE(runtime::runUntil([&] { return driver.events.back() == "updaterFailed"; }));
    EXPECT_EQ(driver.failure, "timeout");
}

TEST_F(FeedUpdaterTest, AnInstallGoesToTheInstallerWhichEndsTheSession) {
    make(configuration());
    serveRelease(updateReleasePayload("2.0.0"));
    updater->start();
    checkByHand();

    driver.choice(UpdateUserChoice::install);

    // The installer gets the release as the signed payload describes it, with the length and
    // digest the archive has to match.
    ASSERT_EQ(installer->releases.size(), 1U);
    const UpdateFeedRelease& release = installer->releases.front();
    EXPECT_EQ(release.version, *app_logic::AppSemanticVersion::parse("2.0.0"));
    EXPECT_EQ(release.archiveURL, "https://downloads.example.com/quorla-2.0.0.tar.gz");
    EXPECT_EQ(release.length, 3000000U);
    EXPECT_EQ(release.sha256, std::string(64, 'a'));
    EXPECT_FALSE(updater->canCheckForUpdates()) << "the install path runs";
    // The recording installer finishes when told to, which lets the test see that checks are held
    // for as long as the installation runs.
    installer->end();
    EXPECT_TRUE(updater->canCheckForUpdates());
}

TEST_F(FeedUpdaterTest, AnUpdateThisInstallationCannotTakeIsInformationOnly) {
    struct Case {
        const char* name;
        std::filesystem::path prefix;
        bool feedSaysInformationOnly;
        bool withInstaller;
    };
    // Each row has one reason why the update cannot be installed here, with the other conditions
    // favourable: the prefix, the feed's own word, or no installer at all.
    const std::vector<Case> cases = {
        {"a prefix below /usr", "/usr/local", false, true},
        {"the feed says so", prefix.path().toStdString(), true, true},
        {"no installer", prefix.path().toStdString(), false, false},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        // Also clears `found`, so the assertion below cannot pass on the offer from the row
        // before.
        driver = {};
        auto made = parts(configuration());
        made.installPrefix = row.prefix;
        if (!row.withInstaller) {
            made.installer = nullptr;
        }
        updater = std::make_unique<FeedUpdater>(driver, made);
        auto payload = updateReleasePayload("2.0.0");
        payload["informationOnly"] = row.feedSaysInformationOnly;
        serveRelease(payload);
        updater->start();
        checkByHand();

        ASSERT_TRUE(driver.found);
        EXPECT_TRUE(driver.found->informationOnly);
        // Answering install to such an offer ends the session at once: checks are allowed again
        // without any installer->end().
        driver.choice(UpdateUserChoice::install);
        EXPECT_TRUE(installer->releases.empty()) << "never installed, whatever the answer";
        EXPECT_TRUE(updater->canCheckForUpdates());
    }
}

// The real driver and store: a scheduled check shows nothing unless it finds a newer release.
TEST_F(FeedUpdaterTest, ScheduledChecksRunAtTheStartAndDailyAndShowOnlyANewerRelease) {
    const auto controller =
        MacUpdateController::create(FeedUpdater::factory(parts(configuration())));
    ui::MacUpdateStore& store = controller->presentation();
    // The first scheduled check is made to fail, to show that a failure nobody asked about stays
    // hidden.
    serve("", 500);
    // The spies are attached before start(), so a phase or window that appeared briefly and
    // vanished would still be counted.
    QSignalSpy phases(&store, &ui::MacUpdateStore::phaseChanged);
    QSignalSpy presentations(&store, &ui::MacUpdateStore::isPresentedChanged);

    controller->start();
    ASSERT_TRUE(runtime::runUntil([&] { return server.requests().size() == 1; }));
    // Checks being allowed again means the failed check has ended; counting signals before that
    // could miss a late one.
    ASSERT_TRUE(runtime::runUntil([&] { return store.canCheckForUpdates(); }));
    EXPECT_EQ(phases.count(), 0);
    EXPECT_EQ(presentations.count(), 0);

    serveRelease(updateReleasePayload("2.0.0"));
    // The clock has not moved since the first check, so one millisecond short of the interval must
    // bring no request and the last millisecond must bring the second.
    clock->advanceBy(kFeedUpdaterDay - 1);
    runtime::runUntilIdle();
    EXPECT_EQ(server.requests().size(), 1U);
    clock->advanceBy(1);
    ASSERT_TRUE(
        runtime::runUntil([&] { return store.phaseKind() == QStringLiteral("available"); }));
    EXPECT_EQ(server.requests().size(), 2U);
    EXPECT_TRUE(store.isPresented());
    EXPECT_EQ(store.releaseVersion(), QStringLiteral("2.0.0"));
    // The offer from a scheduled check holds new checks just as one from a user check does, until
    // later() dismisses it.
    EXPECT_FALSE(store.canCheckForUpdates());

    store.later();
    EXPECT_TRUE(store.canCheckForUpdates());
    EXPECT_FALSE(store.isPresented());
}

TEST_F(FeedUpdaterTest, PermissionIsAskedOnceAndAutomaticChecksOffStopTheSchedule) {
    make(configuration());
    // A newer release is on offer, so a scheduled check that did run would show up both in the
    // requests and in the driver's events.
    serveRelease(updateReleasePayload("2.0.0"));

    updater->start();
    // The second start() must neither ask for permission again nor set up a schedule.
    updater->start();
    clock->advanceBy(2 * kFeedUpdaterDay);
    runtime::runUntilIdle();

    EXPECT_EQ(driver.events, Strings{"permission"});
    EXPECT_TRUE(server.requests().empty());
    EXPECT_TRUE(updater->canCheckForUpdates()) << "the user can still check";
}

}  // namespace feed_updater_test
}  // namespace quorla::mac_updater
