// Time of measuring every growing prefix (1 to 50 entries) of a mixed batch of queued task
// mutations, as the outbox's batch cut does, mapping to the wire messages included (expected under
// 10 ms in all). Run a Release build:
//   MutationRPCLogic_benchmark --benchmark_min_time=1
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "AppLogic/Push/MutationRPCLogic.h"
#include "SyncContract/testing/TaskMutationSamples.h"

namespace {

using namespace quorla;

constexpr std::size_t kBatchSize = 50;

// Every prefix of a batch that cycles through the sixteen commands, each entry with its own ids.
std::vector<std::vector<sync::QueuedTaskOutboxEntry>> everyPrefix() {
    const auto commands = sync::testing::oneCommandOfEachKind();
    std::vector<sync::QueuedTaskOutboxEntry> batch;
    for (std::size_t index = 0; index < kBatchSize; ++index) {
        const auto suffix = std::to_string(index);
        batch.push_back({sync::testing::taskMutation("operation-0123456789-" + suffix,
                                                     "task-0123456789-" + suffix,
                                                     commands[index % commands.size()])});
    }
    std::vector<std::vector<sync::QueuedTaskOutboxEntry>> prefixes;
    for (std::size_t count = 1; count <= kBatchSize; ++count) {
        prefixes.emplace_back(batch.begin(), batch.begin() + static_cast<std::ptrdiff_t>(count));
    }
    return prefixes;
}

void measureEveryPrefix(benchmark::State& state) {
    const auto prefixes = everyPrefix();
    for (auto _ : state) {
        for (const auto& prefix : prefixes) {
            benchmark::DoNotOptimize(app_logic::MutationRPCLogic::measureTaskRequestBytes(prefix));
        }
    }
}
BENCHMARK(measureEveryPrefix)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
