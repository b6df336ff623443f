// Time of taking in one list result: 1,000, 10,000 and 100,000 tasks of the selected list (the
// benchmark's argument), one of them completed on another device, with 10 rows held, spread over
// the list, while their completion shows; the completion-only check, the row placements before and
// after, and the shown rows (bound 3 ms at 2,000). Run a Release build on one core:
//   taskset -c 3 TaskListStoreResults_benchmark --benchmark_repetitions=9
#include <benchmark/benchmark.h>

#include <string>
#include <unordered_map>
#include <vector>

#include "AppComposition/testing/TaskListStoreHarness.h"
#include "AppComposition/testing/TaskListStoreTesting.h"
#include "AppComposition/testing/TaskListTestRows.h"
#include "Domain/Task/TaskLogic.h"
#include "Runtime/testing/BenchmarkTaskCounts.h"

namespace {

namespace domain = quorla::domain;
namespace app_logic = quorla::app_logic;
namespace app_composition = quorla::app_composition;

// The task count must be greater than this: each held row also names the task after it, and with
// 10 tasks the last held position, 9, would have none.
constexpr int kHeldListRowCount = 10;

domain::Task listTask(int index) {
    return domain::TaskLogic::createTask(app_composition::testing::numberedOpenTaskInput(index))
        .value();
}

// Takes in the result once, untimed, to bring the store into the state being measured, then
// repeats the single steps of that work over the same two lists.
void listResultOfTasksWith10Held(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    using Testing = app_composition::testing::TaskListStoreTesting;
    app_composition::testing::TaskListStoreHarness harness(app_logic::testing::readyState("u"));
    const auto store = harness.makeStore();
    Testing::reconcileListPages(*store);

    std::vector<domain::Task> before;
    for (int index = 0; index < count; ++index) {
        before.push_back(listTask(index));
    }
    std::unordered_map<domain::TaskId, app_composition::TaskListCompletingTodayTask> held;
    for (int index = 0; index < kHeldListRowCount; ++index) {
        // With 1,000 tasks the step is 100, so the held positions are 0, 100, ... 900; with
        // 100,000 they are 0, 10,000, ... 90,000.
        const auto position = static_cast<std::size_t>(index * (count / kHeldListRowCount));
        held.emplace(before[position].id, app_composition::TaskListCompletingTodayTask{
                                              .task = before[position],
                                              .index = static_cast<std::int64_t>(position),
                                              .followingTaskIDs = {before[position + 1].id},
                                              .token = QUuid::createUuid(),
                                              .reopening = false,
                                              .pauseFinished = false,
                                              .departing = false});
    }
    // Set before the result arrives, so that the store takes it in with the rows already held.
    Testing::setCompletingListTasks(*store, std::move(held));
    std::vector<domain::Task> after = before;
    // With 1,000 tasks this is index 501: not a held task itself, but the one that the held row at
    // 500 names as following it.
    after[count / 2 + 1].status = domain::TaskStatus::completed;
    Testing::receiveListPageState(
        *store, app_logic::AccountTaskQueryState{app_logic::AccountTaskQueryState::Ready{after}},
        domain::ListId{"l1"}, domain::WorkspaceId{"w1"}, domain::UserId{"u"});
    const domain::ListId listID{"l1"};
    // The completed task must still be among the shown rows, so the size stays at the full count,
    // and the change must pass as completion-only. Otherwise the loop would time some other case.
    if (store->sharedTasks().size() != static_cast<std::size_t>(count) ||
        !Testing::isCompletionOnlyChange(*store, before, after)) {
        state.SkipWithError("the list does not show the result as a completion");
        return;
    }
    // `before` and `after` stay unchanged, so each iteration does the same work. DoNotOptimize
    // keeps the compiler from dropping results that nothing reads.
    for (auto _ : state) {
        benchmark::DoNotOptimize(Testing::isCompletionOnlyChange(*store, before, after));
        benchmark::DoNotOptimize(Testing::rowPlacements(*store, before, listID, std::nullopt));
        benchmark::DoNotOptimize(Testing::rowPlacements(*store, after, listID, std::nullopt));
        Testing::updateVisibleTasks(*store);
    }
    state.counters["rows"] = static_cast<double>(store->sharedTasks().size());
}
BENCHMARK(listResultOfTasksWith10Held)
    ->Apply(quorla::runtime::testing::atEachTaskCount)
    ->Unit(benchmark::kMillisecond);

}  // namespace
