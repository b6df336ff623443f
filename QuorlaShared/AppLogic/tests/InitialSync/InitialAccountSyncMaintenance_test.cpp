/*
 * Drives an account sync against fake stores, listeners and clocks to pin its upkeep work:
 * draining queued cache evictions with retries, purging what lost workspaces left behind, and
 * refusing a clock reading that does not fit. The fixture starts one session for u1 and holds its
 * pending answer until a test asks for it. Records must be seeded in the store before start(),
 * because the first eviction drain already runs there; the purges follow the user document.
 */
#include <limits>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "AppLogic/InitialSync/InitialAccountSync.h"
#include "AppLogic/testing/InitialSync/InitialAccountSyncHarness.h"
#include "Runtime/testing/EventLoopDriving.h"

namespace quorla::app_logic {
namespace {

using MaintenanceHarness = testing::InitialAccountSyncHarness;
using MaintenanceOperation = testing::FakeInitialSyncStore::Operation;
using testing::FakeCleanupOutcome;

local_db::LocalAttachmentCacheEvictionRecord pendingReconcile(const char* workspaceId) {
    return {local_db::LocalAttachmentCacheEvictionRecord::WorkspaceReconcile{
        .generation = 1, .workspaceId = domain::WorkspaceId{workspaceId}}};
}

local_db::PendingWorkspaceArtifactCleanupRecord cleanupOf(const char* workspaceId) {
    return {domain::UserId{"u1"}, domain::WorkspaceId{workspaceId}};
}

class InitialAccountSyncMaintenanceTest : public ::testing::Test {
protected:
    MaintenanceHarness harness;
    // Declared after the harness, so it is destroyed first: a task still pending at the end of a
    // test goes before the sync it came from.
    std::optional<QCoro::Task<InitialAccountSyncResult>> waiting;

