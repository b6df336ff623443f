// Time of storing one downloaded task document with two pending local changes (expected under
// 200 µs), and of rebuilding the projections of 1,000 and 10,000 stored task documents (expected
// under 3 s for 10,000), both over the in-memory driver. Run a Release build:
//   SyncStoreWrites_benchmark --benchmark_min_time=1
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "Domain/testing/TaskFixtures.h"
#include "LocalDBModel/SyncStore/LocalInitialSyncRepository.h"
#include "LocalDBModel/testing/Outbox/OutboxRowBuilders.h"
#include "LocalDBModel/testing/SyncStore/InMemoryLocalInitialSyncDriver.h"
#include "LocalDBModel/testing/SyncStore/SyncDocumentBuilders.h"
#include "SyncContract/testing/TaskMutationSamples.h"

namespace {

using namespace quorla;

// A full task (subtasks, reminders, assignees, recurrence) with a queued rename and a queued
// completion laid on top, written as a one-document page.
void BM_ApplyTaskPageWithTwoPendingEntries(benchmark::State& state) {
    const domain::Task task = domain::testing::fullTask();
    local_db::testing::SyncStoreState stored;
    stored.taskOutbox = {
        local_db::testing::taskOutboxRow(
            sync::testing::taskMutation("op-1", task.id.value,
                                        {sync::UpdateTaskContentCommand{
                                            .note = domain::TaskNote{"note"},
                                            .readingLanguageHint = sync::ReadingLanguageHint::none,
                                            .title = domain::TaskTitle{"Buy oat milk"}}},
                                        task.workspaceId.value),
            1),
        local_db::testing::taskOutboxRow(
            sync::testing::taskMutation("op-2", task.id.value,
                                        {sync::SetTaskStatusCommand{domain::TaskStatus::open}},
                                        task.workspaceId.value),
            2)};
    const auto driver = std::make_shared<local_db::testing::InMemoryLocalInitialSyncDriver>();
    driver->setState(stored);
    const local_db::LocalInitialSyncRepository repository{driver};
    const local_db::ApplyLocalCollectionPageInput page{
        .collection = sync::SyncCollection::tasks,
        .cursor = std::nullopt,
        .documents = {local_db::testing::activeTaskDocument(task, 1)},
        .initialSyncCompleted = true,
        .workspaceId = task.workspaceId,
        .completesReread = false};
    for (auto _ : state) {
        auto applied = repository.applyCollectionPage(page);
        if (!applied) {
            state.SkipWithError("the page was not applied");
        }
        benchmark::DoNotOptimize(applied);
    }
}
BENCHMARK(BM_ApplyTaskPageWithTwoPendingEntries)->Unit(benchmark::kMicrosecond);

// `state.range(0)` stored task documents (10,000 is the bound's size), each parsed back and
// projected, a hundred per page. The in-memory driver copies its whole state per transaction, so
// its share grows with the square of the count; the smaller size shows the store's own cost.
void BM_RebuildDocuments(benchmark::State& state) {
    const auto count = state.range(0);
    local_db::testing::SyncStoreState stored;
    for (int index = 0; index < count; ++index) {
        domain::Task task = domain::testing::fullTask();
        task.id = domain::TaskId{"t-" + std::to_string(index)};
        const local_db::LocalRawDocumentRecord record =
            local_db::rawDocumentRecord(local_db::testing::taskRawDocument(task, 1));
        stored.rawDocuments.emplace(record.documentPath.value, record);
    }
    const auto driver = std::make_shared<local_db::testing::InMemoryLocalInitialSyncDriver>();
    const local_db::LocalInitialSyncRepository repository{driver};
    for (auto _ : state) {
        state.PauseTiming();
        driver->setState(stored);
        state.ResumeTiming();
        auto rebuilt = repository.rebuildProjections(&local_db::testing::rebuildConversionOf);
        if (!rebuilt || rebuilt->processedDocumentCount != count) {
            state.SkipWithError("the rebuild did not visit every document");
        }
        benchmark::DoNotOptimize(rebuilt);
    }
}
BENCHMARK(BM_RebuildDocuments)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
