// Time of the widget's snapshot read over three workspaces of 500 open tasks each (bound 100 ms),
// every task with its subtask, reminder and assignee rows, on a real database file; and of one
// completion under a lease in the same database. Beside them, bare SQLite reads the same rows in
// one read, and commits one row of the size of the completion's rows; and, for the completion,
// runs the completion's own statements on another task in a copy of the account ("schema_ms"). Run
// a Release build on one core:
//   taskset -c 3 WidgetDatabase_benchmark --benchmark_min_time=1
#include <benchmark/benchmark.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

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
using persistence::testing::BareSqliteStatement;

// The checks in the read benchmark compare against this count and the next one; together they make
// 3 x 500 = 1500 open tasks. The benchmark's name spells out both numbers, so change them
// together.
constexpr int kWorkspaceCount = 3;
constexpr int kTasksPerWorkspace = 500;
const domain::UserId kUser{"u-1"};
const local_db::WidgetTaskMutationLease kLease{.ownerToken = "owner-1",
                                               .expiresAtMilliseconds = 1800000000000};

// Adding 10000 gives every index the same number of digits, so ids and order keys sort as text in
// the order of their numbers: 9 and 10 become "task-10009" and "task-10010", whereas "task-10"
// would sort before "task-9". The ids restart in each workspace, so a task is identified only by
// workspace and id together.
domain::Task openTaskOf(const domain::WorkspaceId& workspaceId, int index) {
    auto input = domain::testing::fullTaskInput();
    input.id = domain::TaskId{"task-" + std::to_string(10000 + index)};
    input.workspaceId = workspaceId;
    // The fixture's values for a finished, pinned or edited task are cleared along with the
    // status, so that every task is plainly open and is picked up by the reads that filter on it.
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
        // Without the tables nothing below can run, so a failed migration ends the process instead
        // of leaving benchmarks that time errors.
        if (!local_db::runLocalMigrations(executor, local_db::LocalSchemaManifest::load(),
                                          [] { return 1; })) {
            std::cerr << "the schema does not apply\n";
            std::abort();
        }
        // Everything is written in one transaction, so filling the database costs one commit and
        // not one for each of the 1500 tasks.
        driver.transaction([](local_db::LocalInitialSyncTransaction& transaction) {
            namespace converter = local_db::ProjectionConverter;
            const local_db::ProjectionVersion version{1};
            transaction.upsertUser({.id = domain::CanonicalText{"u-1"},
                                    .personalWorkspaceId = domain::CanonicalText{"w-0"},
                                    .projectionVersion = 1});
            // Collected over the loop and written in one replacing call at the end, when the user
            // and all the workspaces it refers to have been written.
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
                // Every workspace gets a list with the same id, so lists too are told apart only
                // by workspace and id together.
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

    // Members are built in this order and destroyed in reverse: the folder comes first because the
    // pool and both bare connections take their paths from it, and it goes last, after they have
    // closed.
    persistence::testing::TemporaryDatabaseFolder folder;
    std::shared_ptr<persistence::SqlConnectionPool> pool =
        std::make_shared<persistence::SqlConnectionPool>(folder.file());
    persistence::SqlAccountDriver driver{pool, [] {}};
    // Opened on the same file as the pool, before the constructor's body has created the tables;
    // its statements are prepared later, when the schema is there.
    BareSqliteConnection bare{folder.file()};
    // A database file of its own, so the baseline's commits neither touch the account's tables nor
    // add to its write-ahead log.
    BareSqliteConnection bareCommits{folder.file("bare.db")};
};

WidgetAccount& widgetAccount() {
    // Built on the first call, outside the timed sections, and then shared by both benchmarks
    // until the process ends. What one benchmark leaves in the database is what the next one
    // reads.
    static WidgetAccount account;
    return account;
}

// Bare SQLite's reading of what the widget shows: the user, the workspaces the user reaches with
// their members, lists and open tasks, and the child rows of those tasks, in one read.
std::size_t bareWidgetRows(BareSqliteConnection& bare) {
    std::vector<BareSqliteRow> rows;
    // The transaction makes all the statements read the same snapshot and spares SQLite from
    // starting and ending a read for each of them.
    bare.execute("BEGIN");
    bare.prepare("SELECT * FROM users WHERE id = ?").bind(1, kUser.value).readRows(rows);
    // Kept apart from the other rows because the loop walks this vector while it adds to `rows`.
    std::vector<BareSqliteRow> workspaces;
    bare.prepare(
            "SELECT workspaces.* FROM workspaces INNER JOIN user_workspace_access ON "
            "user_workspace_access.workspace_id = workspaces.id WHERE "
            "user_workspace_access.user_id "
            "= ? ORDER BY workspaces.id ASC")
        .bind(1, kUser.value)
        .readRows(workspaces);
    for (const auto& workspace : workspaces) {
        // Integers and texts are stored separately, so this is the first text column of
        // `workspaces`, which has to be the id.
        const std::string& id = workspace.texts.front();
        for (const char* sql : {"SELECT * FROM memberships WHERE workspace_id = ? ORDER BY user_id",
                                "SELECT * FROM lists WHERE workspace_id = ? ORDER BY order_key, id",
                                "SELECT * FROM tasks WHERE workspace_id = ? AND status = 'OPEN' "
                                "ORDER BY due_at_seconds, due_at_nanoseconds, order_key, id"}) {
            // The SQL is prepared again for each workspace, so the baseline's time includes that
            // preparation.
            bare.prepare(sql).bind(1, id).readRows(rows);
        }
        // Task ids repeat between workspaces, so both the child row and the subquery are limited
        // to the workspace, and the same id is bound twice.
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
    // The count gives the caller a result to keep alive, so the reading can't be dropped as
    // unused.
    return rows.size() + workspaces.size();
}

void readWidgetDatabaseOf3WorkspacesOf500Tasks(benchmark::State& state) {
    auto& account = widgetAccount();
    // One untimed read checks the data first, so a snapshot that came back short is reported as an
    // error and not as a fast result.
    const auto snapshot = account.driver.readWidgetDatabase(kUser);
    if (!snapshot || snapshot->workspaces.size() != kWorkspaceCount ||
        snapshot->workspaces.back().tasks.size() != kTasksPerWorkspace) {
        state.SkipWithError("the snapshot misses workspaces or tasks");
        return;
    }
    persistence::testing::OursAgainstBare timings;
    // Ours and the baseline take turns within each pass, so a slow spell of the machine falls on
    // both and not on one side of the comparison.
    for (auto _ : state) {
        timings.timeOurs(
            state, [&] { benchmark::DoNotOptimize(account.driver.readWidgetDatabase(kUser)); });
        timings.timeBare([&] { benchmark::DoNotOptimize(bareWidgetRows(account.bare)); });
    }
    timings.report(state);
}
// With manual time the library uses the times reported to it for each pass and not the length of
// the whole loop body, which also holds the bare read.
BENCHMARK(readWidgetDatabaseOf3WorkspacesOf500Tasks)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime();

// A copy of the account file for bare SQLite's completions, made once: a write of another
// connection to the account file itself would empty our writer's page cache.
const std::filesystem::path& bareCompletionFile() {
    // The library may call a benchmark function several times with different iteration counts, and
    // `VACUUM INTO` refuses a target that already has content; the static makes the copy happen
    // once.
    static const std::filesystem::path copy = [] {
        auto& account = widgetAccount();
        auto file = account.folder.file("bare-completion.db");
        // The text is bound by address, so the temporary string must live until the statement has
        // run; it does because binding and running are one expression.
        account.bare.prepare("VACUUM INTO ?").bind(1, file.string()).run();
        return file;
    }();
    return copy;
}

// Bare SQLite running on a copy of the account the statements of a completion, each prepared once:
// the reads of the checks, of the task row with its child rows and of the workspace's lists, the
// next outbox sequence, the outbox row (a payload of the length ours writes) and the task row's
// status columns with that sequence, in one write. What the schema and these statements alone cost.
class BareCompletionOfTheSameRows {
public:
    // Only the length of the payload matters for the cost, so it is filled with one repeated
    // letter. The connection is not owned and must outlive this object.
    BareCompletionOfTheSameRows(BareSqliteConnection& bare, std::size_t payloadBytes)
        : bare_(bare), payload_(payloadBytes, 'x') {}

    // The statements keep the addresses of the texts bound here even after the call returns. That
    // holds up only because each run binds its arguments again before it steps, here and in
    // `reopen`.
    void complete(const std::string& workspaceId, const std::string& taskId) {
        // Clearing keeps the vector's capacity, so later runs don't pay for growing it again.
        rows_.clear();
        // Takes the write lock before the first read, so the transaction doesn't have to turn from
        // a reader into a writer halfway, which can fail as busy.
        bare_.execute("BEGIN IMMEDIATE");
        // The four positions are the user twice and then the workspace twice. The query yields one
        // row of two 0 or 1 values, which is read for its cost and not examined.
        access_.bind(1, kUser.value)
            .bind(2, kUser.value)
            .bind(3, workspaceId)
            .bind(4, workspaceId)
            .readRows(rows_);
        for (auto* read : {&memberships_, &lists_}) {
            read->bind(1, workspaceId).readRows(rows_);
        }
        for (auto* read : {&task_, &subtasks_, &reminders_, &assignees_}) {
            read->bind(1, workspaceId).bind(2, taskId).readRows(rows_);
        }
        BareSqliteRow largest;
        sequence_.nextRow(largest);
        // The query yields a row even when neither table has a sequence yet, so `front()` has a
        // value: sequences 4 and 7 give 8, and none at all gives 1.
        const std::int64_t next = largest.integers.front() + 1;
        // Steps past the only row to the end, where `nextRow` resets the statement. Left on its
        // row, it would still be running and would hold its read open beyond the commit.
        while (sequence_.nextRow(largest)) {
        }
        insertOutbox_.bind(1, next)
            .bind(2, "op-bare")
            .bind(3, workspaceId)
            .bind(4, taskId)
            .bind(5, "IN_FLIGHT")
            .bind(6, "SET_TASK_STATUS")
            .bind(7, payload_)
            .run();
        // The task row gets the same number as the outbox row, which links the completion to its
        // queued command.
        updateTask_.bind(1, next).bind(2, workspaceId).bind(3, taskId).run();
        bare_.execute("COMMIT");
    }

    // Untimed: the task open again, its outbox row gone.
    void reopen(const std::string& workspaceId, const std::string& taskId) {
        deleteOutbox_.run();
        reopenTask_.bind(1, workspaceId).bind(2, taskId).run();
    }

private:
    // Declared before the statements because their initialisers prepare through it, and members
    // are initialised in declaration order.
    BareSqliteConnection& bare_;
    std::string payload_;
    std::vector<BareSqliteRow> rows_;
    // The first column tells whether the user exists, the second whether the user has access to
    // the workspace and the workspace exists too.
    BareSqliteStatement access_ = bare_.prepare(
        "SELECT EXISTS (SELECT 1 FROM users WHERE id = ?), EXISTS (SELECT 1 FROM "
        "user_workspace_access WHERE user_id = ? AND workspace_id = ?) AND EXISTS (SELECT 1 FROM "
        "workspaces WHERE id = ?)");
    BareSqliteStatement memberships_ =
        bare_.prepare("SELECT * FROM memberships WHERE workspace_id = ? ORDER BY user_id ASC");
    BareSqliteStatement lists_ =
        bare_.prepare("SELECT * FROM lists WHERE workspace_id = ? ORDER BY order_key ASC, id ASC");
    BareSqliteStatement task_ =
        bare_.prepare("SELECT * FROM tasks WHERE workspace_id = ? AND id = ?");
    BareSqliteStatement subtasks_ = bare_.prepare(
        "SELECT * FROM subtasks WHERE workspace_id = ? AND task_id = ? ORDER BY order_key ASC, id "
        "ASC");
    BareSqliteStatement reminders_ = bare_.prepare(
        "SELECT * FROM task_reminders WHERE workspace_id = ? AND task_id = ? ORDER BY id ASC");
    BareSqliteStatement assignees_ = bare_.prepare(
        "SELECT * FROM task_assignees WHERE workspace_id = ? AND task_id = ? ORDER BY user_id ASC");
    // One number series serves both outbox tables, so the maximum is taken over the two. COALESCE
    // turns the null of an empty result into 0.
    BareSqliteStatement sequence_ = bare_.prepare(
        "SELECT COALESCE(MAX(seq), 0) FROM sqlite_sequence WHERE name IN ('outbox', "
        "'list_outbox')");
    BareSqliteStatement insertOutbox_ = bare_.prepare(
        "INSERT INTO outbox (sequence, local_operation_id, workspace_id, task_id, state, "
        "command_kind, tagged_payload) VALUES (?, ?, ?, ?, ?, ?, ?)");
    BareSqliteStatement updateTask_ = bare_.prepare(
        "UPDATE tasks SET status = 'COMPLETED', completed_at_seconds = NULL, "
        "completed_at_nanoseconds = NULL, recurrence_edited_at_seconds = NULL, "
        "recurrence_edited_at_nanoseconds = NULL, local_completion_sequence = ? WHERE "
        "workspace_id = ? AND id = ?");
    // Matches the fixed operation id that `complete` inserts.
    BareSqliteStatement deleteOutbox_ =
        bare_.prepare("DELETE FROM outbox WHERE local_operation_id = 'op-bare'");
    // Clears the completion sequence too, so the next `complete` starts from an open task without
    // a link to the deleted outbox row.
    BareSqliteStatement reopenTask_ = bare_.prepare(
        "UPDATE tasks SET status = 'OPEN', local_completion_sequence = NULL WHERE workspace_id = ? "
        "AND id = ?");
};

// Each pass times our completion, then one bare commit, then the same statements on the copy, and
// finally puts both databases back for the next pass.
void completeWidgetTaskUnderALease(benchmark::State& state) {
    auto& account = widgetAccount();
    const domain::WorkspaceId workspaceId{"w-1"};
    // Index 250, from the middle of the workspace's 500 tasks; the copy completes its neighbour,
    // index 251.
    const domain::TaskId taskId{"task-10250"};
    // The account outlives a single call of this function, so on a later call the table is already
    // there.
    account.bareCommits.execute(
        "CREATE TABLE IF NOT EXISTS rows (id INTEGER PRIMARY KEY, body TEXT NOT NULL)");
    auto insert = account.bareCommits.prepare("INSERT INTO rows (body) VALUES (?)");
    persistence::testing::OursAgainstBare timings;
    // Only its bare side is used, to hold the times of the statements run on the copy.
    persistence::testing::OursAgainstBare sameStatements;
    std::string body;
    BareSqliteConnection bareCopy{bareCompletionFile()};
    // Empty until the first completion has been written, because the payload's length is read from
    // that row. Declared after `bareCopy`, so its statements are finalised before the connection
    // closes.
    std::optional<BareCompletionOfTheSameRows> bareCompletion;
    for (auto _ : state) {
        // The same task and operation id serve every pass, since the end of each pass empties the
        // outbox and opens the task again.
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
            std::vector<BareSqliteRow> payload;
            account.bare.prepare("SELECT length(tagged_payload) FROM outbox").readRows(payload);
            bareCompletion.emplace(bareCopy,
                                   static_cast<std::size_t>(payload.front().integers.front()));
        }
        // The least a durable write of this many bytes costs: one insert in its own transaction,
        // without indexes, checks or reads.
        timings.timeBare([&] {
            account.bareCommits.execute("BEGIN IMMEDIATE");
            insert.bind(1, body).run();
            account.bareCommits.execute("COMMIT");
        });
        sameStatements.timeBare([&] { bareCompletion->complete("w-1", "task-10251"); });
        // Goes through the pool's own writer, since a write from another connection would empty
        // that writer's page cache and slow the next timed completion.
        account.pool->write([](persistence::SqlConnection& writer) {
            writer.execute("DELETE FROM outbox");
            writer.execute("UPDATE tasks SET status = 'OPEN' WHERE id = 'task-10250'");
        });
        bareCompletion->reopen("w-1", "task-10251");
    }
    timings.report(state);
    // Must follow `report`, which supplies "ours_ms". The check avoids dividing by zero when
    // nothing was timed. With ours at 0.9 ms and the statements at 0.6 ms the ratio is 1.5.
    if (const double statements = sameStatements.bareMilliseconds(); statements > 0) {
        state.counters["schema_ms"] = statements;
        state.counters["ratio_to_schema"] = state.counters["ours_ms"] / statements;
    }
}
// The library shows its time in microseconds here, while the added counters are in milliseconds.
BENCHMARK(completeWidgetTaskUnderALease)->Unit(benchmark::kMicrosecond)->UseManualTime();

}  // namespace

BENCHMARK_MAIN();
