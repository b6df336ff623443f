// Time of compacting 10,000 queued task entries spread over 1,000 tasks (expected under 5 ms), and
// of reading 1,000 stored task mutations from their JSON text (expected under 20 ms). Run a
// Release build:
//   TaskOutbox_benchmark --benchmark_min_time=1
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "Domain/Core/Json.h"
#include "SyncContract/Outbox/OutboxLogic.h"
#include "SyncContract/testing/TaskMutationSamples.h"

namespace {

using namespace quorla::sync;

constexpr int kTaskCount = 1000;
constexpr int kEntriesPerTask = 10;
constexpr int kStoredMutationCount = 1000;

// Per task: content and move updates, subtask updates, pins and schedule updates of every
// recurrence form, interleaved across tasks as a busy outbox would hold them.
std::vector<QueuedTaskOutboxEntry> busyOutbox() {
    const auto samples = testing::oneCommandOfEachKind();
    const std::vector<TaskMutationCommand> perTask = {
        samples[1],
        samples[2],
        {testing::scheduleUpdate(std::optional(testing::dailySchedule()))},
        samples[8],
        samples[4],
        {testing::scheduleUpdate(std::nullopt)},
        samples[1],
        {testing::scheduleUpdate(std::optional<RecurrenceSchedule>{})},
        samples[8],
        samples[2],
    };
    std::vector<QueuedTaskOutboxEntry> entries;
    int operation = 0;
    for (int round = 0; round < kEntriesPerTask; ++round) {
        for (int task = 0; task < kTaskCount; ++task) {
            entries.push_back(OutboxLogic::createTaskOutboxEntry(testing::taskMutation(
                "op-" + std::to_string(operation++), "task-" + std::to_string(task),
                perTask[static_cast<std::size_t>(round)])));
        }
    }
    return entries;
}

void compactQueuedTaskMutations(benchmark::State& state) {
    const auto entries = busyOutbox();
    for (auto _ : state) {
        state.PauseTiming();
        auto input = entries;
        state.ResumeTiming();
        benchmark::DoNotOptimize(OutboxLogic::compactQueuedTaskMutations(std::move(input)));
    }
}
BENCHMARK(compactQueuedTaskMutations)->Unit(benchmark::kMillisecond);

void readStoredTaskMutations(benchmark::State& state) {
    const auto samples = testing::oneCommandOfEachKind();
    std::vector<std::string> rows;
    for (int i = 0; i < kStoredMutationCount; ++i) {
        const auto& command = samples[static_cast<std::size_t>(i) % samples.size()];
        rows.push_back(nlohmann::ordered_json(
                           testing::taskMutation("op-" + std::to_string(i), "task-1", command))
                           .dump());
    }
    for (auto _ : state) {
        for (const std::string& row : rows) {
            benchmark::DoNotOptimize(nlohmann::ordered_json::parse(row).get<TaskMutation>());
        }
    }
}
BENCHMARK(readStoredTaskMutations)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
