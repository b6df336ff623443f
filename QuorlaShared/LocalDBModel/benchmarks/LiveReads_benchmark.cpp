// Time of reading a ready task-list state for a list of 500 tasks, each with two comments, from
// the in-memory driver (expected under 50 ms). Run a Release build:
//   LiveReads_benchmark --benchmark_min_time=1
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>
#include <variant>

#include "LocalDBModel/SyncStore/LocalInitialSyncRepository.h"
#include "LocalDBModel/testing/SyncStore/StoredAccountFixture.h"

namespace {

using namespace quorla;

// Used both to fill the store and to check each read, so the two cannot drift apart.
constexpr int kTaskCount = 500;

void BM_ReadReadyTaskListOfFiveHundredTasks(benchmark::State& state) {
    local_db::testing::SyncStoreState stored = local_db::testing::storedAccount();
    for (int index = 0; index < kTaskCount; ++index) {
        char orderKey[16];
        // Zero padding makes text order follow the index: 2 gives a00002 and 10 gives a00010,
        // while unpadded a10 would sort before a2. The key takes six characters and the
        // terminator, well within the buffer.
        std::snprintf(orderKey, sizeof orderKey, "a%05d", index);
        const std::string id = "task-" + std::to_string(index);
        const domain::Task task = local_db::testing::taskOf(id.c_str(), orderKey);
        local_db::testing::storeTask(stored, task);
        local_db::testing::storeComments(stored, local_db::testing::commentsOn(task, {"c1", "c2"}));
    }
    const auto driver = std::make_shared<local_db::testing::InMemoryLocalInitialSyncDriver>();
    // The fixture state is moved into the driver, so every task and comment must be stored before
    // this line.
    driver->setState(std::move(stored));
    const local_db::LocalInitialSyncRepository repository{driver};
    // The list and workspace named here must be those the fixture's tasks belong to, or the size
    // check in the loop fails.
    const auto query = repository.observeInitialTaskList(
        local_db::testing::kOwner.id, domain::ListId{"L2"}, domain::WorkspaceId{"w"});

    // Only the reader call and its check are timed; building the store and the query happens once,
    // before the loop.
    for (auto _ : state) {
        auto read = query.reader();
        // The failed read is tested first, because the value may be opened only on success.
        // std::get throws if the state is of another kind than ready, so a wrong size is what
        // leads to the skip message.
        if (!read || std::get<local_db::LocalReadyTaskListState>(read->value).tasks.size() !=
                         static_cast<std::size_t>(kTaskCount)) {
            state.SkipWithError("the state is not ready with every task");
            break;
        }
        benchmark::DoNotOptimize(read);
    }
}
BENCHMARK(BM_ReadReadyTaskListOfFiveHundredTasks)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
