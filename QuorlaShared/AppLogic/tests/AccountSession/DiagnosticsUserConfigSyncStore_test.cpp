/*
 * Checks a decorator that stores user config snapshots and, on success, clears the last sync error
 * and stamps the sync time, while a failed store goes back to the caller without touching the
 * metrics.
 */
#include <memory>
#include <optional>

#include <gtest/gtest.h>

#include "AppLogic/AccountSession/DiagnosticsUserConfigSyncStore.h"
#include "AppLogic/testing/AccountSession/RecordedSyncAnalytics.h"
#include "AppLogic/testing/InitialSync/FakeInitialSyncStore.h"
#include "Runtime/testing/EventLoopDriving.h"

namespace quorla::app_logic {
namespace {

class DiagnosticsUserConfigSyncStoreTest : public ::testing::Test,
                                           protected testing::RecordedSyncAnalytics {
protected:
    std::shared_ptr<testing::FakeInitialSyncStore> store =
        std::make_shared<testing::FakeInitialSyncStore>();
    // Declared after store because its initialiser copies that pointer.
    DiagnosticsUserConfigSyncStore decorated{store, metrics};
};

TEST_F(DiagnosticsUserConfigSyncStoreTest, AStoredSnapshotIsASuccessfulExchange) {
    // Gives the success something to clear, so the empty error below is a real change and not the
    // starting state.
    metrics->recordFailure("OFFLINE");

    const auto stored = runtime::runToCompletion(decorated.applyUserConfigSnapshot({}));

    EXPECT_TRUE(stored.has_value());
    EXPECT_EQ(store->userConfigSnapshots.size(), 1U);
    EXPECT_EQ(metrics->lastSyncedAt(), *now);
    EXPECT_EQ(metrics->lastSyncError(), std::nullopt);
    // Storing a config snapshot updates the diagnostics only and is not reported as a product
    // event.
    EXPECT_TRUE(reporter->events.empty());
}

TEST_F(DiagnosticsUserConfigSyncStoreTest, AFailedSnapshotPassesUnrecorded) {
    // The old code must survive, which shows that the failed store neither clears it nor puts a
    // code of its own in its place.
    metrics->recordFailure("OFFLINE");
    store->fail(testing::FakeInitialSyncStore::Operation::applyUserConfigSnapshot);

    const auto stored = runtime::runToCompletion(decorated.applyUserConfigSnapshot({}));

    EXPECT_EQ(stored.error(), local_db::LocalSyncWriteError{});
    EXPECT_EQ(metrics->lastSyncedAt(), std::nullopt);
    EXPECT_EQ(metrics->lastSyncError(), "OFFLINE");
}

}  // namespace
}  // namespace quorla::app_logic
