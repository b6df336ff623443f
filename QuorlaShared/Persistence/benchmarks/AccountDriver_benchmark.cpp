// Time of the account driver's list reads and of the search rebuild on a real database file of
// 1,000, 10,000 and 100,000 tasks (the benchmark's argument) of the full fixture (a subtask, a
// reminder, two assignees, an attachment and a rule each), 1,000 of them in one list, half of those
// completed: the visible tasks of that list
// as rows (bound 10 ms) and as tasks with their child rows through the live query (bound 2 times
// bare), one page of 100 previously completed tasks, and refolding every task and subtask. Each
// runs beside bare SQLite doing the same statements' work in the same file. Run a Release build on
// one core:
//   taskset -c 3 AccountDriver_benchmark --benchmark_min_time=2
#include <benchmark/benchmark.h>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Domain/Task/TaskLogic.h"
#include "Domain/testing/TaskFixtures.h"
#include "LocalDBModel/Projection/TaskProjectionConverter.h"
#include "LocalDBModel/SyncStore/LocalInitialSyncRepository.h"
#include "Persistence/Account/SqlAccountDriver.h"
#include "Persistence/testing/BareSqlite.h"
#include "Persistence/testing/MigratedPool.h"
#include "Persistence/testing/OursAgainstBare.h"
#include "Persistence/testing/TemporaryDatabaseFolder.h"
#include "Runtime/testing/BenchmarkTaskCounts.h"

namespace {

using namespace quorla;
using persistence::testing::BareSqliteConnection;
using persistence::testing::BareSqliteRow;
using persistence::testing::BareSqliteStatement;

// benchmarkTask keeps the fixture's workspace while the reads and child rows use this one, so the
// two must name the same workspace or the list reads find nothing.
const domain::WorkspaceId kWorkspace{"w-1"};
// The big list keeps this size whatever the benchmark's argument, so a larger account only adds
// rows outside it: of 10,000 tasks, 0 to 999 go to big and 9,000 to rest. A smaller account would
// fail the size checks below.
constexpr int kListTaskCount = 1000;
// Earlier than every completion time benchmarkTask gives out (1700000000 and later), so the cut
// hides none of the 500 completed tasks and all 1,000 of the list stay visible.
constexpr std::int64_t kCompletedAfterSeconds = 1600000000;

domain::Task benchmarkTask(int index) {
    auto input = domain::testing::fullTaskInput();
    // Adding 100000 keeps the numbers six digits wide, so ids and order keys sort as text the way
    // the indexes sort as numbers: 9 and 10 become 100009 and 100010. This holds up to index
    // 899999.
    input.id = domain::TaskId{"task-" + std::to_string(100000 + index)};
    input.listId = domain::ListId{index < kListTaskCount ? "big" : "rest"};
    input.orderKey = domain::OrderKey{"a" + std::to_string(100000 + index)};
    input.title = "Ｔａｓｋ タイトル " + std::to_string(index);
    input.note = "A note about the task number " + std::to_string(index);
    input.pinnedAt = std::nullopt;
    // Even indexes keep the fixture's status and take a completion time of their own, 998 getting
    // 1700000998, so ordering by time has no ties; odd ones are set open with no time.
    if (index % 2 == 0) {
        input.completedAt = domain::Instant{.seconds = 1700000000 + index, .nanoseconds = 0};
    } else {
        input.status = domain::TaskStatus::open;
        input.completedAt = std::nullopt;
    }
    return domain::TaskLogic::createTask(input).value();
}

// A migrated database of `count` tasks with their child rows.
struct FilledAccount {
    explicit FilledAccount(int count) {
        driver->transaction([count](local_db::LocalInitialSyncTransaction& transaction) {
            namespace converter = local_db::ProjectionConverter;
            const auto version = local_db::kCurrentProjectionVersion;
            for (int index = 0; index < count; ++index) {
                const auto task = benchmarkTask(index);
                transaction.upsertTask(converter::toTaskProjection(task, version));
                transaction.replaceSubtasks(kWorkspace, task.id.value,
                                            converter::toSubtaskProjections(task, version));
                transaction.replaceTaskReminders(
                    kWorkspace, task.id.value, converter::toTaskReminderProjections(task, version));
                transaction.replaceTaskAssignees(
                    kWorkspace, task.id.value, converter::toTaskAssigneeProjections(task, version));
            }
        });
    }

