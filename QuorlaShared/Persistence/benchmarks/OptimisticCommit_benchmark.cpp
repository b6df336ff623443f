// Time of one optimistic task creation on a real database file: the task with its subtask,
// reminder and assignee rows and its queued outbox row in one write (bound 5 ms). Run a Release
// build:
//   OptimisticCommit_benchmark --benchmark_min_time=1
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <iostream>
#include <memory>
#include <string>

#include "Domain/testing/TaskFixtures.h"
#include "LocalDBModel/Migrations/LocalSchemaManifest.h"
#include "Persistence/Account/SqlAccountDriver.h"
#include "Persistence/Migrations/SqlMigrationExecutor.h"
#include "Persistence/testing/TemporaryDatabaseFolder.h"
#include "SyncContract/testing/TaskMutationSamples.h"

namespace {

using namespace quorla;

void BM_OptimisticTaskCreation(benchmark::State& state) {
    persistence::testing::TemporaryDatabaseFolder folder;
    auto pool = std::make_shared<persistence::SqlConnectionPool>(folder.file());
    persistence::SqlMigrationExecutor executor(*pool);
    if (!local_db::runLocalMigrations(executor, local_db::LocalSchemaManifest::load(),
                                      [] { return 1; })) {
        std::cerr << "migrations failed\n";
        std::exit(EXIT_FAILURE);
    }
    persistence::SqlAccountDriver driver(pool, [] {});
    const auto command = sync::testing::oneCommandOfEachKind().front();
    auto task = domain::testing::fullTask();
    int index = 0;
    for (auto _ : state) {
        const std::string id = "task-" + std::to_string(++index);
        task.id = domain::TaskId{id};
        driver.commitOptimisticTaskMutation(
            {.nextTask = task,
             .outboxEntry = {sync::testing::taskMutation("op-" + id, id, command, "w-1")}});
    }
}
BENCHMARK(BM_OptimisticTaskCreation)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
