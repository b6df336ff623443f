// The data settings store fed by the real attachment cache over real files, through the small
// adapter the composition root writes the same way.
#include <filesystem>
#include <memory>
#include <string>

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "AppLogic/Attachments/AttachmentCacheLogic.h"
#include "AppLogic/Attachments/AttachmentCacheStore.h"
#include "AppLogic/testing/Attachments/AttachmentCacheSamples.h"
#include "Files/AttachmentCacheFilePort.h"
#include "Runtime/testing/EventLoopDriving.h"
#include "Runtime/testing/FakeClock.h"
#include "UI/Settings/Data/InMemoryAnalyticsConsentStore.h"
#include "UI/Settings/Data/SettingsDataStore.h"

namespace quorla::ui {
namespace settings_data_real_cache_test {

using app_logic::AttachmentCacheFailure;
using app_logic::AttachmentCacheScope;
using app_logic::AttachmentCacheStore;
namespace CacheLogic = app_logic::AttachmentCacheLogic;

// Folds the cache's failures into the three the settings know. A pinTimeout counts as busy,
// indexInvalid keeps its own value because the screen offers a recovery for it, and whatever else
// the cache reports becomes storageFailed.
AttachmentCacheMaintenanceFailure maintenanceFailure(AttachmentCacheFailure failure) {
    switch (failure) {
        case AttachmentCacheFailure::busy:
        case AttachmentCacheFailure::pinTimeout:
            return AttachmentCacheMaintenanceFailure::busy;
        case AttachmentCacheFailure::indexInvalid:
            return AttachmentCacheMaintenanceFailure::indexInvalid;
        default:
            return AttachmentCacheMaintenanceFailure::storageFailed;
    }
}

// Copies field by field between two structs of the same shape, one of the cache's layer and one of
// the UI's; the designated initializers keep account, workspace and global figures from being
// swapped unnoticed.
AttachmentCacheUsage usageOf(const app_logic::AttachmentCacheStorageUsage& usage) {
    return {.accountBytesUsed = usage.accountBytesUsed,
            .accountEntryCount = usage.accountEntryCount,
            .workspaceBytesUsed = usage.workspaceBytesUsed,
            .workspaceEntryCount = usage.workspaceEntryCount,
            .globalBytesUsed = usage.globalBytesUsed,
            .globalEntryCount = usage.globalEntryCount,
            .capacityBytes = usage.capacityBytes};
}

// inspect gives the usage; purge, then inspect, the clear.
class StoreMaintenance final : public AttachmentCacheMaintenance {
public:
    // Bound to one scope for its whole life: the usage it reports and the files it purges are
    // those of this scope, and callers cannot name another.
    StoreMaintenance(std::shared_ptr<AttachmentCacheStore> store, AttachmentCacheScope scope)
        : store_(std::move(store)), scope_(std::move(scope)) {}

    QCoro::Task<AttachmentCacheLoadOutcome> loadUsage() override {
        // A copy in the coroutine's frame, which keeps the cache store alive while the inspection
        // is suspended.
        const auto store = store_;
        const auto inspected = co_await store->inspect(scope_, std::nullopt);
        if (!inspected) {
            co_return std::unexpected(maintenanceFailure(inspected.error()));
        }
        co_return usageOf(*inspected);
    }

    QCoro::Task<AttachmentCacheClearOutcome> clearCurrentWorkspace() override {
        const auto store = store_;
        // Lives in the coroutine's frame, so it lasts across the suspension until the purge has
        // answered.
        const runtime::CallContext context;
        const auto purged = co_await store->purge(scope_, context);
        if (!purged) {
            co_return std::unexpected(maintenanceFailure(purged.error()));
        }
        const auto inspected = co_await store->inspect(scope_, std::nullopt);
        if (!inspected) {
            // The purge has succeeded by now, so a failed inspection must not turn the clear into
            // a failure. The outcome is a success holding an empty optional: cleared, but the new
            // figures are unknown.
            co_return std::optional<AttachmentCacheUsage>{};
        }
        co_return std::optional<AttachmentCacheUsage>{usageOf(*inspected)};
    }

private:
    std::shared_ptr<AttachmentCacheStore> store_;
    AttachmentCacheScope scope_;
};

// Builds the cache on a temporary folder with a fake clock. The folder is declared first and so
// destroyed last, after the cache store and the file port that work inside it.
class SettingsDataCacheOverRealStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal failure in SetUp keeps the test body from running, so nothing is tried on a
        // folder that could not be made.
        ASSERT_TRUE(folder.isValid());
        files = std::make_shared<files::AttachmentCacheFilePort>(
            files::AttachmentCacheFileStoreActor::create(files::AttachmentCacheFileStore::create(
                std::filesystem::path(folder.path().toStdString()) / "caches")));
        cacheStore = AttachmentCacheStore::create(files, clock, CacheLogic::capacityBytes);
    }