    // Members are built in this order and destroyed in reverse: the folder must exist before the
    // pool opens a file in it and must outlive every connection. The bare connection opens only
    // after the migration has made the tables.
    persistence::testing::TemporaryDatabaseFolder folder;
    std::shared_ptr<persistence::SqlConnectionPool> pool =
        persistence::testing::openMigratedPool(folder.file());
    std::shared_ptr<persistence::SqlAccountDriver> driver =
        std::make_shared<persistence::SqlAccountDriver>(pool, [] {});
    BareSqliteConnection bare{folder.file()};
};

// The account of `count` tasks, made once for the benchmarks of that size.
FilledAccount& filledAccount(std::int64_t count) {
    static std::map<std::int64_t, std::unique_ptr<FilledAccount>> accounts;
    // A new size starts as a null entry and is filled once, so the benchmarks of one size share a
    // database and whatever an earlier one wrote to it. If the filling throws, the entry stays
    // null and a later call tries again.
    auto& account = accounts[count];
    if (!account) {
        account = std::make_unique<FilledAccount>(static_cast<int>(count));
    }
    return *account;
}

void atEachSize(benchmark::internal::Benchmark* run) {
    quorla::runtime::testing::atEachTaskCount(run);
    // Manual time, because an iteration runs both sides and the library's own clock would add the
    // bare run to the reported figure.
    run->Unit(benchmark::kMillisecond)->UseManualTime();
}

// Bare SQLite's visible-list read: the open tasks, then those completed after the instant.
std::vector<BareSqliteRow> bareVisibleTaskRows(BareSqliteConnection& bare) {
    std::vector<BareSqliteRow> rows;
    bare.prepare(
            "SELECT * FROM tasks WHERE workspace_id = ? AND list_id = ? AND status = 'OPEN' ORDER "
            "BY pinned_at_seconds IS NULL ASC, pinned_at_seconds DESC, pinned_at_nanoseconds "
            "DESC, order_key ASC, id ASC")
        .bind(1, kWorkspace.value)
        .bind(2, "big")
        .readRows(rows);
    // A comparison with a NULL time is not true, so the IS NULL arm is what keeps completed tasks
    // without a time; they sort first, highest local sequence leading. The pair compares seconds,
    // then nanoseconds, strictly: a completion at exactly 1600000000 and 0 is left out.
    bare.prepare(
            "SELECT * FROM tasks WHERE workspace_id = ? AND list_id = ? AND status = 'COMPLETED' "
            "AND (completed_at_seconds IS NULL OR (completed_at_seconds, "
            "completed_at_nanoseconds) > (?, ?)) ORDER BY completed_at_seconds IS NULL DESC, CASE "
            "WHEN completed_at_seconds IS NULL THEN local_completion_sequence END DESC, "
            "completed_at_seconds DESC, completed_at_nanoseconds DESC, id ASC")
        .bind(1, kWorkspace.value)
        .bind(2, "big")
        .bind(3, kCompletedAfterSeconds)
        .bind(4, std::int64_t{0})
        .readRows(rows);
    return rows;
}

// Child rows take one statement per table, not per task: with one subtask, one reminder and two
// assignees each, the list of 1,000 yields 5,000 rows from five statements. The transaction lets
// all five see the same state of the file.
std::vector<BareSqliteRow> bareVisibleTasksWithChildRows(BareSqliteConnection& bare) {
    bare.execute("BEGIN");
    auto rows = bareVisibleTaskRows(bare);
    for (const char* table : {"subtasks", "task_reminders", "task_assignees"}) {
        bare.prepare(std::string("SELECT * FROM ") + table +
                     " WHERE workspace_id = ? AND task_id IN (SELECT id FROM tasks WHERE "
                     "workspace_id = ? AND list_id = ?)")
            .bind(1, kWorkspace.value)
            .bind(2, kWorkspace.value)
            .bind(3, "big")
            .readRows(rows);
    }
    bare.execute("COMMIT");
    return rows;
}

const domain::Instant kCompletedAfter{.seconds = kCompletedAfterSeconds, .nanoseconds = 0};

void readVisibleTasksOfAListOf1000(benchmark::State& state) {
    auto& account = filledAccount(state.range(0));
    // Checked before the clock starts, since a list that comes back short would make the timing
    // meaningless. The call also warms the caches for the first timed run.
    if (account.driver->readVisibleListTasks(kWorkspace, "big", kCompletedAfter, false).size() !=
        kListTaskCount) {
        state.SkipWithError("the list does not show every task");
        return;
    }
    persistence::testing::OursAgainstBare timings;
    for (auto _ : state) {
        timings.timeOurs(state, [&] {
            benchmark::DoNotOptimize(
                account.driver->readVisibleListTasks(kWorkspace, "big", kCompletedAfter, false));
        });
        timings.timeBare([&] {
            account.bare.execute("BEGIN");
            benchmark::DoNotOptimize(bareVisibleTaskRows(account.bare));
            account.bare.execute("COMMIT");
        });
    }
    timings.report(state);
}
BENCHMARK(readVisibleTasksOfAListOf1000)->Apply(atEachSize);

void observeVisibleTasksOfAListOf1000(benchmark::State& state) {
    auto& account = filledAccount(state.range(0));
    const local_db::LocalInitialSyncRepository repository{account.driver};
    const auto query = repository.observeVisibleListTasks(kWorkspace, domain::ListId{"big"},
                                                          kCompletedAfter, false);
    // The reader is called directly, so one full read is timed without any subscription. The size
    // test comes before front(), which needs a non-empty result.
    const auto probe = query.reader();
    if (!probe || probe->size() != kListTaskCount || probe->front().reminders.empty()) {
        state.SkipWithError("the live query does not read every task with its child rows");
        return;
    }
    persistence::testing::OursAgainstBare timings;
    for (auto _ : state) {
        timings.timeOurs(state, [&] { benchmark::DoNotOptimize(query.reader()); });
        timings.timeBare(
            [&] { benchmark::DoNotOptimize(bareVisibleTasksWithChildRows(account.bare)); });
    }
    timings.report(state);
}
BENCHMARK(observeVisibleTasksOfAListOf1000)->Apply(atEachSize);

void readPreviousCompletedPageOf100(benchmark::State& state) {
    auto& account = filledAccount(state.range(0));
    // Later than every completion time of the fill, so the page holds the newest 100 of the list's
    // 500 completed tasks: the even indexes from 998 down to 800.
    const domain::Instant through{.seconds = 1800000000, .nanoseconds = 0};
    persistence::testing::OursAgainstBare timings;
    for (auto _ : state) {
        timings.timeOurs(state, [&] {
            benchmark::DoNotOptimize(account.driver->readPreviousCompletedTasks(
                kWorkspace, "big", through, false, std::nullopt, 100));
        });
        timings.timeBare([&] {
            std::vector<BareSqliteRow> rows;
            account.bare.execute("BEGIN");
            account.bare
                .prepare(
                    "SELECT * FROM tasks WHERE workspace_id = ? AND list_id = ? AND status = "
                    "'COMPLETED' AND (completed_at_seconds, completed_at_nanoseconds) <= (?, ?) "
                    "ORDER BY completed_at_seconds IS NULL DESC, completed_at_seconds DESC, "
                    "completed_at_nanoseconds DESC, id ASC LIMIT ?")
                .bind(1, kWorkspace.value)
                .bind(2, "big")
                .bind(3, through.seconds)
                .bind(4, through.nanoseconds)
                .bind(5, std::int64_t{100})
                .readRows(rows);
            account.bare.execute("COMMIT");
            benchmark::DoNotOptimize(rows);
        });
    }
    timings.report(state);
}
BENCHMARK(readPreviousCompletedPageOf100)->Apply(atEachSize);

// Bare SQLite's refolding without the folding: every task's and subtask's texts read and written
// back unchanged in one write.
void bareRewriteSearchTexts(BareSqliteConnection& bare) {
    // IMMEDIATE takes the write lock before the first read, so no other writer can change a text
    // between reading it and writing it back.
    bare.execute("BEGIN IMMEDIATE");
    std::vector<BareSqliteRow> tasks;
    bare.prepare("SELECT id, workspace_id, title, title_reading_ja, note FROM tasks")
        .readRows(tasks);
    auto updateTask = bare.prepare(
        "UPDATE tasks SET title_normalized = ?, title_reading_ja_normalized = ?, note_normalized = "
        "? WHERE workspace_id = ? AND id = ?");
    // The texts follow the SELECT's columns: 0 id, 1 workspace_id, 2 title, 3 title_reading_ja, 4
    // note. The new values fill parameters 1 to 3, and the key fills 4 and 5, workspace first.
    for (const auto& row : tasks) {
        updateTask.bind(1, row.texts[2]).bind(2, row.texts[3]).bind(3, row.texts[4]);
        updateTask.bind(4, row.texts[1]).bind(5, row.texts[0]).run();
    }
    std::vector<BareSqliteRow> subtasks;
    bare.prepare("SELECT id, workspace_id, task_id, text FROM subtasks").readRows(subtasks);
    // A subtask is addressed by workspace, task and id together, because tasks made from one
    // fixture can repeat subtask ids.
    auto updateSubtask = bare.prepare(
        "UPDATE subtasks SET text_normalized = ? WHERE workspace_id = ? AND task_id = ? AND id = "
        "?");
    for (const auto& row : subtasks) {
        updateSubtask.bind(1, row.texts[3]).bind(2, row.texts[1]).bind(3, row.texts[2]);
        updateSubtask.bind(4, row.texts[0]).run();
    }
    bare.execute("COMMIT");
}

// Unlike the list reads, this work grows with the whole account. The bare side overwrites the
// normalized columns with plain texts, so each later pass of ours starts from unfolded ones, and
// the shared account is left that way.
void reindexEveryTaskAndSubtask(benchmark::State& state) {
    auto& account = filledAccount(state.range(0));
    persistence::testing::OursAgainstBare timings;
    for (auto _ : state) {
        timings.timeOurs(state, [&] { account.driver->reindexTaskSearchProjections(); });
        timings.timeBare([&] { bareRewriteSearchTexts(account.bare); });
    }
    timings.report(state);
}
// Registered last, and the library runs benchmarks in registration order by default, so the reads
// above meet the account before its search columns are rewritten.
BENCHMARK(reindexEveryTaskAndSubtask)->Apply(atEachSize);

}  // namespace

BENCHMARK_MAIN();
