/*
 * Checks a decorator around the initial sync store that forwards each operation tested here and
 * records successful applies in the sync metrics. A collection page counts as many documents as it
 * holds, while a user or workspace snapshot counts as one. The count is recorded after the inner
 * apply ends and before the caller gets the result; failed applies and the other operations leave
 * the metrics alone. The tests compare what the fake store saw with the events and times that the
 * shared recorder kept.
 */
#include <memory>
#include <optional>
#include <vector>

#include <gtest/gtest.h>

#include "AppLogic/AccountSession/AnalyticsInitialSyncStore.h"
#include "AppLogic/testing/AccountSession/RecordedSyncAnalytics.h"
#include "AppLogic/testing/Analytics/ProductEventSamples.h"
#include "AppLogic/testing/InitialSync/FakeInitialSyncStore.h"
#include "Runtime/testing/EventLoopDriving.h"

namespace quorla::app_logic {
namespace {

using StoreOperation = testing::FakeInitialSyncStore::Operation;

// Only the number of documents matters to the measurement, so they stay default-constructed. Two
// pages built with the same count compare equal, which lets a test rebuild the expected page
// instead of keeping a copy.
local_db::ApplyLocalCollectionPageInput pageOfDocuments(std::size_t count) {
    local_db::ApplyLocalCollectionPageInput page;
    page.collection = sync::SyncCollection::tasks;
    page.workspaceId = domain::WorkspaceId{"w1"};
    page.documents.resize(count);
    return page;
}

class AnalyticsInitialSyncStoreTest : public ::testing::Test,
                                      protected testing::RecordedSyncAnalytics {
protected:
    std::shared_ptr<testing::FakeInitialSyncStore> store =
        std::make_shared<testing::FakeInitialSyncStore>();
    // Wraps the same store and metrics objects that the tests inspect. It must stay declared after
    // store, since members are initialised in declaration order and this one copies that pointer.
    AnalyticsInitialSyncStore decorated{store, metrics};
};

TEST_F(AnalyticsInitialSyncStoreTest, SuccessfulAppliesCountTheirDocumentsIntoTheMeasurement) {
    const auto token = metrics->beginSync(false);

    // The three applies add 3 for the page, 1 for the user and 1 for the workspace, which gives
    // the 5 in the event below.
    const auto page = runtime::runToCompletion(decorated.applyCollectionPage(pageOfDocuments(3)));
    const auto user = runtime::runToCompletion(decorated.applyUserSnapshot({}));
    const auto workspace = runtime::runToCompletion(decorated.applyWorkspaceSnapshot({}));
    metrics->finishSync(token, false);

    EXPECT_TRUE(page.has_value());
    EXPECT_EQ(user, local_db::ApplyLocalUserSnapshotResult{});
    EXPECT_TRUE(workspace.has_value());
    ASSERT_EQ(store->pages.size(), 1U);
    // The page must reach the inner store unchanged; the decorator only reads its size.
    EXPECT_EQ(store->pages[0], pageOfDocuments(3));
    EXPECT_EQ(reporter->events,
              std::vector{testing::syncCompletedEvent(ProductSyncDirection::initial, 5,
                                                      ProductOperationResult::succeeded)});
}

TEST_F(AnalyticsInitialSyncStoreTest, TheApplyIsRecordedOnceItEndsBeforeItsResultIsHandedBack) {
    // Holding the inner apply keeps the operation unfinished while the loop drains. An unset sync
    // time at that point proves that nothing is recorded at the start of the call.
    store->hold(StoreOperation::applyCollectionPage);

    auto applying = decorated.applyCollectionPage(pageOfDocuments(2));
    runtime::runUntilIdle();

    EXPECT_EQ(metrics->lastSyncedAt(), std::nullopt);
    store->release(StoreOperation::applyCollectionPage);
    EXPECT_TRUE(runtime::runToCompletion(std::move(applying)).has_value());
    // Nothing runs the loop between receiving the result and this check, so the time must have
    // been stamped before the result was handed back.
    EXPECT_EQ(metrics->lastSyncedAt(), *now);
}

TEST_F(AnalyticsInitialSyncStoreTest, FailedAppliesPassUnrecorded) {
    // Seeds an error that a recorded apply would clear. Finding it still there, with the sync time
    // unset, shows that the failed applies did not reach the metrics.
    metrics->recordFailure("PUSH_FAILED");
    const auto token = metrics->beginSync(false);
    store->fail(StoreOperation::applyCollectionPage);
    store->fail(StoreOperation::applyUserSnapshot);
    store->fail(StoreOperation::applyWorkspaceSnapshot);

    const auto page = runtime::runToCompletion(decorated.applyCollectionPage(pageOfDocuments(5)));
    const auto user = runtime::runToCompletion(decorated.applyUserSnapshot({}));
    const auto workspace = runtime::runToCompletion(decorated.applyWorkspaceSnapshot({}));

    EXPECT_EQ(page.error(), local_db::LocalSyncWriteError{});
    EXPECT_FALSE(user.has_value());
    EXPECT_FALSE(workspace.has_value());
    EXPECT_EQ(metrics->lastSyncedAt(), std::nullopt);
    EXPECT_EQ(metrics->lastSyncError(), "PUSH_FAILED");
    // The caller closes the pass as succeeded, so the event exists, but its count is 0: the 5
    // documents of the failed page were not added.
    metrics->finishSync(token, false);
    EXPECT_EQ(reporter->events.back(),
              testing::syncCompletedEvent(ProductSyncDirection::initial, 0,
                                          ProductOperationResult::succeeded));
}

TEST_F(AnalyticsInitialSyncStoreTest, TheOtherOperationsForwardWithoutRecording) {
    const domain::WorkspaceId workspace{"w1"};
    const domain::UserId user{"u1"};
    const local_db::LocalAttachmentCacheEvictionRecord eviction{};
    // Marks the progress as completed so that the answer from the store can be told apart from a
    // default one.
    store->progress[{"w1", sync::SyncCollection::lists}].initialSyncCompleted = true;
    store->cleanups.push_back({user, workspace});
    // One read is made to fail, to show that errors pass through the decorator as well as values
    // do.
    store->fail(StoreOperation::readPendingAttachmentCacheEvictions);

    const auto progress = runtime::runToCompletion(
        decorated.readCollectionProgress(workspace, sync::SyncCollection::lists));
    const auto evictions =
        runtime::runToCompletion(decorated.readPendingAttachmentCacheEvictions(workspace));
    const auto evictionWorkspaces =
        runtime::runToCompletion(decorated.readPendingAttachmentCacheEvictionWorkspaceIds());
    const auto cleanups =
        runtime::runToCompletion(decorated.readPendingWorkspaceArtifactCleanups(user));
    const auto cleaned = runtime::runToCompletion(
        decorated.completePendingWorkspaceArtifactCleanup(user, workspace));
    const auto reset = runtime::runToCompletion(decorated.resetWorkspaceSync(workspace));
    const auto evicted =
        runtime::runToCompletion(decorated.completePendingAttachmentCacheEviction(eviction));

    ASSERT_TRUE(progress.has_value());
    EXPECT_TRUE(progress->initialSyncCompleted);
    EXPECT_EQ(evictions.error(), local_db::LocalSyncReadError{});
    EXPECT_EQ(evictionWorkspaces, std::vector<domain::WorkspaceId>{});
    EXPECT_EQ(cleanups,
              (std::vector{local_db::PendingWorkspaceArtifactCleanupRecord{user, workspace}}));
    EXPECT_TRUE(cleaned.has_value());
    EXPECT_TRUE(reset.has_value());
    EXPECT_TRUE(evicted.has_value());
    // The fake logs operations in the order they arrive, so this list must follow the order of the
    // calls above. It also shows that each call reached the store exactly once.
    EXPECT_EQ(store->calls,
              (std::vector{StoreOperation::readCollectionProgress,
                           StoreOperation::readPendingAttachmentCacheEvictions,
                           StoreOperation::readPendingAttachmentCacheEvictionWorkspaceIds,
                           StoreOperation::readPendingWorkspaceArtifactCleanups,
                           StoreOperation::completePendingWorkspaceArtifactCleanup,
                           StoreOperation::resetWorkspaceSync,
                           StoreOperation::completePendingAttachmentCacheEviction}));
    EXPECT_EQ(store->resets, std::vector{workspace});
    EXPECT_EQ(store->completedEvictions, std::vector{eviction});
    EXPECT_EQ(store->completedCleanups,
              (std::vector{local_db::PendingWorkspaceArtifactCleanupRecord{user, workspace}}));
    // No pass was begun here, so a stray recording would show as a sync time even if it sent no
    // event.
    EXPECT_EQ(metrics->lastSyncedAt(), std::nullopt);
    EXPECT_TRUE(reporter->events.empty());
}

}  // namespace
}  // namespace quorla::app_logic
