/*
 * Drives a SettingsDataStore through its analytics consent states and its attachment cache states,
 * with ports whose answers the tests hold back. A store call moves to its in-between state before
 * it returns its task, so a test can check that state, then release or fail the held answer, and
 * then run the task to its end. The answer must be given before the task is run out, because the
 * task waits for it. Signal spies and the ports' call counts show what was announced and which
 * requests reached a port. Two further tests check the plain state and usage values without a
 * store.
 */
#include <memory>
#include <optional>

#include <QSignalSpy>

#include <gtest/gtest.h>

#include "Runtime/testing/EventLoopDriving.h"
#include "UI/Settings/Data/InMemoryAnalyticsConsentStore.h"
#include "UI/Settings/Data/SettingsDataStore.h"
#include "UI/testing/Settings/HeldDataSettingsPorts.h"

namespace quorla::ui {
namespace settings_data_store_test {

using Consent = AnalyticsConsentState;
using Cache = AttachmentCacheMaintenanceState;
using Failure = AttachmentCacheMaintenanceFailure;
using Operation = AttachmentCacheMaintenanceOperation;

// The figures nest as a valid usage must: 1 MiB in the workspace, 2 MiB in the account, 5 MiB
// overall, within a budget of 500 MiB. The entry counts nest the same way, 1 within 3 within 10.
const AttachmentCacheUsage kUsage{.accountBytesUsed = 2097152,
                                  .accountEntryCount = 3,
                                  .workspaceBytesUsed = 1048576,
                                  .workspaceEntryCount = 1,
                                  .globalBytesUsed = 5242880,
                                  .globalEntryCount = 10,
                                  .capacityBytes = 524288000};
// This is kUsage after its workspace share is gone: 2097152 - 1048576 = 1048576 account bytes,
// 5242880 - 1048576 = 4194304 global bytes, and one entry fewer at both levels. The workspace
// fields are left out and so are zero.
const AttachmentCacheUsage kEmptied{.accountBytesUsed = 1048576,
                                    .accountEntryCount = 2,
                                    .globalBytesUsed = 4194304,
                                    .globalEntryCount = 9,
                                    .capacityBytes = 524288000};
// Workspace bytes above the account's.
const AttachmentCacheUsage kBroken{
    .accountBytesUsed = 1, .workspaceBytesUsed = 2, .globalBytesUsed = 3, .capacityBytes = 4};

// A usage is valid when workspace, account and global figures each fit within the next, no figure
// is negative and the budget is at least 1. Only the global bytes are measured against the budget;
// entry counts just have to nest among themselves.
TEST(AttachmentCacheUsageTest, IsValidOnlyWhenTheFiguresNestAndTheBudgetExists) {
    struct Case {
        const char* name;
        AttachmentCacheUsage usage;
        bool valid;
    };
    // Equal neighbours are allowed, so the 2, 2, 2 row passes. Nine global entries against a
    // budget of 4 also pass, because the budget counts bytes. A workspace count of -1 still nests
    // under zero, so only a check of the sign can reject that row.
    const Case cases[] = {
        {"all zero has no budget", {}, false},
        {"only a budget of 1", {.capacityBytes = 1}, true},
        {"the example figures", kUsage, true},
        {"workspace bytes above the account's", kBroken, false},
        {"global bytes above the budget",
         {.accountBytesUsed = 1, .globalBytesUsed = 5, .capacityBytes = 4},
         false},
        {"account bytes above the global bytes",
         {.accountBytesUsed = 3, .globalBytesUsed = 2, .capacityBytes = 4},
         false},
        {"global entries above the budget",
         {.accountEntryCount = 5, .globalEntryCount = 9, .capacityBytes = 4},
         true},
        {"equal entry counts",
         {.accountEntryCount = 2,
          .workspaceEntryCount = 2,
          .globalEntryCount = 2,
          .capacityBytes = 1},
         true},
        {"workspace entries above the account's",
         {.accountEntryCount = 1,
          .workspaceEntryCount = 2,
          .globalEntryCount = 3,
          .capacityBytes = 1},
         false},
        {"account entries above the global entries",
         {.accountEntryCount = 3, .globalEntryCount = 2, .capacityBytes = 1},
         false},
        {"a negative workspace count", {.workspaceEntryCount = -1, .capacityBytes = 1}, false},
        {"a negative global count everything else fine",
         {.globalEntryCount = -1, .capacityBytes = 1},
         false},
        {"a negative budget", {.capacityBytes = -1}, false},
    };
    for (const Case& row : cases) {
        // Adds the row's name to a failure message, since the expectation below has the same
        // source line for each row.
        SCOPED_TRACE(row.name);
        EXPECT_EQ(row.usage.isValid(), row.valid);
    }
}

// The shown value and the busy flag are independent: Updating is busy while it still shows a
// value, and Loading is busy while it shows off. States that carry no value read as off.
TEST(AnalyticsConsentStateTest, DerivesTheShownValueAndWhetherItIsBusy) {
    struct Case {
        const char* name;
        Consent state;
        bool enabled;
        bool busy;
    };
    // The last row gives the shown and the desired value opposite settings, so it would fail if
    // enabled() answered with what the user asked for instead of what holds.
    const Case cases[] = {
        {"idle", {Consent::Idle{}}, false, false},
        {"loading", {Consent::Loading{}}, false, true},
        {"ready on", {Consent::Ready{.enabled = true}}, true, false},
        {"updating from on", {Consent::Updating{.enabled = true}}, true, true},
        {"failed with nothing", {Consent::Failed{}}, false, false},
        {"failed showing on",
         {Consent::Failed{.enabled = true, .desiredEnabled = false}},
         true,
         false},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(row.state.enabled(), row.enabled);
        EXPECT_EQ(row.state.busy(), row.busy);
    }
}

// GoogleTest builds a new fixture for each test, so states, counts and spies start fresh. The
// member order matters: the store is built from the two ports, and the spies connect to the store,
// so each must be declared after what it uses.
class SettingsDataStoreTest : public ::testing::Test {
protected:
    // The test keeps its own handle to each port, to answer held calls and read the counters after
    // the store has been given the port.
    std::shared_ptr<testing::HeldAnalyticsConsentStore> consent =
        std::make_shared<testing::HeldAnalyticsConsentStore>();
    std::shared_ptr<testing::HeldAttachmentCacheMaintenance> cache =
        std::make_shared<testing::HeldAttachmentCacheMaintenance>();
    SettingsDataStore store{consent, cache};
    // The spies record from the moment the store is built, so a count covers the whole test unless
    // the spy is cleared on the way.
    QSignalSpy analyticsChanges{&store, &SettingsDataStore::analyticsStateChanged};
    QSignalSpy revisionChanges{&store, &SettingsDataStore::analyticsUpdateFailureRevisionChanged};
    QSignalSpy cacheChanges{&store, &SettingsDataStore::attachmentCacheStateChanged};
};

// One accepted change runs to its end while a second change and a load are turned away. The
// turned-away calls return tasks that are already finished.
TEST_F(SettingsDataStoreTest, AChangeShowsTheOldValueWhileWrittenAndIgnoresASecondRequest) {
    EXPECT_EQ(store.analyticsState(), Consent{Consent::Idle{}});
    EXPECT_EQ(store.attachmentCacheState(), Cache{Cache::Idle{}});

    auto change = store.setAnalyticsConsent(true);
    // Updating carries the value from before the change. Nothing has been read yet, so that is the
    // off shown by Idle, not the requested on.
    EXPECT_EQ(store.analyticsState(), Consent{Consent::Updating{.enabled = false}});
    EXPECT_TRUE(store.analyticsBusy());
    EXPECT_FALSE(store.analyticsEnabled());
    auto second = store.setAnalyticsConsent(false);
    auto load = store.loadAnalyticsConsent();
    EXPECT_TRUE(second.isReady());
    EXPECT_TRUE(load.isReady());
    // Only the first request was written and no read began, so neither later call reached the
    // port.
    EXPECT_EQ(consent->written, std::deque<bool>{true});
    EXPECT_EQ(consent->reads.calls, 0U);

    consent->writes.release();
    runtime::runToCompletion(std::move(change));

    EXPECT_EQ(store.analyticsState(), Consent{Consent::Ready{.enabled = true}});
    // The two signals are Idle to Updating and Updating to Ready; the ignored calls add none.
    EXPECT_EQ(analyticsChanges.count(), 2);
    EXPECT_EQ(store.analyticsUpdateFailureRevision(), 0U);
}

// When a write fails the store reads the setting back and ends Ready with what it finds. If that
// read fails as well, it keeps the value shown before the change. In both cases the failure
// revision goes up by one, which is how the failure is announced, since Ready itself carries no
// error.
TEST_F(SettingsDataStoreTest, AFailedWriteEndsReadyWithTheValueThatHoldsAndRaisesTheRevision) {
    struct Case {
        const char* name;
        bool readBackFails;
        bool expected;
    };
    // Before each change the store shows on; the change asks for off.
    for (const Case row : {Case{"read back", false, false}, Case{"read back fails", true, true}}) {
        SCOPED_TRACE(row.name);
        // Each row loads on again, because the first row leaves the store showing off. A load is
        // therefore accepted from Ready too.
        auto load = store.loadAnalyticsConsent();
        consent->reads.release(true);
        runtime::runToCompletion(std::move(load));
        const std::uint64_t revision = store.analyticsUpdateFailureRevision();
        // The spy lives across both rows, so without this the second row would count the first
        // row's signal as well.
        revisionChanges.clear();

        auto change = store.setAnalyticsConsent(false);
        EXPECT_EQ(store.analyticsState(), Consent{Consent::Updating{.enabled = true}});
        consent->writes.fail();
        // The read back starts only once the store has resumed with the failed write, so the event
        // loop must turn until that read is pending. Answering sooner would find no read to
        // answer.
        ASSERT_TRUE(runtime::runUntil([this] { return consent->reads.pending() == 1; }));
        if (row.readBackFails) {
            consent->reads.fail();
        } else {
            consent->reads.release(row.expected);
        }
        runtime::runToCompletion(std::move(change));

        // With the read back the state ends off, as read; with the failed read back it ends on,
        // the value Updating was showing.
        EXPECT_EQ(store.analyticsState(), Consent{Consent::Ready{.enabled = row.expected}});
        EXPECT_EQ(store.analyticsUpdateFailureRevision(), revision + 1);
        EXPECT_EQ(revisionChanges.count(), 1);
    }
}

// Starting from Idle, the old value and the value read back are both off. The store still ends in
// Ready, not back in Idle, because the read back has now settled the value.
TEST_F(SettingsDataStoreTest, AFailedWriteReadingBackOffFromIdleEndsOff) {
    auto change = store.setAnalyticsConsent(true);
    consent->writes.fail();
    ASSERT_TRUE(runtime::runUntil([this] { return consent->reads.pending() == 1; }));
    consent->reads.release(false);
    runtime::runToCompletion(std::move(change));

    EXPECT_EQ(store.analyticsState(), Consent{Consent::Ready{.enabled = false}});
    EXPECT_EQ(store.analyticsUpdateFailureRevision(), 1U);
    EXPECT_EQ(revisionChanges.count(), 1);
}

// After a failed load, a retry repeats the read. Once a value is Ready there is nothing to retry
// and the call ends without touching the port.
TEST_F(SettingsDataStoreTest, AFailedReadIsRetriedByReadingAndARetryFromReadyDoesNothing) {
    auto load = store.loadAnalyticsConsent();
    EXPECT_EQ(store.analyticsState(), Consent{Consent::Loading{}});
    consent->reads.fail();
    runtime::runToCompletion(std::move(load));
    EXPECT_EQ(store.analyticsState(), Consent{Consent::Failed{}});
    EXPECT_FALSE(store.analyticsEnabled());

    auto retry = store.retryAnalyticsConsent();
    EXPECT_EQ(store.analyticsState(), Consent{Consent::Loading{}});
    consent->reads.release(true);
    runtime::runToCompletion(std::move(retry));
    EXPECT_EQ(store.analyticsState(), Consent{Consent::Ready{.enabled = true}});
    EXPECT_EQ(consent->reads.calls, 2U);

    // No answer is released here, so this can finish only because the retry makes no port call.
    // The count staying at 2 confirms it.
    runtime::runToCompletion(store.retryAnalyticsConsent());
    EXPECT_EQ(consent->reads.calls, 2U);
    EXPECT_TRUE(consent->written.empty());
}

// A change asked for during a load is dropped, not queued: its task is finished at once, nothing
// is written and the loaded value stands.
TEST_F(SettingsDataStoreTest, AChangeWhileTheConsentLoadsIsIgnored) {
    auto load = store.loadAnalyticsConsent();
    ASSERT_EQ(store.analyticsState(), Consent{Consent::Loading{}});

    auto change = store.setAnalyticsConsent(true);
    EXPECT_TRUE(change.isReady());
    EXPECT_EQ(store.analyticsState(), Consent{Consent::Loading{}});
    consent->reads.release(false);
    runtime::runToCompletion(std::move(load));

    EXPECT_EQ(store.analyticsState(), Consent{Consent::Ready{.enabled = false}});
    EXPECT_TRUE(consent->written.empty());
    EXPECT_EQ(consent->reads.calls, 1U);
    EXPECT_EQ(store.analyticsUpdateFailureRevision(), 0U);
}

// Connecting another consent store resets the shown state to Idle but does not cancel a read
// already under way. Its answer still lands and is shown until the next load.
TEST_F(SettingsDataStoreTest, AReadStillRunningWhenANewStoreConnectsLandsOverIdle) {
    auto load = store.loadAnalyticsConsent();
    auto replacement = std::make_shared<InMemoryAnalyticsConsentStore>(false);

    store.connectAnalyticsConsent(replacement);
    EXPECT_EQ(store.analyticsState(), Consent{Consent::Idle{}});
    consent->reads.release(true);
    runtime::runToCompletion(std::move(load));
    EXPECT_EQ(store.analyticsState(), Consent{Consent::Ready{.enabled = true}});

    // This load goes to the replacement, which holds off and answers without being released. The
    // first port's read count stays at 1.
    runtime::runToCompletion(store.loadAnalyticsConsent());
    EXPECT_EQ(store.analyticsState(), Consent{Consent::Ready{.enabled = false}});
    EXPECT_EQ(consent->reads.calls, 1U);
}

// The store checks the figures it gets from the port and turns an invalid usage into an
// indexInvalid failure, for loads and clears alike. A failed clear keeps the last good figures on
// show, while a failed load has none.
TEST_F(SettingsDataStoreTest, UsagesThatBreakTheRulesAreNeverShown) {
    auto load = store.loadAttachmentCache();
    EXPECT_EQ(store.attachmentCacheState(), Cache{Cache::Loading{}});
    EXPECT_TRUE(store.cacheBusy());
    cache->loads.release(AttachmentCacheLoadOutcome{kBroken});
    runtime::runToCompletion(std::move(load));
    EXPECT_EQ(
        store.attachmentCacheState(),
        (Cache{Cache::Failed{.operation = Operation::load, .failure = Failure::indexInvalid}}));

    auto retry = store.retryAttachmentCache();
    cache->loads.release(AttachmentCacheLoadOutcome{kUsage});
    runtime::runToCompletion(std::move(retry));
    EXPECT_EQ(store.attachmentCacheState(), Cache{Cache::Ready{.usage = kUsage}});

    auto clear = store.clearCurrentWorkspaceCache();
    EXPECT_EQ(store.attachmentCacheState(), Cache{Cache::Clearing{.usage = kUsage}});
    cache->clears.release(AttachmentCacheClearOutcome{kBroken});
    // The result has layers. An empty outer optional means the clear was refused or overtaken; a
    // filled one holds the outcome, which is either a failure or a success with optional figures.
    const SettingsDataStore::ClearResult result = runtime::runToCompletion(std::move(clear));

    EXPECT_EQ(store.attachmentCacheState(), (Cache{Cache::Failed{.operation = Operation::clear,
                                                                 .failure = Failure::indexInvalid,
                                                                 .usage = kUsage}}));
    // Asserts instead of expecting, because the next line dereferences the result.
    ASSERT_TRUE(result.has_value());
    EXPECT_EQ(*result, AttachmentCacheClearOutcome{std::unexpected(Failure::indexInvalid)});
}

// A failure answered by the port keeps its own code, while a thrown error is shown as
// storageFailed. Each row checks this for a load, then a clear, then the retry.
TEST_F(SettingsDataStoreTest, PortFailuresAndThrownErrorsBecomeTheirStates) {
    struct Case {
        const char* name;
        std::optional<Failure> answered;  // none: the port throws
        Failure shown;
    };
    for (const Case row : {Case{"busy", Failure::busy, Failure::busy},
                           Case{"storage", Failure::storageFailed, Failure::storageFailed},
                           Case{"thrown", std::nullopt, Failure::storageFailed}}) {
        SCOPED_TRACE(row.name);
        // From the second row on, the store enters with kEmptied on show from the row before. The
        // expected failure below carries no usage, so starting a load gives up the earlier
        // figures.
        auto load = store.loadAttachmentCache();
        if (row.answered) {
            cache->loads.release(AttachmentCacheLoadOutcome{std::unexpected(*row.answered)});
        } else {
            cache->loads.fail();
        }
        runtime::runToCompletion(std::move(load));
        EXPECT_EQ(store.attachmentCacheState(),
                  (Cache{Cache::Failed{.operation = Operation::load, .failure = row.shown}}));

        // Brings the store back to Ready with kUsage, so that the failed clear below has figures
        // to keep.
        auto reload = store.loadAttachmentCache();
        cache->loads.release(AttachmentCacheLoadOutcome{kUsage});
        runtime::runToCompletion(std::move(reload));
        auto clear = store.clearCurrentWorkspaceCache();
        if (row.answered) {
            cache->clears.release(AttachmentCacheClearOutcome{std::unexpected(*row.answered)});
        } else {
            cache->clears.fail();
        }
        const auto result = runtime::runToCompletion(std::move(clear));
        EXPECT_EQ(store.attachmentCacheState(),
                  (Cache{Cache::Failed{
                      .operation = Operation::clear, .failure = row.shown, .usage = kUsage}}));
        EXPECT_EQ(result, SettingsDataStore::ClearResult{std::unexpected(row.shown)});

        // A failed clear is retried by clearing again.
        auto retry = store.retryAttachmentCache();
        // The earlier clear has been answered, so the one pending clear belongs to the retry.
        EXPECT_EQ(cache->clears.pending(), 1U);
        cache->clears.release(AttachmentCacheClearOutcome{kEmptied});
        runtime::runToCompletion(std::move(retry));
        EXPECT_EQ(store.attachmentCacheState(), Cache{Cache::Ready{.usage = kEmptied}});
    }
}

// Cancelling returns the cache side to Idle at once and raises the generation by one. The port
// still answers the clear later, but that answer neither changes the state nor comes back as a
// result.
TEST_F(SettingsDataStoreTest, ACancelledClearLeavesIdleAndItsLateAnswerChangesNothing) {
    auto load = store.loadAttachmentCache();
    cache->loads.release(AttachmentCacheLoadOutcome{kUsage});
    runtime::runToCompletion(std::move(load));
    auto clear = store.clearCurrentWorkspaceCache();
    const std::uint64_t generation = store.cacheGeneration();

    store.cancelAttachmentCachePresentation();
    EXPECT_EQ(store.attachmentCacheState(), Cache{Cache::Idle{}});
    EXPECT_EQ(store.cacheGeneration(), generation + 1);
    // Drops the signals sent so far, including the one for the cancel, so the zero below covers
    // only the late answer.
    cacheChanges.clear();
    cache->clears.release(AttachmentCacheClearOutcome{kEmptied});
    const auto result = runtime::runToCompletion(std::move(clear));

    EXPECT_FALSE(result.has_value());
    EXPECT_EQ(store.attachmentCacheState(), Cache{Cache::Idle{}});
    EXPECT_EQ(cacheChanges.count(), 0);
    // The presentation ended: a refresh does nothing.
    runtime::runToCompletion(store.refreshAttachmentCacheIfPresented());
    // The single load is the one at the start of the test; the refresh added none.
    EXPECT_EQ(cache->loads.calls, 1U);
}

// A clear may succeed without telling how full the cache now is. The caller gets a success with no
// figures, while the state becomes a failed load, so that a retry fetches the figures and does not
// clear a second time.
TEST_F(SettingsDataStoreTest, AClearWithoutFiguresAfterwardsSucceedsButAsksForALoad) {
    auto clear = store.clearCurrentWorkspaceCache();
    // A clear may start from Idle, before any load; Clearing then has no usage to show.
    EXPECT_EQ(store.attachmentCacheState(), Cache{Cache::Clearing{}});
    cache->clears.release(AttachmentCacheClearOutcome{std::optional<AttachmentCacheUsage>{}});
    const auto result = runtime::runToCompletion(std::move(clear));

    EXPECT_EQ(result, SettingsDataStore::ClearResult{AttachmentCacheClearOutcome{std::nullopt}});
    EXPECT_EQ(
        store.attachmentCacheState(),
        (Cache{Cache::Failed{.operation = Operation::load, .failure = Failure::storageFailed}}));
    auto retry = store.retryAttachmentCache();
    EXPECT_EQ(store.attachmentCacheState(), Cache{Cache::Loading{}});
    // Still one clear, so the retry followed the operation named in the failed state, which is a
    // load.
    EXPECT_EQ(cache->clears.calls, 1U);
    cache->loads.release(AttachmentCacheLoadOutcome{kEmptied});
    runtime::runToCompletion(std::move(retry));
    EXPECT_EQ(store.attachmentCacheState(), Cache{Cache::Ready{.usage = kEmptied}});
}

// Loads and clears are turned away while a load runs. A refresh does nothing until a load has
// begun the presentation, but after that it starts a new load even while a clear is running.
TEST_F(SettingsDataStoreTest, BusyCacheSidesIgnoreRequestsAndARefreshStartsOverWhilePresented) {
    runtime::runToCompletion(store.refreshAttachmentCacheIfPresented());
    EXPECT_EQ(cache->loads.calls, 0U);

    auto load = store.loadAttachmentCache();
    auto secondLoad = store.loadAttachmentCache();
    auto clearWhileLoading = store.clearCurrentWorkspaceCache();
    EXPECT_TRUE(secondLoad.isReady());
    // A refused clear gives an empty result, which differs from a clear that ran and failed.
    EXPECT_FALSE(runtime::runToCompletion(std::move(clearWhileLoading)).has_value());
    EXPECT_EQ(cache->loads.calls, 1U);
    EXPECT_EQ(cache->clears.calls, 0U);
    cache->loads.release(AttachmentCacheLoadOutcome{kUsage});
    runtime::runToCompletion(std::move(load));

    auto clear = store.clearCurrentWorkspaceCache();
    // The new load takes over from the running clear: the state goes from Clearing to Loading, and
    // the second load reaches the port before the clear is answered.
    auto refresh = store.refreshAttachmentCacheIfPresented();
    EXPECT_EQ(store.attachmentCacheState(), Cache{Cache::Loading{}});
    EXPECT_EQ(cache->loads.calls, 2U);
    // The overtaken clear is answered with valid figures, yet its result is empty and the state
    // stays Loading. Only the answer to the new load ends it.
    cache->clears.release(AttachmentCacheClearOutcome{kEmptied});
    EXPECT_FALSE(runtime::runToCompletion(std::move(clear)).has_value());
    EXPECT_EQ(store.attachmentCacheState(), Cache{Cache::Loading{}});
    cache->loads.release(AttachmentCacheLoadOutcome{kEmptied});
    runtime::runToCompletion(std::move(refresh));
    EXPECT_EQ(store.attachmentCacheState(), Cache{Cache::Ready{.usage = kEmptied}});
}

// Unlike the consent side, connecting a new cache port makes the store drop the answer of the load
// in progress. The presentation goes on, but the new port is not asked until someone loads or
// refreshes.
TEST_F(SettingsDataStoreTest, ANewPortDropsTheRunningLoadAndLoadsNothingByItself) {
    auto load = store.loadAttachmentCache();
    auto replacement = std::make_shared<testing::HeldAttachmentCacheMaintenance>();

    store.connectAttachmentCache(replacement);
    EXPECT_EQ(store.attachmentCacheState(), Cache{Cache::Idle{}});
    // These figures are valid, so they are left out because they come from the replaced port, not
    // because of the usage check.
    cache->loads.release(AttachmentCacheLoadOutcome{kUsage});
    runtime::runToCompletion(std::move(load));

    EXPECT_EQ(store.attachmentCacheState(), Cache{Cache::Idle{}});
    EXPECT_EQ(replacement->loads.calls, 0U);
    // Still presented: a refresh loads through the new port.
    auto refresh = store.refreshAttachmentCacheIfPresented();
    EXPECT_EQ(replacement->loads.calls, 1U);
    replacement->loads.release(AttachmentCacheLoadOutcome{kEmptied});
    runtime::runToCompletion(std::move(refresh));
    EXPECT_EQ(store.cacheUsage(), kEmptied);
}

// With a null cache port the cache side stays Unavailable: each call finishes without a signal and
// a clear gives an empty result. The consent side works as usual beside it.
TEST(SettingsDataStoreWithoutPortTest, StaysUnavailableAndClearsNothing) {
    SettingsDataStore store{std::make_shared<InMemoryAnalyticsConsentStore>(true), nullptr};
    QSignalSpy cacheChanges{&store, &SettingsDataStore::attachmentCacheStateChanged};

    runtime::runToCompletion(store.loadAttachmentCache());
    const auto result = runtime::runToCompletion(store.clearCurrentWorkspaceCache());
    store.cancelAttachmentCachePresentation();
    runtime::runToCompletion(store.refreshAttachmentCacheIfPresented());

    EXPECT_EQ(store.attachmentCacheState(), Cache{Cache::Unavailable{}});
    EXPECT_FALSE(result.has_value());
    EXPECT_EQ(cacheChanges.count(), 0);
    runtime::runToCompletion(store.loadAnalyticsConsent());
    EXPECT_EQ(store.analyticsState(), Consent{Consent::Ready{.enabled = true}});
}

// Both operations are still waiting when the store is destroyed. Their tasks must finish without
// using it, and the clear reports an empty result although the port answered with valid figures.
TEST(SettingsDataStoreLifetimeTest, AnOperationWhoseStoreIsGoneEndsQuietly) {
    auto consent = std::make_shared<testing::HeldAnalyticsConsentStore>();
    auto cache = std::make_shared<testing::HeldAttachmentCacheMaintenance>();
    auto store = std::make_unique<SettingsDataStore>(consent, cache);
    auto change = store->setAnalyticsConsent(true);
    auto clear = store->clearCurrentWorkspaceCache();

    // The store has to go before the answers are given, so that both tasks resume with no store
    // left.
    store.reset();
    consent->writes.fail();
    cache->clears.release(AttachmentCacheClearOutcome{kUsage});

    runtime::runToCompletion(std::move(change));
    EXPECT_FALSE(runtime::runToCompletion(std::move(clear)).has_value());
    // A failed write is normally followed by a read back; with the store gone, that read must not
    // start.
    EXPECT_EQ(consent->reads.calls, 0U);
}

}  // namespace settings_data_store_test
}  // namespace quorla::ui
