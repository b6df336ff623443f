// Time of decoding one stored schedule update (expected under 50 µs), and of preparing the next
// push from 1000 queued rows (expected under 100 ms). Run a Release build:
//   OutboxRepository_benchmark --benchmark_min_time=1
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <vector>

#include "LocalDBModel/Outbox/OutboxRowDecoder.h"
#include "LocalDBModel/OutboxRepository/LocalTaskOutboxRepository.h"
#include "LocalDBModel/testing/Outbox/OutboxRowBuilders.h"
#include "LocalDBModel/testing/OutboxRepository/InMemoryOutboxStore.h"
#include "SyncContract/testing/TaskMutationSamples.h"

namespace {

using namespace quorla;

// A schedule update with a due, a reminder and a daily recurrence: the decoder's heaviest
// everyday row (time zone lookup, recurrence validation).
void BM_DecodeScheduleUpdateRow(benchmark::State& state) {
    const local_db::LocalTaskOutboxRow row = local_db::testing::taskOutboxRow(
        sync::testing::taskMutation(
            "op-1", "task-1",
            {sync::testing::scheduleUpdate(std::optional(sync::testing::dailySchedule()))}),
        1);
    for (auto _ : state) {
        auto decoded = local_db::OutboxRowDecoder::decodePendingTaskOutboxRow(row);
        benchmark::DoNotOptimize(decoded);
    }
}
BENCHMARK(BM_DecodeScheduleUpdateRow)->Unit(benchmark::kMicrosecond);

// 1000 queued completions of different tasks; each run prepares one push from a fresh store.
void BM_PrepareNextBatchOverAThousandRows(benchmark::State& state) {
    std::vector<local_db::LocalTaskOutboxRow> rows;
    for (int index = 1; index <= 1000; ++index) {
        rows.push_back(local_db::testing::taskOutboxRow(
            sync::testing::taskMutation(
                "op-" + std::to_string(index), "task-" + std::to_string(index),
                {sync::SetTaskStatusCommand{domain::TaskStatus::completed}}),
            index));
    }
    const local_db::TaskPushRequestMeasure measure =
        [](const std::vector<sync::QueuedTaskOutboxEntry>& entries) {
            return static_cast<std::int64_t>(entries.size());
        };
    for (auto _ : state) {
        state.PauseTiming();
        local_db::testing::InMemoryOutboxStore store;
        for (const local_db::LocalTaskOutboxRow& row : rows) {
            store.insertTaskRow(row);
        }
        const local_db::LocalTaskOutboxRepository repository{store.taskOutboxDriver(),
                                                             [] { return 0.0; }};
        state.ResumeTiming();
        auto prepared = repository.prepareNextBatch(measure);
        benchmark::DoNotOptimize(prepared);
    }
}
BENCHMARK(BM_PrepareNextBatchOverAThousandRows)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
