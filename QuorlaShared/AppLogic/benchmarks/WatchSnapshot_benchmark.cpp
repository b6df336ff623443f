// Time of building the watch snapshot from a database read of three workspaces of 10 lists with
// 500 open tasks each, and encoding it for transfer, the row cuts included (bound 20 ms). Every
// task has the full fixture's child values, a due spread over two weeks around now, some pinned
// and some recurring without due. Run a Release build on one core:
//   taskset -c 3 WatchSnapshot_benchmark --benchmark_repetitions=9
#include <benchmark/benchmark.h>

#include <optional>
#include <string>
#include <vector>

#include "AppLogic/Watch/WatchTaskSnapshot.h"
#include "AppLogic/Watch/WatchTaskSnapshotCoding.h"
#include "Domain/Task/TaskLogic.h"
#include "Domain/testing/TaskFixtures.h"
#include "LocalDBModel/Queries/WidgetDatabaseSnapshot.h"

namespace {

using namespace quorla;

// Times one build of the watch snapshot plus its encoding for transfer, over a database snapshot
// held in memory. The fixture is made once, outside the timed loop: 3 workspaces × 10 lists × 500
// tasks give 15000 tasks. Before timing, one trial run checks that the transfer encoding yields a
// result and that the uncut encoding is over the limit, so the row cuts are part of what is timed.
// The counters come from that trial run, not from the loop.
constexpr int kWatchWorkspaceCount = 3;
constexpr int kWatchListsPerWorkspace = 10;
constexpr int kWatchTasksPerList = 500;
// 2025-03-07T12:00:00Z.
constexpr std::int64_t kWatchNowSeconds = 1741348800;

// The number does not depend on the workspace, so each workspace holds the same task ids and only
// workspaceId tells them apart. The index has to stay below kWatchTasksPerList, or numbers of
// neighbouring lists would overlap.
domain::Task watchBenchmarkTask(const std::string& workspaceId, int list, int index) {
    auto input = domain::testing::fullTaskInput();
    // List 2, index 7 gives 100000 + 2 * 500 + 7 = 101007. The numbers run from 100000 to 104999,
    // all six digits, so the order keys sort as text in the same order as the numbers.
    const int number = 100000 + list * kWatchTasksPerList + index;
    input.id = domain::TaskId{"task-" + std::to_string(number)};
    input.workspaceId = domain::WorkspaceId{workspaceId};
    input.listId = domain::ListId{"l-" + std::to_string(list)};
    input.orderKey = domain::OrderKey{"a" + std::to_string(number)};
    input.status = domain::TaskStatus::open;
    input.completedAt = std::nullopt;
    // Pins indexes 0, 50, up to 450, ten per list, each at its own instant: index 50 is pinned 50
    // seconds before now.
    input.pinnedAt = index % 50 == 0 ? std::optional(domain::Instant{kWatchNowSeconds - index, 0})
                                     : std::nullopt;
    // Takes indexes 7, 32, 57 and so on, 20 per list. None of them is a multiple of 50, so a
    // pinned task always has a scheduled due.
    if (index % 25 == 7) {
        input.due = domain::NoDue{};
        input.recurrence = domain::testing::dailyRule();
        input.appearedAt = domain::Instant{kWatchNowSeconds - 3600, 0};
    } else {
        // The day offset runs from -7 to 7 and the index adds seconds, so no two dues in a list
        // are equal. Index 0 is due seven days before now, index 22 just 22 seconds after it.
        input.due = domain::ScheduledDue{{kWatchNowSeconds + (index % 15 - 7) * 86400 + index, 0},
                                         domain::IanaTimeZone{"Europe/Berlin"}};
    }
    input.title = "Task number " + std::to_string(number);
    return domain::TaskLogic::createTask(input).value();
}

local_db::WidgetDatabaseSnapshot watchBenchmarkDatabase() {
    local_db::WidgetDatabaseSnapshot database{.userID = domain::UserId{"u-1"},
                                              .personalWorkspaceID = domain::WorkspaceId{"w-0"},
                                              .workspaces = {}};
    for (int workspace = 0; workspace < kWatchWorkspaceCount; ++workspace) {
        const std::string id = "w-" + std::to_string(workspace);
        local_db::WidgetWorkspaceSnapshot snapshot;
        snapshot.workspace.id = domain::WorkspaceId{id};
        snapshot.workspace.name = "Workspace " + std::to_string(workspace);
        for (int list = 0; list < kWatchListsPerWorkspace; ++list) {
            // With one digit per list, the order keys sort as text in list order; an eleventh list
            // would put "O~10" before "O~2".
            snapshot.lists.push_back({.id = domain::ListId{"l-" + std::to_string(list)},
                                      .name = domain::ListName{"List " + std::to_string(list)},
                                      .orderKey = domain::OrderKey{"O~" + std::to_string(list)},
                                      .workspaceId = domain::WorkspaceId{id}});
            for (int index = 0; index < kWatchTasksPerList; ++index) {
                snapshot.tasks.push_back(watchBenchmarkTask(id, list, index));
            }
        }
        database.workspaces.push_back(std::move(snapshot));
    }
    return database;
}

void buildAndEncode3WorkspacesOf10ListsOf500Tasks(benchmark::State& state) {
    // Made before the loop so that creating the tasks does not count towards the measured time.
    const std::optional<local_db::WidgetDatabaseSnapshot> database = watchBenchmarkDatabase();
    const double now = kWatchNowSeconds * 1000.0;
    // The trial run and the timed loop share this one call, so the checks below apply to the same
    // work that is timed.
    const auto build = [&] {
        return app_logic::WatchTaskSnapshot::build(database, now, "Europe/Berlin", {}, {}, {},
                                                   true);
    };
    const auto first = build();
    const auto encoded = first.encodedForTransfer();
    // SkipWithError only marks the run as failed and does not leave the function, so the return
    // has to follow it.
    if (!encoded) {
        state.SkipWithError("the snapshot does not fit");
        return;
    }
    // Measures the encoding without cuts; a size equal to the limit still counts as fitting. If
    // the fixture shrinks this far, the run fails instead of reporting a time without the cuts.
    if (encodeWatchTaskSnapshot(first).size() <= app_logic::WatchTaskSnapshot::transferByteLimit) {
        state.SkipWithError("the snapshot fits without cutting rows");
        return;
    }
    for (auto _ : state) {
        // Builds afresh on each pass, and DoNotOptimize keeps the compiler from dropping the
        // unused result.
        benchmark::DoNotOptimize(build().encodedForTransfer());
    }
    // Decodes the transferred bytes because the cuts show only there; `first` still has its full
    // rows. The counter reads just the second source of the first workspace.
    const auto sent = app_logic::decodeWatchTaskSnapshot(*encoded);
    state.counters["rows_per_source"] =
        static_cast<double>(sent.workspaces.at(0).sources.at(1).tasks.size());
    state.counters["bytes"] = static_cast<double>(encoded->size());
}
BENCHMARK(buildAndEncode3WorkspacesOf10ListsOf500Tasks)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
