// Time of the widget's snapshot read over three workspaces of 500 open tasks each (bound 100 ms),
// every task with its subtask, reminder and assignee rows, on a real database file; and of one
// completion under a lease in the same database. Run a Release build:
//   WidgetDatabase_benchmark --benchmark_min_time=1
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <iostream>
#include <memory>
#include <string>

#include "Domain/Task/TaskLogic.h"
#include "Domain/testing/TaskFixtures.h"
#include "Domain/testing/WorkspaceFixtures.h"
#include "LocalDBModel/Migrations/LocalSchemaManifest.h"
#include "LocalDBModel/Projection/TaskProjectionConverter.h"
#include "LocalDBModel/Projection/WorkspaceProjectionConverter.h"
#include "Persistence/Account/SqlAccountDriver.h"
#include "Persistence/Migrations/SqlMigrationExecutor.h"
#include "Persistence/testing/TemporaryDatabaseFolder.h"

namespace {

using namespace quorla;

constexpr int kWorkspaceCount = 3;
constexpr int kTasksPerWorkspace = 500;
const domain::UserId kUser{"u-1"};
const local_db::WidgetTaskMutationLease kLease{.ownerToken = "owner-1",
                                               .expiresAtMilliseconds = 1800000000000};

domain::Task openTaskOf(const domain::WorkspaceId& workspaceId, int index) {
    auto input = domain::testing::fullTaskInput();
    input.id = domain::TaskId{"task-" + std::to_string(10000 + index)};
    input.workspaceId = workspaceId;
    input.status = domain::TaskStatus::open;
    input.completedAt = std::nullopt;
    input.pinnedAt = std::nullopt;
    input.recurrenceEditedAt = std::nullopt;
    input.orderKey = domain::OrderKey{"a" + std::to_string(10000 + index)};
    input.title = "Task number " + std::to_string(index);
    return domain::TaskLogic::createTask(input).value();
}

// A migrated database: user "u-1", a member of workspaces w-0 ... w-2, each with list "l-1" and
// 500 open tasks.
struct WidgetAccount {
    WidgetAccount() {
        persistence::SqlMigrationExecutor executor(*pool);
        if (!local_db::runLocalMigrations(executor, local_db::LocalSchemaManifest::load(),
                                          [] { return 1; })) {
            std::cerr << "the schema does not apply\n";
            std::abort();
        }
        driver.transaction([](local_db::LocalInitialSyncTransaction& transaction) {
            namespace converter = local_db::ProjectionConverter;
            const local_db::ProjectionVersion version{1};
            transaction.upsertUser({.id = domain::CanonicalText{"u-1"},
                                    .personalWorkspaceId = domain::CanonicalText{"w-0"},
                                    .projectionVersion = 1});
            std::vector<local_db::UserWorkspaceAccessRecord> access;
            for (int workspaceIndex = 0; workspaceIndex < kWorkspaceCount; ++workspaceIndex) {
                const domain::WorkspaceId workspaceId{"w-" + std::to_string(workspaceIndex)};
                access.push_back({.projectionVersion = 1,
                                  .userId = {"u-1"},
                                  .workspaceId = {workspaceId.value}});
                const auto workspace = domain::makeWorkspace(
                    workspaceId, domain::WorkspaceKind::shared,
                    {domain::testing::membershipOf("u-1", domain::MembershipRole::owner,
                                                   workspaceId.value)},
                    "Team", true);
                const auto projection = converter::toWorkspaceProjection(workspace, version);
                transaction.upsertWorkspace(projection.workspace);
                transaction.replaceMemberships(workspaceId, projection.memberships);
                transaction.upsertList(
                    converter::toListProjection(domain::List{.id = domain::ListId{"l-1"},
                                                             .name = domain::ListName{"Inbox"},
                                                             .orderKey = domain::OrderKey{"O~a"},
                                                             .workspaceId = workspaceId},
                                                version));
                for (int index = 0; index < kTasksPerWorkspace; ++index) {
                    const auto task = openTaskOf(workspaceId, index);
                    transaction.upsertTask(converter::toTaskProjection(task, version));
                    transaction.replaceSubtasks(workspaceId, task.id.value,
                                                converter::toSubtaskProjections(task, version));
                    transaction.replaceTaskReminders(
                        workspaceId, task.id.value,
                        converter::toTaskReminderProjections(task, version));
                    transaction.replaceTaskAssignees(
                        workspaceId, task.id.value,
                        converter::toTaskAssigneeProjections(task, version));
                }
            }
            transaction.replaceUserWorkspaceAccess(kUser, access);
        });
    }

    persistence::testing::TemporaryDatabaseFolder folder;
    std::shared_ptr<persistence::SqlConnectionPool> pool =
        std::make_shared<persistence::SqlConnectionPool>(folder.file());
    persistence::SqlAccountDriver driver{pool, [] {}};
};

WidgetAccount& widgetAccount() {
    static WidgetAccount account;
    return account;
}

void readWidgetDatabaseOf3WorkspacesOf500Tasks(benchmark::State& state) {
    auto& driver = widgetAccount().driver;
    const auto snapshot = driver.readWidgetDatabase(kUser);
    if (!snapshot || snapshot->workspaces.size() != kWorkspaceCount ||
        snapshot->workspaces.back().tasks.size() != kTasksPerWorkspace) {
        state.SkipWithError("the snapshot misses workspaces or tasks");
        return;
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(driver.readWidgetDatabase(kUser));
    }
}
BENCHMARK(readWidgetDatabaseOf3WorkspacesOf500Tasks)->Unit(benchmark::kMillisecond);

void completeWidgetTaskUnderALease(benchmark::State& state) {
    auto& account = widgetAccount();
    const domain::WorkspaceId workspaceId{"w-1"};
    const domain::TaskId taskId{"task-10250"};
    for (auto _ : state) {
        benchmark::DoNotOptimize(account.driver.completeWidgetTask(
            kUser, workspaceId, taskId, sync::LocalOperationId{"op-1"}, kLease));
        state.PauseTiming();
        account.pool->write([](persistence::SqlConnection& writer) {
            writer.execute("DELETE FROM outbox");
            writer.execute("UPDATE tasks SET status = 'OPEN' WHERE id = 'task-10250'");
        });
        state.ResumeTiming();
    }
}
BENCHMARK(completeWidgetTaskUnderALease)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