    // Stages `size` bytes and commits them as the attachment `fill` of `scope`.
    void cacheFile(const AttachmentCacheScope& scope, char fill, std::int64_t size) {
        // For fill 'e' the staged file is ".partial-e". The same leaf is written under the scope's
        // key and then named in the commit, which has to find it there; the size in the metadata
        // equals the bytes written.
        const std::string leaf = std::string(".partial-") + fill;
        runtime::runToCompletion(
            files->writeText(CacheLogic::scopedFileKey(scope, leaf),
                             std::string(static_cast<std::size_t>(size), 'x')));
        const auto committed = runtime::runToCompletion(cacheStore->commitVerified(
            scope, app_logic::testing::sampleMetadata(fill, size), leaf, 1, 0));
        ASSERT_TRUE(committed.has_value());
    }

    QTemporaryDir folder;
    std::shared_ptr<runtime::FakeClock> clock = std::make_shared<runtime::FakeClock>(1000);
    std::shared_ptr<files::AttachmentCacheFilePort> files;
    std::shared_ptr<AttachmentCacheStore> cacheStore;
};

// Four files in three scopes, with sizes chosen so that each total tells which files went into it.
TEST_F(SettingsDataCacheOverRealStoreTest, ShowsTheWorkspacesFiguresAndClearsOnlyItsFiles) {
    const AttachmentCacheScope current = app_logic::testing::sampleScope('a', 'b');
    const AttachmentCacheScope otherWorkspace = app_logic::testing::sampleScope('a', 'c');
    // Shares its second key 'b' with the current scope and differs in the first. A purge that
    // matched on that key alone would take this file too, and the figures after the clear would
    // show it.
    const AttachmentCacheScope otherAccount = app_logic::testing::sampleScope('d', 'b');
    cacheFile(current, 'e', 1000);
    cacheFile(current, 'f', 24);
    cacheFile(otherWorkspace, 'g', 300);
    cacheFile(otherAccount, 'h', 7);
    // The consent store plays no part here; the store merely needs one. The adapter is tied to the
    // current scope, so the clear further down needs no argument.
    SettingsDataStore data(std::make_shared<InMemoryAnalyticsConsentStore>(false),
                           std::make_shared<StoreMaintenance>(cacheStore, current));

    runtime::runToCompletion(data.loadAttachmentCache());

    // The workspace holds 1000 + 24 = 1024 bytes in 2 files. The account adds the other
    // workspace's 300, giving 1324 in 3, and the device adds the other account's 7, giving 1331 in
    // 4.
    const AttachmentCacheUsage before{.accountBytesUsed = 1324,
                                      .accountEntryCount = 3,
                                      .workspaceBytesUsed = 1024,
                                      .workspaceEntryCount = 2,
                                      .globalBytesUsed = 1331,
                                      .globalEntryCount = 4,
                                      .capacityBytes = CacheLogic::capacityBytes};
    EXPECT_EQ(data.attachmentCacheState(),
              AttachmentCacheMaintenanceState{AttachmentCacheMaintenanceState::Ready{before}});

    const auto cleared = runtime::runToCompletion(data.clearCurrentWorkspaceCache());

    // What the clear must leave: the workspace's 1024 bytes and 2 files come off all three levels,
    // so 1324 becomes 300 and 1331 becomes 307, with 1 and 2 files left. The capacity does not
    // change.
    AttachmentCacheUsage after = before;
    after.accountBytesUsed = 300;
    after.accountEntryCount = 1;
    after.workspaceBytesUsed = 0;
    after.workspaceEntryCount = 0;
    after.globalBytesUsed = 307;
    after.globalEntryCount = 2;
    ASSERT_TRUE(cleared.has_value());
    // The clear's own answer and the figures kept in the store must agree: the usage inspected
    // after the purge goes to the caller and to the state alike.
    EXPECT_EQ(*cleared, AttachmentCacheClearOutcome{after});
    EXPECT_EQ(data.cacheUsage(), after);
    // A second file store over the same path, made just to learn the root the cache really uses,
    // so the test need not build that path itself.
    const std::filesystem::path root =
        files::AttachmentCacheFileStore::create(std::filesystem::path(folder.path().toStdString()) /
                                                "caches")
            .rootURL();
    // Looks at the disk and not at the index: the cleared scope's directory is gone as a whole,
    // while the directories of the other workspace and the other account are still there.
    EXPECT_FALSE(std::filesystem::exists(root / current.directoryKey()));
    EXPECT_TRUE(std::filesystem::exists(root / otherWorkspace.directoryKey()));
    EXPECT_TRUE(std::filesystem::exists(root / otherAccount.directoryKey()));
}

}  // namespace settings_data_real_cache_test
}  // namespace quorla::ui
