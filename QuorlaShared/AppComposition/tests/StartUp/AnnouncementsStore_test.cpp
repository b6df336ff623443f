/*
 * Tests when AnnouncementsStore fetches and what it shows while a fetch runs, succeeds or fails.
 * Fetches go to a fake source that leaves them waiting until the test answers or fails them, and
 * time and app phase change when the test sets them. A typical test starts a refresh or an
 * observation, runs the event loop until it is idle, settles the waiting fetch and then reads the
 * fetch count, the state and the latest announcement. Stores built by makeStore share the source,
 * the clock and the preferences file.
 */
#include "AppComposition/StartUp/AnnouncementsStore.h"

#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTemporaryDir>

#include "AppLogic/testing/AccountData/FakeAppLifecycleSource.h"
#include "AppLogic/testing/Announcements/FakeAnnouncementSource.h"
#include "Runtime/TaskHandle.h"
#include "Runtime/testing/EventLoopDriving.h"
#include "Runtime/testing/FakeClock.h"
#include "SharedPreferences/PreferencesFile.h"

namespace quorla::app_composition {
namespace {

using app_logic::Announcement;
using app_logic::AnnouncementFetchResult;
using app_logic::AnnouncementRefreshReason;
using app_logic::AnnouncementsFailed;
using app_logic::AnnouncementsLoaded;
using app_logic::AnnouncementsLoading;
using app_logic::AppLifecyclePhase;

constexpr double announcementsStartMilliseconds = 1.7e12;
// Turns seconds into the milliseconds of the fake clock, so an interval of 1800 seconds is
// 1,800,000 on it.
constexpr double announcementsSecond = 1000;

// The fields all follow from the arguments, so a test can build an equal announcement again for a
// comparison instead of keeping the first one.
Announcement announcementNamed(const std::string& id, std::int64_t publishedSeconds = 100) {
    return Announcement{.id = id, .publishedAt = {publishedSeconds, 0}, .title = id, .body = ""};
}

class AnnouncementsStoreTest : public ::testing::Test {
protected:
    // makeStore reads folder_, source_ and clock_, so these must stay declared before store_;
    // members are initialized in the order of declaration.
    AnnouncementsStoreTest() : store_(makeStore()) {}

    ~AnnouncementsStoreTest() override {
        // Observations end first so that they start no more fetches. The fetches still waiting are
        // then failed, because their coroutines would otherwise stay suspended, and the loop runs
        // so that they finish while the fixture exists.
        stopObserving();
        while (source_->fetches.waiting() > 0) {
            source_->fetches.fail(std::runtime_error("test over"));
        }
        runtime::runUntilIdle();
        clock_->cancelSleepers();
    }

    [[nodiscard]] std::shared_ptr<AnnouncementsStore> makeStore() const {
        return AnnouncementsStore::create(
            {.source = source_,
             .clock = clock_,
             .preferences = std::make_shared<shared_preferences::PreferencesFile>(
                 std::filesystem::path(folder_.path().toStdString()) / "application.ini")});
    }

    // A result fetched at the clock's current reading.
    [[nodiscard]] AnnouncementFetchResult fetchedNow(
        std::vector<Announcement> announcements) const {
        // The fetch time is what the store measures its interval from, so the clock must be set
        // before the result is built.
        return {{std::move(announcements)}, timeAt(clock_->nowMilliseconds())};
    }
    [[nodiscard]] static std::chrono::system_clock::time_point timeAt(double milliseconds) {
        return std::chrono::system_clock::time_point(
            std::chrono::milliseconds(static_cast<std::int64_t>(milliseconds)));
    }

