// Time of one read of the live task search (fold the query, run the statement, turn the rows and
// their child rows into tasks) on a real database file of one workspace of 20,000 tasks in 20
// lists, a third completed, each with a note of about 80 characters and two subtasks. A selective
// query matches 20 tasks (bound: median 30 ms), a broad one 2,000 (bound: median 150 ms). Run a
// Release build on one core:
//   taskset -c 3 TaskSearch_benchmark --benchmark_repetitions=9
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "Domain/Task/TaskLogic.h"
#include "Domain/testing/TaskFixtures.h"
#include "LocalDBModel/Projection/TaskProjectionConverter.h"
#include "LocalDBModel/SyncStore/LocalInitialSyncRepository.h"
#include "Persistence/Account/SqlAccountDriver.h"
#include "Persistence/testing/MigratedPool.h"
#include "Persistence/testing/TemporaryDatabaseFolder.h"

namespace {

using namespace quorla;

const domain::WorkspaceId kSearchWorkspace{"w-1"};
constexpr int kSearchTaskCount = 20000;
constexpr int kSearchListCount = 20;
// Every 1000th task carries the selective word, every 10th the broad one; a tenth of the
// selective matches and a tenth of the broad ones are found through a subtask only.
constexpr int kSelectiveEvery = 1000;
constexpr int kBroadEvery = 10;

domain::Subtask searchSubtask(int task, int step, bool completed, const std::string& extra) {
    return {.completed = completed,
            .id = domain::SubtaskId{"s-" + std::to_string(step)},
            .orderKey = domain::OrderKey{"O~" + std::to_string(step)},
            .text = domain::SubtaskText{"Step " + std::to_string(step) + " of task " +
                                        std::to_string(task) + extra},
            .textReadingJa = std::nullopt};
}

domain::Task searchTask(int index) {
    auto input = domain::testing::minimalTaskInput();
    input.id = domain::TaskId{"task-" + std::to_string(100000 + index)};
    input.workspaceId = kSearchWorkspace;
    input.listId = domain::ListId{"list-" + std::to_string(index % kSearchListCount)};
    input.orderKey = domain::OrderKey{"a" + std::to_string(100000 + index)};
    const bool selective = index % kSelectiveEvery == 7;
    const bool broad = index % kBroadEvery == 3;
    const bool inSubtaskOnly =
        index % (kBroadEvery * 10) == 13 || index % (kSelectiveEvery * 10) == 7;
    std::string word;
    if (selective) {
        word = "zebra ";
    } else if (broad) {
        word = "report ";
    }
    input.title = "Ｔａｓｋ " + (inSubtaskOnly ? std::string() : word) + std::to_string(index);
    input.note = "A note of about eighty characters that says what to bring and whom to call " +
                 std::to_string(index);
    input.subtasks = std::vector{searchSubtask(index, 1, true, ""),
                                 searchSubtask(index, 2, false, inSubtaskOnly ? " " + word : "")};
    if (index % 3 == 0) {
        input.status = domain::TaskStatus::completed;
        input.completedAt = domain::Instant{.seconds = 1700000000 + index, .nanoseconds = 0};
    }
    return domain::TaskLogic::createTask(input).value();
}

struct SearchAccount {
    SearchAccount() {
        driver->transaction([](local_db::LocalInitialSyncTransaction& transaction) {
            namespace converter = local_db::ProjectionConverter;
            const auto version = local_db::kCurrentProjectionVersion;
            for (int index = 0; index < kSearchTaskCount; ++index) {
                const auto task = searchTask(index);
                transaction.upsertTask(converter::toTaskProjection(task, version));
                transaction.replaceSubtasks(kSearchWorkspace, task.id.value,
                                            converter::toSubtaskProjections(task, version));
            }
        });
    }

    persistence::testing::TemporaryDatabaseFolder folder;
    std::shared_ptr<persistence::SqlConnectionPool> pool =
        persistence::testing::openMigratedPool(folder.file());
    std::shared_ptr<persistence::SqlAccountDriver> driver =
        std::make_shared<persistence::SqlAccountDriver>(pool, [] {});
    local_db::LocalInitialSyncRepository repository{driver};
};

SearchAccount& searchAccount() {
    static SearchAccount account;
    return account;
}

void searchOnce(benchmark::State& state, const std::string& query, std::size_t expected) {
    const auto search = searchAccount().repository.observeTaskSearch(kSearchWorkspace, query);
    const auto first = search.reader();
    if (!first || first->size() != expected) {
        state.SkipWithError("the search does not find the expected tasks");
        return;
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(search.reader());
    }
    state.counters["matches"] = static_cast<double>(first->size());
}

void searchSelectiveQueryOf20Matches(benchmark::State& state) {
    searchOnce(state, "ZEBRA", kSearchTaskCount / kSelectiveEvery);
}
BENCHMARK(searchSelectiveQueryOf20Matches)->Unit(benchmark::kMillisecond);

void searchBroadQueryOf2000Matches(benchmark::State& state) {
    searchOnce(state, "Report", kSearchTaskCount / kBroadEvery);
}
BENCHMARK(searchBroadQueryOf2000Matches)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
