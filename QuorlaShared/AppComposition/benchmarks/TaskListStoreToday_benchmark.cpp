// Time of the Today rows the screen reads on every redraw: 2,000 open tasks due around today with
// 5 rows held while their completion shows (bound 2 ms). Run a Release build on one core:
//   taskset -c 3 TaskListStoreToday_benchmark --benchmark_repetitions=9
#include <benchmark/benchmark.h>

#include <string>
#include <unordered_map>
#include <vector>

#include "AppComposition/testing/TaskListStoreHarness.h"
#include "AppComposition/testing/TaskListStoreTesting.h"
#include "AppComposition/testing/TaskListTestRows.h"
#include "Domain/Task/TaskLogic.h"

namespace {

using namespace quorla;

// Must stay above 1,201, the highest index read when the held rows are built: the last one is at 4
// * 300 and names the task after it.
constexpr int kTodayTaskCount = 2000;
constexpr int kHeldRowCount = 5;
// The harness's clock: 2025-01-15 10:00 in Tokyo.
constexpr std::int64_t kTodayNowSeconds = 1736902800;

// Index 0 is due exactly now, index 8 eight seconds later, and index 9 one day earlier plus nine
// seconds. The remainder of 600 keeps the added part under ten minutes.
domain::Task dueTask(int index) {
    auto input = app_composition::testing::numberedOpenTaskInput(index);
    // Every 50th task is pinned, 40 of the 2,000, each at its own instant: index 50 is pinned 50
    // seconds before now, index 100 a further 50 seconds back.
    input.pinnedAt = index % 50 == 0 ? std::optional(domain::Instant{kTodayNowSeconds - index, 0})
                                     : std::nullopt;
    // Overdue by up to a week, or due later today.
    input.due = domain::ScheduledDue{{kTodayNowSeconds - (index % 8) * 86400 + index % 600, 0},
                                     domain::IanaTimeZone{"Asia/Tokyo"}};
    return domain::TaskLogic::createTask(input).value();
}

void todayRowsOf2000TasksWith5Held(benchmark::State& state) {
    app_composition::testing::TaskListStoreHarness harness(app_logic::testing::readyState("u"));
    const auto store = harness.makeStore();
    std::vector<domain::Task> tasks;
    for (int index = 0; index < kTodayTaskCount; ++index) {
        tasks.push_back(dueTask(index));
    }
    std::unordered_map<domain::TaskId, app_composition::TaskListCompletingTodayTask> held;
    for (int index = 0; index < kHeldRowCount; ++index) {
        // Takes positions 0, 300, 600, 900 and 1200. All are multiples of 50, so each held task is
        // also a pinned one.
        const domain::Task& task = tasks[static_cast<std::size_t>(index * 300)];
        held.emplace(task.id, app_composition::TaskListCompletingTodayTask{
                                  .task = task,
                                  .index = index * 300,
                                  .followingTaskIDs = {tasks[index * 300 + 1].id},
                                  .token = QUuid::createUuid(),
                                  .reopening = false,
                                  .pauseFinished = false,
                                  .departing = false});
    }
    using Testing = app_composition::testing::TaskListStoreTesting;
    // The held rows are set before the query state, so they are in place when the first rows are
    // read below.
    Testing::setCompletingTodayTasks(*store, std::move(held));
    Testing::setTodayQueryState(
        *store, app_logic::AccountTaskQueryState{app_logic::AccountTaskQueryState::Ready{tasks}});
    // Read once outside the loop, for the check and for the counter at the end.
    const auto first = store->todayTasks();
    // Held rows must neither add to the tasks nor hide any: exactly 2,000 rows are expected, or
    // the benchmark is skipped with an error.
    if (first.size() != static_cast<std::size_t>(kTodayTaskCount)) {
        state.SkipWithError("Today does not show every task");
        return;
    }
    for (auto _ : state) {
        // Nothing changes in the store between iterations, so this times repeated reads of the
        // same state, as redraws make them.
        benchmark::DoNotOptimize(store->todayTasks());
    }
    state.counters["today_rows"] = static_cast<double>(first.size());
}
BENCHMARK(todayRowsOf2000TasksWith5Held)->Unit(benchmark::kMillisecond);

}  // namespace