    void start() {
        harness.create();
        waiting.emplace(harness.sync->start(domain::UserId{"u1"}));
        runtime::runUntilIdle();
    }
    // How long the scheduled retry waits from now; none without one.
    std::optional<double> retryDelay() const {
        // The deadline is absolute on the retry clock, so the present reading is taken off: at
        // 1000 with a deadline of 3000 the answer is 2000.
        const auto deadline = harness.retryClock->nextDeadline();
        if (!deadline) {
            return std::nullopt;
        }
        return *deadline - harness.retryClock->nowMilliseconds();
    }
    // Moves the task out, so it may be called once per start(), and waiting must not be read
    // afterwards.
    InitialAccountSyncResult result() { return runtime::runToCompletion(std::move(*waiting)); }
};

TEST_F(InitialAccountSyncMaintenanceTest,
       FailedEvictionEffectsAreRetriedFiveTimesWithGrowingDelays) {
    harness.store->evictions["w1"] = {pendingReconcile("w1")};
    harness.effects->failing = true;
    start();

    for (const double delay : {1000.0, 2000.0, 4000.0, 8000.0, 16000.0}) {
        SCOPED_TRACE(delay);
        ASSERT_EQ(retryDelay(), delay);
        // A wall clock set back meanwhile does not stretch the wait.
        harness.clock->setNowMilliseconds(MaintenanceHarness::kWallStart - 3600000);
        // Counting first shows that 1 ms short of the delay nothing has run, and that the last
        // millisecond adds exactly one drain.
        const auto drains = harness.effects->effects.size();
        harness.retryClock->advanceBy(delay - 1);
        EXPECT_EQ(harness.effects->effects.size(), drains);
        harness.retryClock->advanceBy(1);
        EXPECT_EQ(harness.effects->effects.size(), drains + 1);
    }

    // One drain at start and five retries make six. The record stays queued after the last, and
    // the failing effects do not answer the caller.
    EXPECT_EQ(harness.effects->effects.size(), 6U);
    EXPECT_EQ(retryDelay(), std::nullopt);
    EXPECT_EQ(harness.store->evictions["w1"].size(), 1U);
    EXPECT_FALSE(waiting->isReady());
}

TEST_F(InitialAccountSyncMaintenanceTest, AWorkspaceDocumentRestartsTheRetriesAndASuccessEndsThem) {
    harness.store->evictions["w1"] = {pendingReconcile("w1")};
    harness.effects->failing = true;
    start();
    harness.retryClock->advanceBy(1000);
    ASSERT_EQ(retryDelay(), 2000);

    harness.sendUser({"w1"});
    harness.sendWorkspace("w1");

    // The delays begin again at 1000 instead of going on from 2000. The single sleeper shows that
    // the earlier wait is gone and cannot fire beside the new one.
    EXPECT_EQ(retryDelay(), 1000);
    EXPECT_EQ(harness.retryClock->sleeperCount(), 1U);
    EXPECT_EQ(result(), InitialAccountSyncResult{});

    harness.effects->failing = false;
    harness.retryClock->advanceBy(1000);
    EXPECT_TRUE(harness.store->evictions["w1"].empty());
    EXPECT_EQ(retryDelay(), std::nullopt);
}

TEST_F(InitialAccountSyncMaintenanceTest, ARetryDueAfterStopDrainsNothing) {
    harness.store->evictions["w1"] = {pendingReconcile("w1")};
    harness.effects->failing = true;
    start();

    harness.sync->stop();
    harness.retryClock->advanceBy(1000);

    EXPECT_EQ(harness.effects->effects.size(), 1U);
}

TEST_F(InitialAccountSyncMaintenanceTest, AStoreFailureWhileDrainingFailsTheSessionAndEndsThePass) {
    harness.store->evictions["w1"] = {pendingReconcile("w1")};
    harness.store->evictions["w2"] = {pendingReconcile("w2")};
    // Completing a record comes after its effect, so reconcile:w1 is still seen although the store
    // fails; w2 is not reached.
    harness.store->fail(MaintenanceOperation::completePendingAttachmentCacheEviction);

    start();

    const auto failed = result();
    ASSERT_FALSE(failed);
    EXPECT_EQ(domain::toRawValue(failed.error().reason), "LOCAL_DATABASE");
    EXPECT_EQ(harness.effects->effects, std::vector<std::string>{"reconcile:w1"});
}

TEST_F(InitialAccountSyncMaintenanceTest, LostWorkspacesAreCleanedUpOneByOneAndFailuresKept) {
    // Seeded out of order on purpose: the purges run by identifier, w1, w2, w3, while the records
    // left over keep the order of the store.
    harness.store->cleanups = {cleanupOf("w3"), cleanupOf("w1"), cleanupOf("w2")};
    // An exception and a reported failure count alike: the record stays, the next workspace is
    // purged, and the session still succeeds.
    harness.cleanup->outcomes = {{"w1", FakeCleanupOutcome::thrown},
                                 {"w3", FakeCleanupOutcome::failedOperation}};
    start();

    harness.sendUser({});

    EXPECT_EQ(result(), InitialAccountSyncResult{});
    EXPECT_EQ(harness.cleanup->purged, (std::vector<std::string>{"w1", "w2", "w3"}));
    EXPECT_EQ(harness.store->completedCleanups, std::vector{cleanupOf("w2")});
    EXPECT_EQ(harness.store->cleanups, (std::vector{cleanupOf("w3"), cleanupOf("w1")}));
}

TEST_F(InitialAccountSyncMaintenanceTest, AFailedRemovalFailsTheSessionBeforeTheNextPurge) {
    harness.store->cleanups = {cleanupOf("w1"), cleanupOf("w2")};
    // The purge of w1 succeeds and dropping its record fails, which ends the pass before w2.
    harness.store->fail(MaintenanceOperation::completePendingWorkspaceArtifactCleanup);
    start();

    harness.sendUser({});

    const auto failed = result();
    ASSERT_FALSE(failed);
    EXPECT_EQ(failed.error().reason, InitialAccountSyncError::Reason::localDatabase);
    EXPECT_EQ(harness.cleanup->purged, std::vector<std::string>{"w1"});
}

TEST_F(InitialAccountSyncMaintenanceTest, APurgeRunningAtStopKeepsItsRecord) {
    harness.store->cleanups = {cleanupOf("w1"), cleanupOf("w2")};
    harness.cleanup->held = true;
    start();
    harness.sendUser({});

    harness.sync->stop();
    // The purge of w1 finishes after the stop. Its record is not marked complete, and w2 is not
    // begun.
    harness.cleanup->release();
    runtime::runUntilIdle();

    EXPECT_EQ(harness.cleanup->purged, std::vector<std::string>{"w1"});
    EXPECT_TRUE(harness.store->completedCleanups.empty());
}

TEST_F(InitialAccountSyncMaintenanceTest, AClockReadingOutsideTheMillisecondRangeFailsTheSession) {
    // The last reading is 2^63, one more than the largest signed 64-bit value,
    // 9223372036854775807. Converting any of the three to such an integer is undefined in C++, so
    // they have to be refused before the conversion.
    for (const double reading : {std::numeric_limits<double>::quiet_NaN(),
                                 std::numeric_limits<double>::infinity(), 9223372036854775808.0}) {
        SCOPED_TRACE(reading);
        MaintenanceHarness local;
        local.create();
        auto pending = local.sync->start(domain::UserId{"u1"});
        runtime::runUntilIdle();
        // Set after the start, so that the reading is met while the user document is handled; the
        // session fails before that document reaches the store.
        local.clock->setNowMilliseconds(reading);

        local.sendUser({});

        EXPECT_EQ(
            runtime::runToCompletion(std::move(pending)),
            std::unexpected(InitialAccountSyncError{InitialAccountSyncError::Reason::syncFailed}));
        EXPECT_TRUE(local.store->userSnapshots.empty());
    }
}

}  // namespace
}  // namespace quorla::app_logic
