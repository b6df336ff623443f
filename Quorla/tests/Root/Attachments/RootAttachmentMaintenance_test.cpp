// The data settings' reading and clearing of the cache over the real cache store, with a scope
// the test moves between the awaits.
#include "Quorla/Root/Attachments/RootAttachmentMaintenance.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Files/AttachmentCacheFileStore.h"
#include "Files/AttachmentCacheFileStoreActor.h"
#include "Quorla/tests/Root/Attachments/AttachmentRuntimeTesting.h"
#include "Runtime/testing/EventLoopDriving.h"

namespace quorla::app {
namespace {

using app_logic::AttachmentCacheScope;
using runtime::runToCompletion;
using testing::attachmentRuntimeScope;

// A scope the test moves between the awaits.
struct AttachmentMaintenanceTest : testing::AttachmentRuntimeTest {
    // Starts as a present scope, and a test empties or replaces it to play a sign-out or a switch
    // of workspace.
    std::optional<AttachmentCacheScope> current = attachmentRuntimeScope("u1", "w1");
    // Runs once, the first time the scope is asked again after the cache answered.
    std::function<void()> onSecondRead;
    // Counts the scope reads over all operations of a test, not per operation, so a second
    // operation needs it set back to 0 before onSecondRead can run again.
    int reads = 0;
    // The lambda reads the members above through this at each call, so a change to current shows
    // at the next scope read without building a new maintenance.
    RootAttachmentMaintenance maintenance{runtime, [this] {
                                              // The hook runs before current is returned, so the
                                              // second read already sees what the hook changed.
                                              if (++reads == 2 && onSecondRead) {
                                                  onSecondRead();
                                              }
                                              return current;
                                          }};
};

TEST_F(AttachmentMaintenanceTest, NoScopeIsAStorageFailureThatTouchesNoCache) {
    current.reset();
    // Any operation of the cache would repair this index.
    const auto index = [this] {
        // Reads the file straight from the store, because going through the cache would rewrite
        // the very text being checked.
        return runToCompletion(
            runtime->files->run([](const files::AttachmentCacheFileStore& store) {
                return store.readText("index.v1.json");
            }));
    };
    runToCompletion(runtime->files->run([](const files::AttachmentCacheFileStore& store) {
        store.writeText("index.v1.json", "{not an index");
    }));

    EXPECT_EQ(runToCompletion(maintenance.loadUsage()),
              std::unexpected(ui::AttachmentCacheMaintenanceFailure::storageFailed));
    EXPECT_EQ(runToCompletion(maintenance.clearCurrentWorkspace()),
              std::unexpected(ui::AttachmentCacheMaintenanceFailure::storageFailed));
    // One read for each of the two operations: both gave up at the first missing scope and never
    // asked again.
    EXPECT_EQ(reads, 2);
    EXPECT_EQ(index(), "{not an index");

    // The counterpart to the checks above: with a scope the same call does replace the broken
    // index, so its unchanged text before proves that the cache was not reached.
    current = attachmentRuntimeScope("u1", "w1");
    EXPECT_TRUE(runToCompletion(maintenance.loadUsage()).has_value());
    EXPECT_NE(index(), "{not an index");
}

TEST_F(AttachmentMaintenanceTest, TheUsageIsTheCachesFiguresForTheScope) {
    const auto usage = runToCompletion(maintenance.loadUsage());
    ASSERT_TRUE(usage.has_value());
    // 1073741824 is 1024 × 1024 × 1024 bytes, 1 GiB. The fields left out keep their defaults,
    // which is what an empty cache has to report.
    EXPECT_EQ(*usage, (ui::AttachmentCacheUsage{.capacityBytes = 1073741824}));
}

TEST_F(AttachmentMaintenanceTest, AWorkspaceChangedDuringTheInspectionIsBusy) {
    onSecondRead = [this] { current = attachmentRuntimeScope("u1", "w2"); };
    EXPECT_EQ(runToCompletion(maintenance.loadUsage()),
              std::unexpected(ui::AttachmentCacheMaintenanceFailure::busy));

    // The first load already took the counter to 2. Without the reset the next reads would start
    // at 3 and the hook would not run. The scope is still w2 here, so it is present at the first
    // read and gone at the second.
    reads = 0;
    onSecondRead = [this] { current.reset(); };
    EXPECT_EQ(runToCompletion(maintenance.loadUsage()),
              std::unexpected(ui::AttachmentCacheMaintenanceFailure::busy));
}

TEST_F(AttachmentMaintenanceTest, AClearEndsTheScopesViewersPurgesItAndReadsTheUsageAgain) {
    const AttachmentCacheScope a = attachmentRuntimeScope("u1", "w1");
    const AttachmentCacheScope other = attachmentRuntimeScope("u1", "w2");
    // Both viewers belong to the same user and differ in the workspace only, so ending "other" as
    // well would show in the log.
    runtime->viewers = {viewer("A", a), viewer("other", other)};
    // The stray files are written past the cache, so no index entry names them. A purge that went
    // by the index alone would leave the first one behind.
    runToCompletion(runtime->files->run([&](const files::AttachmentCacheFileStore& store) {
        store.writeBytes(a.directoryKey() + "/stray", "12345");
        store.writeBytes(other.directoryKey() + "/stray", "12345");
    }));

    const auto cleared = runToCompletion(maintenance.clearCurrentWorkspace());
    ASSERT_TRUE(cleared.has_value());
    // The outer value says that the clear succeeded, the inner optional that the usage could be
    // read afterwards.
    EXPECT_EQ(*cleared, std::optional(ui::AttachmentCacheUsage{.capacityBytes = 1073741824}));
    EXPECT_EQ(log, (std::vector<std::string>{"cancel A", "wait A", "idle A"}));
    const auto left = runToCompletion(runtime->files->run(
        [](const files::AttachmentCacheFileStore& store) { return store.listFileKeys(); }));
    // The other workspace keeps its file, and the index is there because the cache has worked on
    // the directory by now.
    EXPECT_EQ(left, (std::vector<std::string>{other.directoryKey() + "/stray", "index.v1.json"}));
}

TEST_F(AttachmentMaintenanceTest, AClearWhoseScopeChangedBeforeThePurgePurgesNothing) {
    const AttachmentCacheScope a = attachmentRuntimeScope("u1", "w1");
    runToCompletion(runtime->files->run([&](const files::AttachmentCacheFileStore& store) {
        store.writeBytes(a.directoryKey() + "/stray", "12345");
    }));
    // Only the user changes while the workspace stays w1, so comparing workspaces alone would miss
    // it.
    onSecondRead = [this] { current = attachmentRuntimeScope("u2", "w1"); };

    EXPECT_EQ(runToCompletion(maintenance.clearCurrentWorkspace()),
              std::unexpected(ui::AttachmentCacheMaintenanceFailure::busy));
    const auto left = runToCompletion(runtime->files->run(
        [](const files::AttachmentCacheFileStore& store) { return store.listFileKeys(); }));
    // The missing index.v1.json shows as well that the cache did not get to write.
    EXPECT_EQ(left, std::vector<std::string>{a.directoryKey() + "/stray"});
}

TEST_F(AttachmentMaintenanceTest, AClearWhoseReloadFailsSucceedsWithoutUsage) {
    // The reload's first scope read is the fourth: the scope is gone by then.
    int calls = 0;
    // Has a counter of its own: calls 1 to 3 give the scope to the clear, call 4 gives none to the
    // reload.
    RootAttachmentMaintenance failingReload(runtime, [&]() -> std::optional<AttachmentCacheScope> {
        return ++calls <= 3 ? current : std::nullopt;
    });

    const auto cleared = runToCompletion(failingReload.clearCurrentWorkspace());
    ASSERT_TRUE(cleared.has_value());
    // The purge is done by then, so the failed reload costs the figures and not the success.
    EXPECT_EQ(*cleared, std::nullopt);
    EXPECT_EQ(calls, 4);
}

}  // namespace
}  // namespace quorla::app
