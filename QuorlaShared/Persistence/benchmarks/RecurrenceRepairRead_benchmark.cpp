// The recurrence repair's read of one workspace of 1,000, 10,000 and 100,000 open tasks, each
// with its row and its stored document, as a synced account holds them: the first read, which
// scans every stored task document for one without a row (what every read did once), and a read
// after a commit that touched one task document. Run a Release build on one core:
//   taskset -c 3 RecurrenceRepairRead_benchmark
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>

#include "Domain/Task/TaskLogic.h"
#include "Domain/testing/TaskFixtures.h"
#include "LocalDBModel/Projection/TaskProjectionConverter.h"
#include "LocalDBModel/SyncStore/LocalSyncRawDocuments.h"
#include "LocalDBModel/testing/SyncStore/SyncDocumentBuilders.h"
#include "Persistence/Account/SqlAccountDriver.h"
#include "Persistence/testing/MigratedPool.h"
#include "Persistence/testing/TemporaryDatabaseFolder.h"
#include "Runtime/testing/BenchmarkTaskCounts.h"

namespace {

using namespace quorla;

const domain::WorkspaceId kRepairWorkspace{"w-1"};

domain::Task openTask(int index) {
    auto input = domain::testing::fullTaskInput();
    input.id = domain::TaskId{"task-" + std::to_string(100000 + index)};
    input.status = domain::TaskStatus::open;
    input.completedAt = std::nullopt;
    input.recurrenceEditedAt = std::nullopt;
    return domain::TaskLogic::createTask(input).value();
}

struct SyncedAccount {
    explicit SyncedAccount(int count) : taskCount(count) {
        driver->transaction([&](local_db::LocalInitialSyncTransaction& transaction) {
            for (int index = 0; index < taskCount; ++index) {
                const auto task = openTask(index);
                transaction.upsertTask(local_db::ProjectionConverter::toTaskProjection(
                    task, local_db::kCurrentProjectionVersion));
                transaction.upsertRawDocument(
                    local_db::rawDocumentRecord(local_db::testing::taskRawDocument(task, 1)));
            }
        });
    }

    int taskCount;
    persistence::testing::TemporaryDatabaseFolder folder;
    std::shared_ptr<persistence::SqlConnectionPool> pool =
        persistence::testing::openMigratedPool(folder.file());
    std::shared_ptr<persistence::SqlAccountDriver> driver =
        std::make_shared<persistence::SqlAccountDriver>(pool, [] {});
};

// One account at a time, the reads of one size one after the other.
SyncedAccount& syncedAccount(int taskCount) {
    static std::unique_ptr<SyncedAccount> account;
    if (!account || account->taskCount != taskCount) {
        account.reset();
        account = std::make_unique<SyncedAccount>(taskCount);
    }
    return *account;
}

// One read of `query`, timed as the iteration; false, the benchmark skipped, when the read fails
// or finds a candidate.
template <typename Query>
bool timedRead(benchmark::State& state, const Query& query) {
    const auto start = std::chrono::steady_clock::now();
    const auto read = query.reader();
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
    if (!read || !read->candidates.empty()) {
        state.SkipWithError("the read failed or found a candidate");
        return false;
    }
    state.SetIterationTime(elapsed.count());
    return true;
}

void accountSizes(benchmark::internal::Benchmark* run) {
    quorla::runtime::testing::atEachTaskCount(run);
    run->Unit(benchmark::kMillisecond)->UseManualTime();
}

void firstRead(benchmark::State& state) {
    auto& account = syncedAccount(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        const auto query = account.driver->observeRecurrenceRepairState(kRepairWorkspace);
        if (!timedRead(state, query)) {
            return;
        }
    }
}
BENCHMARK(firstRead)->Apply(accountSizes);

void readAfterOneTaskDocumentChanged(benchmark::State& state) {
    auto& account = syncedAccount(static_cast<int>(state.range(0)));
    const auto query = account.driver->observeRecurrenceRepairState(kRepairWorkspace);
    (void)query.reader();
    const auto changed =
        local_db::rawDocumentRecord(local_db::testing::taskRawDocument(openTask(7), 2));
    for (auto _ : state) {
        account.driver->transaction([&](local_db::LocalInitialSyncTransaction& transaction) {
            transaction.upsertRawDocument(changed);
        });
        if (!timedRead(state, query)) {
            return;
        }
    }
}
BENCHMARK(readAfterOneTaskDocumentChanged)->Apply(accountSizes);

}  // namespace

BENCHMARK_MAIN();