    runtime::TaskHandle<bool> startRefresh(const std::string& language,
                                           AnnouncementRefreshReason reason) {
        return runtime::spawn([store = store_, language, reason](runtime::CancellationToken token) {
            return store->refresh(language, reason, std::move(token));
        });
    }
    void startObserving(const std::string& language) {
        // The store is captured as a shared pointer of its own, so a run keeps to the store it
        // began on even when a test replaces store_.
        loops_.push_back(runtime::spawn(
            [store = store_, language, lifecycle = lifecycle_](runtime::CancellationToken token) {
                return store->observe(language, *lifecycle, std::move(token));
            }));
        // Running until idle means that a fetch the observation starts is already waiting when
        // this returns. Earlier observations are left running, which lets tests overlap two of
        // them.
        runtime::runUntilIdle();
    }
    void stopObserving() {
        for (const auto& loop : loops_) {
            loop.cancel();
        }
        loops_.clear();
        runtime::runUntilIdle();
    }
    [[nodiscard]] static bool finishedWith(const runtime::TaskHandle<bool>& task, bool expected) {
        // Starts as the opposite of what is expected, so a task that delivers no value cannot
        // pass.
        bool answer = !expected;
        // The handle is a parameter and not a capture, so it is kept in the coroutine's own frame.
        // The reference stays valid because runToCompletion returns only after the coroutine ends.
        auto collect = [](runtime::TaskHandle<bool> handle, bool& into) -> QCoro::Task<void> {
            into = co_await handle.value();
        };
        runtime::runToCompletion(collect(task, answer));
        return answer == expected;
    }

