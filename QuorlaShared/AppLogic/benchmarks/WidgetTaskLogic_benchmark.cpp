// Time of the widget's Today snapshot over a database read of three workspaces of 500 open tasks
// each (bound 2 ms), every task with the full fixture's child values and a due spread over two
// weeks around now, some pinned. Run a Release build on one core:
//   taskset -c 3 WidgetTaskLogic_benchmark --benchmark_repetitions=9
#include <benchmark/benchmark.h>

#include <optional>
#include <string>
#include <vector>

#include "AppLogic/Widget/WidgetTaskLogic.h"
#include "Domain/Task/TaskLogic.h"
#include "Domain/testing/TaskFixtures.h"

namespace {

using namespace quorla;

// Times the widget snapshot for one selected workspace out of a database snapshot of 3 × 500 =
// 1500 tasks. The database is made once before the loop, and a trial call must come back ready
// with at least one task, or the run is marked as failed. The loop then repeats that call with the
// same arguments, and the reported task count is taken from the trial.
constexpr int kWidgetWorkspaceCount = 3;
constexpr int kWidgetTasksPerWorkspace = 500;
// 2025-03-07T12:00:00Z.
constexpr std::int64_t kWidgetNowSeconds = 1741348800;

// The same index gives the same task id in every workspace; only workspaceId differs. Index 7
// becomes "task-10007" in list "l-2".
domain::Task widgetTask(const std::string& workspaceId, int index) {
    auto input = domain::testing::fullTaskInput();
    input.id = domain::TaskId{"task-" + std::to_string(10000 + index)};
    input.workspaceId = domain::WorkspaceId{workspaceId};
    input.listId = domain::ListId{"l-" + std::to_string(index % 5)};
    // Starting at 10000 keeps all keys at five digits, up to "a10499", so their text order is the
    // index order.
    input.orderKey = domain::OrderKey{"a" + std::to_string(10000 + index)};
    input.status = domain::TaskStatus::open;
    input.completedAt = std::nullopt;
    // Pins ten of the 500 tasks, each at a different second.
    input.pinnedAt = index % 50 == 0 ? std::optional(domain::Instant{kWidgetNowSeconds - index, 0})
                                     : std::nullopt;
    // Day offsets cycle from -7 to 7. An offset of 0 falls on indexes 7, 22, up to 487, which
    // makes 33 tasks per workspace due between 7 and 487 seconds after now, still the same day in
    // Berlin.
    input.due = domain::ScheduledDue{{kWidgetNowSeconds + (index % 15 - 7) * 86400 + index, 0},
                                     domain::IanaTimeZone{"Europe/Berlin"}};
    input.title = "Task number " + std::to_string(index);
    return domain::TaskLogic::createTask(input).value();
}

local_db::WidgetDatabaseSnapshot widgetDatabase() {
    local_db::WidgetDatabaseSnapshot database{.userID = domain::UserId{"u-1"},
                                              .personalWorkspaceID = domain::WorkspaceId{"w-0"},
                                              .workspaces = {}};
    for (int workspace = 0; workspace < kWidgetWorkspaceCount; ++workspace) {
        const std::string id = "w-" + std::to_string(workspace);
        local_db::WidgetWorkspaceSnapshot snapshot;
        snapshot.workspace.id = domain::WorkspaceId{id};
        snapshot.workspace.name = "Workspace " + std::to_string(workspace);
        // This count has to match the `index % 5` in widgetTask: with fewer lists here, some tasks
        // would point to a list the snapshot does not hold.
        for (int list = 0; list < 5; ++list) {
            snapshot.lists.push_back({.id = domain::ListId{"l-" + std::to_string(list)},
                                      .name = domain::ListName{"List"},
                                      .orderKey = domain::OrderKey{"O~" + std::to_string(list)},
                                      .workspaceId = domain::WorkspaceId{id}});
        }
        for (int index = 0; index < kWidgetTasksPerWorkspace; ++index) {
            snapshot.tasks.push_back(widgetTask(id, index));
        }
        database.workspaces.push_back(std::move(snapshot));
    }
    return database;
}

void todaySnapshotOf3WorkspacesOf500Tasks(benchmark::State& state) {
    const std::optional<local_db::WidgetDatabaseSnapshot> database = widgetDatabase();
    // "w-2" is the last workspace built and not the personal one, so the selection depends on
    // kWidgetWorkspaceCount being at least 3.
    const app_logic::WidgetTaskSelection selection{"w-2", std::nullopt, false};
    // The time is passed in milliseconds, while the constant and the task instants count seconds.
    const double now = kWidgetNowSeconds * 1000.0;
    const auto first =
        app_logic::WidgetTaskLogic::snapshot(database, selection, now, "Europe/Berlin");
    // An empty or unready result would be timed as well and look fast, so it ends the run with an
    // error before the loop.
    if (first.state != app_logic::WidgetTaskState::ready || first.tasks.empty()) {
        state.SkipWithError("Today shows no tasks");
        return;
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            app_logic::WidgetTaskLogic::snapshot(database, selection, now, "Europe/Berlin"));
    }
    // Shows how many tasks the timed result carries, so that times are compared only between runs
    // with like results.
    state.counters["today_tasks"] = static_cast<double>(first.tasks.size());
}
BENCHMARK(todaySnapshotOf3WorkspacesOf500Tasks)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
