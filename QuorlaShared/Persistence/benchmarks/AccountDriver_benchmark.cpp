// Time of the account driver's heaviest reads and of the search rebuild on a real database file:
// one page of 100 previously completed tasks (bound 50 ms), the visible tasks of a list of 1,000
// (bound 10 ms), refolding 10,000 tasks with 20,000 subtasks (bound 2 s). Run a Release build:
//   AccountDriver_benchmark --benchmark_min_time=1
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <string>

#include "LocalDBModel/Migrations/LocalSchemaManifest.h"
#include "Persistence/Account/SqlAccountDriver.h"
#include "Persistence/Migrations/SqlMigrationExecutor.h"
#include "Persistence/testing/TemporaryDatabaseFolder.h"

namespace {

using namespace quorla;

const domain::WorkspaceId kWorkspace{"w-1"};

local_db::TaskProjectionRecord benchmarkTask(const std::string& listId, std::int64_t index,
                                             bool completed) {
    const std::string id = "task-" + std::to_string(100000 + index);
    return {.appearedAtNanoseconds = std::nullopt,
            .appearedAtSeconds = std::nullopt,
            .attachmentsJson = "[]",
            .completedAtNanoseconds = completed ? std::optional<std::int64_t>(0) : std::nullopt,
            .completedAtSeconds =
                completed ? std::optional<std::int64_t>(1700000000 + index) : std::nullopt,
            .pinnedAtNanoseconds = std::nullopt,
            .pinnedAtSeconds = std::nullopt,
            .createdByUserId = "u-1",
            .dueAtNanoseconds = std::nullopt,
            .dueAtSeconds = std::nullopt,
            .dueTimeZone = std::nullopt,
            .id = id,
            .listId = listId,
            .note = "A note about the task number " + std::to_string(index),
            .noteNormalized = "",
            .onboardingGuideKey = std::nullopt,
            .onboardingGuideVersion = std::nullopt,
            .orderKey = "a" + std::to_string(100000 + index),
            .projectionVersion = 1,
            .recurrenceDueJson = std::nullopt,
            .recurrenceJson = std::nullopt,
            .recurrenceEditedAtNanoseconds = std::nullopt,
            .recurrenceEditedAtSeconds = std::nullopt,
            .scheduleGeneration = 0,
            .status = completed ? "COMPLETED" : "OPEN",
            .title = "Ｔａｓｋ タイトル " + std::to_string(index),
            .titleNormalized = "",
            .titleReadingJa = "たいとる",
            .titleReadingJaNormalized = std::nullopt,
            .workspaceId = kWorkspace.value};
}

local_db::SubtaskProjectionRecord benchmarkSubtask(const std::string& taskId, int index) {
    return {.completed = false,
            .id = "s-" + std::to_string(index),
            .orderKey = "a" + std::to_string(index),
            .projectionVersion = 1,
            .taskId = taskId,
            .text = "Ｓｔｅｐ " + std::to_string(index),
            .textNormalized = "",
            .textReadingJa = std::nullopt,
            .textReadingJaNormalized = std::nullopt,
            .workspaceId = kWorkspace.value};
}

// A migrated database: list "big" with 1,000 tasks (half completed), list "rest" with 9,000 more,
// every task with two subtasks.
struct FilledAccount {
    FilledAccount() {
        persistence::SqlMigrationExecutor executor(*pool);
        if (!local_db::runLocalMigrations(executor, local_db::LocalSchemaManifest::load(),
                                          [] { return 1; })) {
            std::cerr << "the schema does not apply\n";
            std::abort();
        }
        driver.transaction([](local_db::LocalInitialSyncTransaction& transaction) {
            for (std::int64_t index = 0; index < 10000; ++index) {
                const auto task =
                    benchmarkTask(index < 1000 ? "big" : "rest", index, index % 2 == 0);
                transaction.upsertTask(task);
                transaction.replaceSubtasks(
                    kWorkspace, task.id.value,
                    {benchmarkSubtask(task.id.value, 1), benchmarkSubtask(task.id.value, 2)});
            }
        });
    }

    persistence::testing::TemporaryDatabaseFolder folder;
    std::shared_ptr<persistence::SqlConnectionPool> pool =
        std::make_shared<persistence::SqlConnectionPool>(folder.file());
    persistence::SqlAccountDriver driver{pool, [] {}};
};

FilledAccount& filledAccount() {
    static FilledAccount account;
    return account;
}

void readPreviousCompletedPageOf100(benchmark::State& state) {
    auto& driver = filledAccount().driver;
    const domain::Instant through{.seconds = 1800000000, .nanoseconds = 0};
    for (auto _ : state) {
        benchmark::DoNotOptimize(driver.readPreviousCompletedTasks(kWorkspace, "big", through,
                                                                   false, std::nullopt, 100));
    }
}
BENCHMARK(readPreviousCompletedPageOf100)->Unit(benchmark::kMillisecond);

void readVisibleTasksOfAListOf1000(benchmark::State& state) {
    auto& driver = filledAccount().driver;
    const domain::Instant after{.seconds = 1700000000, .nanoseconds = 0};
    for (auto _ : state) {
        benchmark::DoNotOptimize(driver.readVisibleListTasks(kWorkspace, "big", after, false));
    }
}
BENCHMARK(readVisibleTasksOfAListOf1000)->Unit(benchmark::kMillisecond);

void reindex10000TasksWith20000Subtasks(benchmark::State& state) {
    auto& driver = filledAccount().driver;
    for (auto _ : state) {
        driver.reindexTaskSearchProjections();
    }
}
BENCHMARK(reindex10000TasksWith20000Subtasks)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