    QTemporaryDir folder_;
    std::shared_ptr<app_logic::testing::FakeAnnouncementSource> source_ =
        std::make_shared<app_logic::testing::FakeAnnouncementSource>();
    std::shared_ptr<runtime::FakeClock> clock_ =
        std::make_shared<runtime::FakeClock>(announcementsStartMilliseconds);
    std::shared_ptr<app_logic::testing::FakeAppLifecycleSource> lifecycle_ =
        std::make_shared<app_logic::testing::FakeAppLifecycleSource>(AppLifecyclePhase::active);
    std::shared_ptr<AnnouncementsStore> store_;
    std::vector<runtime::TaskHandle<>> loops_;
};

TEST_F(AnnouncementsStoreTest, BecomingActiveFetchesOnlyOnceTheIntervalHasPassed) {
    startObserving("ja");
    ASSERT_EQ(source_->fetches.count(), 1U);
    source_->fetches.answer(fetchedNow({announcementNamed("a")}));
    runtime::runUntilIdle();
    ASSERT_EQ(store_->latest(), announcementNamed("a"));

    // Going inactive first makes the return to active a real change of phase. At 1799 seconds
    // after the fetch nothing is fetched; at exactly 1800 a fetch starts.
    lifecycle_->setPhase(AppLifecyclePhase::inactive);
    clock_->setNowMilliseconds(announcementsStartMilliseconds + 1799 * announcementsSecond);
    lifecycle_->setPhase(AppLifecyclePhase::active);
    runtime::runUntilIdle();
    EXPECT_EQ(source_->fetches.count(), 1U);

    lifecycle_->setPhase(AppLifecyclePhase::inactive);
    clock_->setNowMilliseconds(announcementsStartMilliseconds + 1800 * announcementsSecond);
    lifecycle_->setPhase(AppLifecyclePhase::active);
    runtime::runUntilIdle();
    EXPECT_EQ(source_->fetches.count(), 2U);
    EXPECT_EQ(std::get<0>(source_->fetches.calls().back()), "ja");
}

TEST_F(AnnouncementsStoreTest, OpeningTheScreenFetchesAnywayAndFailsWithoutACache) {
    const auto first = startRefresh("ja", AnnouncementRefreshReason::foreground);
    source_->fetches.answer(fetchedNow({announcementNamed("a")}));
    ASSERT_TRUE(finishedWith(first, true));
    // Created after the first refresh, so it counts just the two changes of the load: to loading
    // and to failed.
    QSignalSpy stateChanges(store_.get(), &AnnouncementsStore::stateChanged);

    // The clock has not moved since the first fetch, so the interval cannot be what allows this
    // one.
    const auto opened = runtime::spawn([store = store_](runtime::CancellationToken token) {
        return store->load("ja", std::move(token));
    });
    runtime::runUntilIdle();
    EXPECT_EQ(source_->fetches.count(), 2U);
    EXPECT_EQ(store_->state(), app_logic::AnnouncementsState(AnnouncementsLoading{}));

    source_->fetches.fail(std::runtime_error("offline"));
    EXPECT_TRUE(finishedWith(opened, false));
    EXPECT_EQ(store_->state(), app_logic::AnnouncementsState(AnnouncementsFailed{}));
    // The announcement loaded earlier is not kept: the source has no stored copy, so the failure
    // leaves nothing to show.
    EXPECT_EQ(store_->latest(), std::nullopt);
    EXPECT_EQ(stateChanges.count(), 2);
}

TEST_F(AnnouncementsStoreTest, AFailedFetchFallsBackToTheStoredCopy) {
    // The stored copy dates from time 0, far older than the interval, and is still used. The
    // refresh counts as successful when it can fall back to it.
    const auto stored = AnnouncementFetchResult{{{announcementNamed("kept")}}, timeAt(0)};
    source_->stored["ja"] = stored;

    const auto refresh = startRefresh("ja", AnnouncementRefreshReason::screenOpened);
    runtime::runUntilIdle();
    source_->fetches.fail(std::runtime_error("offline"));

    EXPECT_TRUE(finishedWith(refresh, true));
    EXPECT_EQ(store_->state(), app_logic::AnnouncementsState(AnnouncementsLoaded{stored.feed}));
    EXPECT_EQ(store_->latest(), announcementNamed("kept"));
}

TEST_F(AnnouncementsStoreTest, TwoRefreshesShareOneFetch) {
    const auto first = startRefresh("ja", AnnouncementRefreshReason::foreground);
    const auto second = startRefresh("ja", AnnouncementRefreshReason::screenOpened);
    runtime::runUntilIdle();
    ASSERT_EQ(source_->fetches.count(), 1U);

    // One answer settles both refreshes, although they were started for different reasons.
    source_->fetches.answer(fetchedNow({}));

    EXPECT_TRUE(finishedWith(first, true));
    EXPECT_TRUE(finishedWith(second, true));
    EXPECT_EQ(source_->fetches.count(), 1U);
    // An empty feed is loaded, with nothing to point to.
    EXPECT_EQ(store_->state(), app_logic::AnnouncementsState(AnnouncementsLoaded{}));
    EXPECT_EQ(store_->latest(), std::nullopt);
}

TEST_F(AnnouncementsStoreTest, ALanguageChangeDropsTheFetchUnderWayAndShowsTheStoredCopy) {
    const auto german = AnnouncementFetchResult{{{announcementNamed("de")}}, timeAt(0)};
    source_->stored["de"] = german;
    const auto japanese = startRefresh("ja", AnnouncementRefreshReason::foreground);
    runtime::runUntilIdle();

    startObserving("de");

    EXPECT_EQ(store_->latest(), announcementNamed("de"));
    ASSERT_EQ(source_->fetches.count(), 2U);
    EXPECT_EQ(std::get<0>(source_->fetches.calls().back()), "de");
    // Fetches are answered in the order they began, so this settles the Japanese one. Its refresh
    // reports false and the German copy stays, because the language has changed since.
    source_->fetches.answer(fetchedNow({announcementNamed("ja")}));
    EXPECT_TRUE(finishedWith(japanese, false));
    EXPECT_EQ(store_->latest(), announcementNamed("de"));

    source_->fetches.answer(fetchedNow({announcementNamed("de-new")}));
    runtime::runUntilIdle();
    EXPECT_EQ(store_->latest(), announcementNamed("de-new"));
}

TEST_F(AnnouncementsStoreTest, TheTimerWaitsAtMostOneIntervalAfterAFetch) {
    // The timer waits for what is left of 1800 seconds. A copy fetched 600 seconds ago leaves
    // 1200. One fetched 7200 seconds ago is overdue, so it is fetched at once, and after the
    // failure the full 1800 count from now. One dated 86400 seconds ahead would give 88200 and is
    // held to 1800.
    struct Case {
        const char* name;
        double fetchedAtOffsetSeconds;
        bool fetchesOnActivation;
        double timerSeconds;
    };
    // A failed fetch waits a whole interval before the next; a fetch time ahead of the clock (the
    // clock set back) still wakes the timer after one interval, not after the skew.
    for (const Case& c : {Case{"recent", -600, false, 1200}, Case{"long ago", -7200, true, 1800},
                          Case{"ahead of the clock", 86400, false, 1800}}) {
        SCOPED_TRACE(c.name);
        const double start = clock_->nowMilliseconds();
        // The case's name doubles as the language, so each row finds its own stored copy.
        source_->stored[c.name] =
            AnnouncementFetchResult{{{announcementNamed("old")}},
                                    timeAt(start + c.fetchedAtOffsetSeconds * announcementsSecond)};
        const std::size_t before = source_->fetches.count();
        stopObserving();
        // A new store has no fetch of its own to remember, so the stored copy's time decides.
        // Observation begins while inactive, so that the activation is the step being tested.
        store_ = makeStore();
        lifecycle_->setPhase(AppLifecyclePhase::inactive);
        startObserving(c.name);
        lifecycle_->setPhase(AppLifecyclePhase::active);
        runtime::runUntilIdle();
        ASSERT_EQ(source_->fetches.count(), before + (c.fetchesOnActivation ? 1 : 0));
        if (c.fetchesOnActivation) {
            source_->fetches.fail(std::runtime_error("offline"));
            runtime::runUntilIdle();
        }

        EXPECT_EQ(clock_->nextDeadline(), start + c.timerSeconds * announcementsSecond);
    }
}

TEST_F(AnnouncementsStoreTest, AnOlderObservationsTimerEnds) {
    startObserving("ja");
    source_->fetches.answer(fetchedNow({announcementNamed("ja")}));
    // The "ja" observation has not been stopped, so its timer could come due at the same moment as
    // the "de" one. A single new fetch, for "de", shows that the older timer has ended.
    startObserving("de");
    source_->fetches.answer(fetchedNow({announcementNamed("de")}));
    runtime::runUntilIdle();
    ASSERT_EQ(source_->fetches.count(), 2U);

    clock_->advanceBy(1800 * announcementsSecond);

    ASSERT_EQ(source_->fetches.count(), 3U);
    EXPECT_EQ(std::get<0>(source_->fetches.calls().back()), "de");
}

TEST_F(AnnouncementsStoreTest, TheBalloonShowsOncePerAnnouncement) {
    const auto refresh = startRefresh("ja", AnnouncementRefreshReason::foreground);
    source_->fetches.answer(fetchedNow({announcementNamed("a", 500), announcementNamed("b")}));
    ASSERT_TRUE(finishedWith(refresh, true));

    // Announcement "b" is refused because "a", published at 500, is the latest. For "a" the given
    // instant must lie before its publication: 500 is refused, and one nanosecond less is
    // accepted. After that claim a second one fails, even without an instant.
    EXPECT_FALSE(store_->claimBalloon("b", std::nullopt));
    EXPECT_FALSE(store_->claimBalloon("a", domain::Instant{500, 0}));
    EXPECT_TRUE(store_->claimBalloon("a", domain::Instant{499, 999999999}));
    EXPECT_FALSE(store_->claimBalloon("a", std::nullopt));
    // A second PreferencesFile on the same path finds the claim, so it was written to the file and
    // not just held by the store.
    EXPECT_EQ(shared_preferences::PreferencesFile(
                  std::filesystem::path(folder_.path().toStdString()) / "application.ini")
                  .string("announcements.balloon.shown.a"),
              "a");
}

}  // namespace
}  // namespace quorla::app_composition
