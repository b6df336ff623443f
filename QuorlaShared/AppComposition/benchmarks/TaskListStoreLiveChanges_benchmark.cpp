// Time of one task renamed by another device, from its commit to the store's shown rows holding
// it, over a real account database of open tasks in one list (the benchmark's argument: 1,000,
// 10,000 and 100,000): read as the change it is, and read in full as a change no one can name
// (another process's) is. Run a Release build on one core:
//   taskset -c 3 TaskListStoreLiveChanges_benchmark --benchmark_repetitions=3
#include <benchmark/benchmark.h>

#include <QElapsedTimer>

#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "AppComposition/TaskList/Store/TaskListStore.h"
#include "AppComposition/testing/LocalAccountFixture.h"
#include "AppComposition/testing/TaskListStoreHarness.h"
#include "AppLogic/testing/AccountData/AccountDataFixtures.h"
#include "AppLogic/testing/LocalMCP/LocalMCPTestAccount.h"
#include "Persistence/Account/SqlAccountDriver.h"
#include "Runtime/testing/BenchmarkTaskCounts.h"
#include "Runtime/testing/EventLoopDriving.h"

namespace {

using namespace quorla;

std::vector<domain::Task> openTasks(int count) {
    std::vector<domain::Task> tasks;
    tasks.reserve(count);
    for (int index = 0; index < count; ++index) {
        char orderKey[16];
        std::snprintf(orderKey, sizeof orderKey, "a%06d", index);
        domain::Task made =
            app_logic::testing::testTask("t" + std::to_string(index), "l1", orderKey);
        made.title =
            domain::TaskTitle{"Prepare the quarterly report, part " + std::to_string(index)};
        tasks.push_back(std::move(made));
    }
    return tasks;
}

// With `unnamed`, the rename reaches the list as a change of another process would: read in full.
void renameToShownRows(benchmark::State& state, bool unnamed) {
    const auto count = static_cast<std::size_t>(state.range(0));
    const std::vector<domain::Task> tasks = openTasks(static_cast<int>(count));
    app_composition::testing::LocalAccountFixture account({app_logic::testing::listOf("l1", "a")},
                                                          tasks);
    app_composition::testing::TaskListStoreHarness harness(account.controller());
    const std::unique_ptr<app_composition::TaskListStore> store = harness.makeStore(true, false);
    if (!runtime::runUntil([&] { return store->sharedTasks().size() == count; },
                           std::chrono::minutes(10))) {
        state.SkipWithError("the store did not load");
        return;
    }
    domain::Task changed = tasks.at(1);
    int iteration = 0;
    for (auto _ : state) {
        const std::string title = "Renamed " + std::to_string(++iteration);
        changed.title = domain::TaskTitle{title};
        QElapsedTimer timer;
        timer.start();
        account.receiveTasks({changed});
        if (unnamed) {
            account.database().driver->invalidateExternalChanges();
        }
        if (!runtime::runUntil([&] {
                const auto& shown = store->sharedTasks();
                return shown.size() == count && shown[1]->title.value == title;
            })) {
            state.SkipWithError("the change did not reach the store");
            return;
        }
        state.SetIterationTime(static_cast<double>(timer.nsecsElapsed()) / 1e9);
    }
    harness.clock.cancelSleepers();
}
void BM_OneTaskRenamedToShownRows(benchmark::State& state) {
    renameToShownRows(state, false);
}
void BM_OneTaskRenamedReadInFull(benchmark::State& state) {
    renameToShownRows(state, true);
}
// Both at each size of the list, timed from the commit.
void atEachSize(benchmark::internal::Benchmark* timed) {
    quorla::runtime::testing::atEachTaskCount(timed);
    timed->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(10);
}
BENCHMARK(BM_OneTaskRenamedToShownRows)->Apply(atEachSize);
BENCHMARK(BM_OneTaskRenamedReadInFull)->Apply(atEachSize);

}  // namespace
