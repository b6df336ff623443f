/*
 * Runs an initial sync on the test's own thread while two reader threads poll the same pool, and
 * measures the `-wal` file after each page. The readers share the pool, a stop flag and a counter
 * with the writer, and they are joined before the totals are checked. Both the largest size seen
 * and the size at the end are held against kSqlJournalSizeLimitBytes.
 */
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "Domain/testing/TaskFixtures.h"
#include "LocalDBModel/SyncStore/LocalInitialSyncRepository.h"
#include "LocalDBModel/testing/SyncStore/SyncDocumentBuilders.h"
#include "Persistence/Account/SqlAccountDriver.h"
#include "Persistence/testing/MigratedPool.h"
#include "Persistence/testing/TemporaryDatabaseFolder.h"

namespace quorla::persistence {
namespace {

// An initial sync of 5,000 task documents in pages of 100 while reads keep overlapping, as the
// screens' live queries do: the log never grows past its limit. (Without the waiting
// checkpoint it reaches about 12 MB here, and 24 MB for 10,000 documents.)
TEST(WriteAheadLogBound, StaysUnderTheLimitThroughAnInitialSyncUnderConstantReads) {
    const testing::TemporaryDatabaseFolder folder;
    const auto pool = testing::openMigratedPool(folder.file());
    const local_db::LocalInitialSyncRepository store{
        std::make_shared<SqlAccountDriver>(pool, [] {})};
    std::atomic<bool> syncing = true;
    std::atomic<int> reads = 0;
    std::vector<std::thread> readers;
    for (int reader = 0; reader < 2; ++reader) {
        readers.emplace_back([&] {
            while (syncing) {
                pool->read([](SqlConnection& connection) {
                    (void)connection.fetchOne("SELECT COUNT(*) FROM tasks");
                    // The sleep is inside the read callback, so each read stays open for at least
                    // 2 ms. SQLite cannot restart the log from its beginning while a reader still
                    // uses it, and two such threads leave few gaps.
                    std::this_thread::sleep_for(std::chrono::milliseconds(2));
                });
                ++reads;
            }
        });
    }
    const auto logFile = folder.file().string() + "-wal";
    std::uintmax_t largestLog = 0;

    for (int page = 0; page < 50; ++page) {
        local_db::ApplyLocalCollectionPageInput input{.collection = sync::SyncCollection::tasks,
                                                      .cursor = std::nullopt,
                                                      .documents = {},
                                                      .initialSyncCompleted = false,
                                                      .workspaceId = domain::WorkspaceId{"w-1"},
                                                      .completesReread = false};
        for (int index = 0; index < 100; ++index) {
            auto task = domain::testing::minimalTask();
            // Ids must not repeat, or the final count would fall short of 5,000: page 3, index 7
            // gives "t-307".
            task.id = domain::TaskId{"t-" + std::to_string(page * 100 + index)};
            input.documents.push_back(local_db::testing::activeTaskDocument(task, 1));
        }
        ASSERT_TRUE(store.applyCollectionPage(input).has_value());
        // Sampled after each page because a later checkpoint may shrink the file, and the final
        // size alone would hide an earlier peak.
        largestLog = std::max(largestLog, std::filesystem::file_size(logFile));
    }
    syncing = false;
    for (auto& reader : readers) {
        reader.join();
    }

    // Guards against an empty success: with hardly a read completed, nothing would have held the
    // log back.
    EXPECT_GT(reads, 50);
    EXPECT_EQ(pool->read([](SqlConnection& connection) {
        return connection.fetchOne("SELECT COUNT(*) FROM tasks")->values().at(0);
    }),
              local_db::SQLiteValue::integer(5'000));
    EXPECT_LE(largestLog, static_cast<std::uintmax_t>(kSqlJournalSizeLimitBytes));
    EXPECT_LE(std::filesystem::file_size(logFile),
              static_cast<std::uintmax_t>(kSqlJournalSizeLimitBytes));
}

}  // namespace
}  // namespace quorla::persistence
