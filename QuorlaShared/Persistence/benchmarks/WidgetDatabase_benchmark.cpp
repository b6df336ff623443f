// Time of the widget's snapshot read over three workspaces of 500 open tasks each (bound 100 ms),
// every task with its subtask, reminder and assignee rows, on a real database file; and of one
// completion under a lease in the same database. Beside them, bare SQLite reads the same rows in
// one read, and commits one row of the size of the completion's rows. Run a Release build on one
// core:
//   taskset -c 3 WidgetDatabase_benchmark --benchmark_min_time=1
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
#include "Persistence/testing/BareSqlite.h"
#include "Persistence/testing/OursAgainstBare.h"
#include "Persistence/testing/StoredRowBytes.h"
#include "Persistence/testing/TemporaryDatabaseFolder.h"

namespace {

using namespace quorla;
using persistence::testing::BareSqliteConnection;
using persistence::testing::BareSqliteRow;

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
    BareSqliteConnection bare{folder.file()};
    BareSqliteConnection bareCommits{folder.file("bare.db")};
};

WidgetAccount& widgetAccount() {
    static WidgetAccount account;
    return account;
}

// Bare SQLite's reading of what the widget shows: the user, the workspaces the user reaches with
// their members, lists and open tasks, and the child rows of those tasks, in one read.
std::size_t bareWidgetRows(BareSqliteConnection& bare) {
    std::vector<BareSqliteRow> rows;
    bare.execute("BEGIN");
    bare.prepare("SELECT * FROM users WHERE id = ?").bind(1, kUser.value).readRows(rows);
    std::vector<BareSqliteRow> workspaces;
    bare.prepare(
            "SELECT workspaces.* FROM workspaces INNER JOIN user_workspace_access ON "
            "user_workspace_access.workspace_id = workspaces.id WHERE "
            "user_workspace_access.user_id "
            "= ? ORDER BY workspaces.id ASC")
        .bind(1, kUser.value)
        .readRows(workspaces);
    for (const auto& workspace : workspaces) {
        const std::string& id = workspace.texts.front();
        for (const char* sql : {"SELECT * FROM memberships WHERE workspace_id = ? ORDER BY user_id",
                                "SELECT * FROM lists WHERE workspace_id = ? ORDER BY order_key, id",
                                "SELECT * FROM tasks WHERE workspace_id = ? AND status = 'OPEN' "
                                "ORDER BY due_at_seconds, due_at_nanoseconds, order_key, id"}) {
            bare.prepare(sql).bind(1, id).readRows(rows);
        }
        for (const char* table : {"subtasks", "task_reminders", "task_assignees"}) {
            bare.prepare(std::string("SELECT * FROM ") + table +
                         " WHERE workspace_id = ? AND task_id IN (SELECT id FROM tasks WHERE "
                         "workspace_id = ? AND status = 'OPEN')")
                .bind(1, id)
                .bind(2, id)
                .readRows(rows);
        }
    }
    bare.execute("COMMIT");
    return rows.size() + workspaces.size();
}

void readWidgetDatabaseOf3WorkspacesOf500Tasks(benchmark::State& state) {
    auto& account = widgetAccount();
    const auto snapshot = account.driver.readWidgetDatabase(kUser);
    if (!snapshot || snapshot->workspaces.size() != kWorkspaceCount ||
        snapshot->workspaces.back().tasks.size() != kTasksPerWorkspace) {
        state.SkipWithError("the snapshot misses workspaces or tasks");
        return;
    }
    persistence::testing::OursAgainstBare timings;
    for (auto _ : state) {
        timings.timeOurs(
            state, [&] { benchmark::DoNotOptimize(account.driver.readWidgetDatabase(kUser)); });
        timings.timeBare([&] { benchmark::DoNotOptimize(bareWidgetRows(account.bare)); });
    }
    timings.report(state);
}
BENCHMARK(readWidgetDatabaseOf3WorkspacesOf500Tasks)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime();

void completeWidgetTaskUnderALease(benchmark::State& state) {
    auto& account = widgetAccount();
    const domain::WorkspaceId workspaceId{"w-1"};
    const domain::TaskId taskId{"task-10250"};
    account.bareCommits.execute(
        "CREATE TABLE IF NOT EXISTS rows (id INTEGER PRIMARY KEY, body TEXT NOT NULL)");
    auto insert = account.bareCommits.prepare("INSERT INTO rows (body) VALUES (?)");
    persistence::testing::OursAgainstBare timings;
    std::string body;
    for (auto _ : state) {
        timings.timeOurs(state, [&] {
            benchmark::DoNotOptimize(account.driver.completeWidgetTask(
                kUser, workspaceId, taskId, sync::LocalOperationId{"op-1"}, kLease));
        });
        // The task row and the outbox row the completion wrote, as one row of their size.
        if (body.empty()) {
            body.assign(
                persistence::testing::storedRowBytes(
                    *account.pool, "SELECT * FROM tasks WHERE id = 'task-10250'") +
                    persistence::testing::storedRowBytes(*account.pool, "SELECT * FROM outbox"),
                'x');
        }
        timings.timeBare([&] {
            account.bareCommits.execute("BEGIN IMMEDIATE");
            insert.bind(1, body).run();
            account.bareCommits.execute("COMMIT");
        });
        account.pool->write([](persistence::SqlConnection& writer) {
            writer.execute("DELETE FROM outbox");
            writer.execute("UPDATE tasks SET status = 'OPEN' WHERE id = 'task-10250'");
        });
    }
    timings.report(state);
}
BENCHMARK(completeWidgetTaskUnderALease)->Unit(benchmark::kMicrosecond)->UseManualTime();

}  // namespace

BENCHMARK_MAIN();
