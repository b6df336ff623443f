// Time of one read of the live task search (fold the query, run the statement, turn the rows and
// their child rows into tasks) on a real database file of one workspace of N tasks (the second
// argument: 1,000, 10,000 and 100,000) in 20 lists, a third completed, each with a note of about 80
// characters and two subtasks. The first argument picks the query: a selective one matching N /
// 1,000 tasks, a broad one matching N / 10 (both answered by the index), a first letter matching
// every task and two letters matching N / 10 (both answered by the scan), those two again read as
// the search screen first reads them, one page of 100, and a page of two letters matching none. Run
// a Release build on one core:
//   taskset -c 3 TaskSearch_benchmark --benchmark_repetitions=9
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Domain/Task/TaskLogic.h"
#include "Domain/testing/TaskFixtures.h"
#include "LocalDBModel/Projection/TaskProjectionConverter.h"
#include "LocalDBModel/Search/LocalTaskSearchText.h"
#include "LocalDBModel/SyncStore/LocalInitialSyncRepository.h"
#include "Persistence/Account/SqlAccountDriver.h"
#include "Persistence/testing/MigratedPool.h"
#include "Persistence/testing/TemporaryDatabaseFolder.h"

namespace {

using namespace quorla;

const domain::WorkspaceId kSearchWorkspace{"w-1"};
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
    explicit SearchAccount(int taskCount) : taskCount(taskCount) {
        driver->transaction([taskCount](local_db::LocalInitialSyncTransaction& transaction) {
            namespace converter = local_db::ProjectionConverter;
            const auto version = local_db::kCurrentProjectionVersion;
            for (int index = 0; index < taskCount; ++index) {
                const auto task = searchTask(index);
                transaction.upsertTask(converter::toTaskProjection(task, version));
                transaction.replaceSubtasks(kSearchWorkspace, task.id.value,
                                            converter::toSubtaskProjections(task, version));
            }
        });
    }

    int taskCount;
    persistence::testing::TemporaryDatabaseFolder folder;
    std::shared_ptr<persistence::SqlConnectionPool> pool =
        persistence::testing::openMigratedPool(folder.file());
    std::shared_ptr<persistence::SqlAccountDriver> driver =
        std::make_shared<persistence::SqlAccountDriver>(pool, [] {});
    local_db::LocalInitialSyncRepository repository{driver};
};

// One account at a time: the queries of one size run one after the other (the first argument
// varies fastest).
SearchAccount& searchAccount(int taskCount) {
    static std::unique_ptr<SearchAccount> account;
    if (!account || account->taskCount != taskCount) {
        account.reset();
        account = std::make_unique<SearchAccount>(taskCount);
    }
    return *account;
}

struct SearchQuery {
    const char* text;
    int matchesPerThousand;
    std::optional<std::int64_t> pages = std::nullopt;
};
// "R" is in every note ("characters", "bring"); "Re" only in the broad word; "Xq" in no task.
const std::array<SearchQuery, 7> kSearchQueries = {{{"ZEBRA", 1000 / kSelectiveEvery},
                                                    {"Report", 1000 / kBroadEvery},
                                                    {"R", 1000},
                                                    {"Re", 1000 / kBroadEvery},
                                                    {"R", 1000, 1},
                                                    {"Re", 1000 / kBroadEvery, 1},
                                                    {"Xq", 0, 1}}};

void searchOnce(benchmark::State& state) {
    const SearchQuery& query = kSearchQueries.at(static_cast<std::size_t>(state.range(0)));
    const int taskCount = static_cast<int>(state.range(1));
    const auto matches = static_cast<std::int64_t>(taskCount / 1000 * query.matchesPerThousand);
    const auto expected = static_cast<std::size_t>(
        query.pages ? std::min(matches, *query.pages * local_db::kLocalTaskSearchPageSize)
                    : matches);
    const auto search = searchAccount(taskCount).repository.observeTaskSearch(
        kSearchWorkspace, query.text, query.pages);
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
BENCHMARK(searchOnce)
    ->ArgNames({"query", "tasks"})
    ->ArgsProduct({{0, 1, 2, 3, 4, 5, 6}, {1000, 10000, 100000}})
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
