// Time of one optimistic task creation on a real database file: the task with its subtask,
// reminder and assignee rows and its queued outbox row in one write, in an empty account and in
// one of 10,000 tasks. Beside it, bare SQLite commits one row of the same size in a file of the
// same folder (bound: p50 at most 1.3 times bare). Both logs are first brought to the state of a
// database in use, checkpointed once and started over, so that neither side's commits measure a
// log file that grows. Beside the times it counts the log frames (pages) each side's commit
// writes. Run a Release build on one core:
//   taskset -c 3 OptimisticCommit_benchmark --benchmark_min_time=2
#include <benchmark/benchmark.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>

#include "Domain/testing/TaskFixtures.h"
#include "LocalDBModel/Projection/TaskProjectionConverter.h"
#include "Persistence/Access/SqlArguments.h"
#include "Persistence/Account/SqlAccountDriver.h"
#include "Persistence/testing/BareSqlite.h"
#include "Persistence/testing/MigratedPool.h"
#include "Persistence/testing/OursAgainstBare.h"
#include "Persistence/testing/StoredRowBytes.h"
#include "Persistence/testing/TemporaryDatabaseFolder.h"
#include "Persistence/testing/WriteAheadLogFrames.h"
#include "SyncContract/testing/TaskMutationSamples.h"

namespace {

using namespace quorla;
using persistence::testing::BareSqliteConnection;

// Enough commits for a log of single-page commits to reach its checkpoint.
constexpr int kMaximumWarmUpCommits = 5000;

// The tables a creation writes, in the order it writes them, each with its column of the task id.
constexpr std::pair<const char*, const char*> kRowsOfTheTask[] = {{"tasks", "id"},
                                                                  {"subtasks", "task_id"},
                                                                  {"task_reminders", "task_id"},
                                                                  {"task_assignees", "task_id"},
                                                                  {"outbox", "task_id"}};

// What a creation of `taskId` stored: its task, child and outbox rows.
std::size_t createdBytes(persistence::SqlConnectionPool& pool, const std::string& taskId) {
    std::size_t bytes = 0;
    for (const auto& [table, column] : kRowsOfTheTask) {
        bytes += persistence::testing::storedRowBytes(
            pool, std::string("SELECT * FROM ") + table + " WHERE " + column + " = ?",
            {persistence::boundText(taskId)});
    }
    return bytes;
}

// An account database, and beside it a bare one with a table of single rows.
struct CommitFiles {
    explicit CommitFiles(int storedTasks) {
        if (storedTasks > 0) {
            driver.transaction([storedTasks](local_db::LocalInitialSyncTransaction& transaction) {
                auto task = domain::testing::fullTask();
                for (int index = 0; index < storedTasks; ++index) {
                    task.id = domain::TaskId{"stored-" + std::to_string(index)};
                    transaction.upsertTask(local_db::ProjectionConverter::toTaskProjection(
                        task, local_db::kCurrentProjectionVersion));
                }
            });
        }
        bare.execute("CREATE TABLE rows (id INTEGER PRIMARY KEY, body TEXT NOT NULL)");
    }

    persistence::testing::TemporaryDatabaseFolder folder;
    std::shared_ptr<persistence::SqlConnectionPool> pool =
        persistence::testing::openMigratedPool(folder.file());
    persistence::SqlAccountDriver driver{pool, [] {}};
    BareSqliteConnection bare{folder.file("bare.db")};
};

// Bare SQLite storing, in a copy of the account file, the rows a creation stored there, one
// prepared INSERT per row in the creation's order under another task id: the same tables and
// indexes, so the same pages, with nothing of ours in between. What the schema alone costs.
class BareCreationOfTheSameRows {
public:
    BareCreationOfTheSameRows(persistence::SqlConnectionPool& pool,
                              const std::filesystem::path& accountFile, const std::string& taskId,
                              const std::filesystem::path& copy)
        : bare_(copyOf(accountFile, copy)) {
        for (const auto& [table, column] : kRowsOfTheTask) {
            const auto rows = pool.read([&](persistence::SqlConnection& reader) {
                return reader.fetchAll(
                    std::string("SELECT * FROM ") + table + " WHERE " + column + " = ?",
                    {persistence::boundText(taskId)});
            });
            for (const auto& row : rows) {
                std::string names;
                std::string placeholders;
                for (const auto& name : row.columnNames()) {
                    names += (names.empty() ? "" : ", ") + name;
                    placeholders += placeholders.empty() ? "?" : ", ?";
                }
                inserts_.push_back({bare_.prepare(std::string("INSERT INTO ") + table + " (" +
                                                  names + ") VALUES (" + placeholders + ")"),
                                    row.columnNames(), row.values()});
            }
        }
    }

    // Stores the rows under `taskId`, with an operation id of its own and the next sequence that
    // AUTOINCREMENT hands out.
    void commit(const std::string& taskId) {
        const auto id = local_db::SQLiteValue::text(taskId);
        const auto operation = local_db::SQLiteValue::text("op-" + taskId);
        bare_.execute("BEGIN IMMEDIATE");
        for (auto& insert : inserts_) {
            for (std::size_t column = 0; column < insert.names.size(); ++column) {
                const auto& name = insert.names[column];
                const int index = static_cast<int>(column) + 1;
                if (name == "task_id" || (name == "id" && &insert == &inserts_.front())) {
                    insert.statement.bind(index, id);
                } else if (name == "local_operation_id") {
                    insert.statement.bind(index, operation);
                } else if (name == "sequence") {
                    insert.statement.bind(index, local_db::SQLiteValue::null());
                } else {
                    insert.statement.bind(index, insert.values[column]);
                }
            }
            insert.statement.run();
        }
        bare_.execute("COMMIT");
    }

private:
    struct Insert {
        persistence::testing::BareSqliteStatement statement;
        std::vector<std::string> names;
        std::vector<local_db::SQLiteValue> values;
    };

    static const std::filesystem::path& copyOf(const std::filesystem::path& accountFile,
                                               const std::filesystem::path& copy) {
        BareSqliteConnection account(accountFile);
        account.prepare("VACUUM INTO ?").bind(1, copy.string()).run();
        return copy;
    }

    BareSqliteConnection bare_;
    std::vector<Insert> inserts_;
};

// The log frames one side's commits wrote, over the commits that did not start the log over.
class LogFramesPerCommit {
public:
    explicit LogFramesPerCommit(std::filesystem::path file) : file_(std::move(file)) {}

    template <class Commit>
    void count(Commit&& commit) {
        const std::uint32_t before = persistence::testing::writeAheadLogFrames(file_);
        commit();
        const std::uint32_t after = persistence::testing::writeAheadLogFrames(file_);
        if (after >= before) {
            frames_ += after - before;
            ++commits_;
        }
    }

    [[nodiscard]] double perCommit() const {
        return commits_ == 0 ? 0 : static_cast<double>(frames_) / static_cast<double>(commits_);
    }

private:
    std::filesystem::path file_;
    std::uint64_t frames_ = 0;
    std::uint64_t commits_ = 0;
};

void oursCreate(persistence::SqlAccountDriver& driver, const domain::Task& task,
                const sync::TaskMutationCommand& command) {
    driver.commitOptimisticTaskMutation(
        {.nextTask = task,
         .outboxEntry = {sync::testing::taskMutation("op-" + task.id.value, task.id.value, command,
                                                     task.workspaceId.value)}});
}

void bareCommitOneRow(BareSqliteConnection& bare, persistence::testing::BareSqliteStatement& insert,
                      const std::string& body) {
    bare.execute("BEGIN IMMEDIATE");
    insert.bind(1, body).run();
    bare.execute("COMMIT");
}

void createTaskBesideBare(benchmark::State& state, int storedTasks) {
    CommitFiles files(storedTasks);
    const auto command = sync::testing::oneCommandOfEachKind().front();
    auto task = domain::testing::fullTask();
    task.id = domain::TaskId{"probe"};
    oursCreate(files.driver, task, command);
    const std::string body(createdBytes(*files.pool, "probe"), 'x');
    auto insert = files.bare.prepare("INSERT INTO rows (body) VALUES (?)");
    int index = 0;
    const auto createNext = [&] {
        task.id = domain::TaskId{"task-" + std::to_string(++index)};
        oursCreate(files.driver, task, command);
    };
    const auto commitBare = [&] { bareCommitOneRow(files.bare, insert, body); };
    persistence::testing::commitUntilTheLogStartsOver(files.folder.file(), createNext,
                                                      kMaximumWarmUpCommits);
    persistence::testing::commitUntilTheLogStartsOver(files.folder.file("bare.db"), commitBare,
                                                      kMaximumWarmUpCommits);
    const auto schemaFile = files.folder.file("bare-schema.db");
    BareCreationOfTheSameRows sameRows(*files.pool, files.folder.file(), "probe", schemaFile);
    int sameRowsIndex = 0;
    const auto commitSameRows = [&] {
        sameRows.commit("same-rows-" + std::to_string(++sameRowsIndex));
    };
    persistence::testing::commitUntilTheLogStartsOver(schemaFile, commitSameRows,
                                                      kMaximumWarmUpCommits);
    persistence::testing::OursAgainstBare timings;
    persistence::testing::OursAgainstBare sameSchema;
    LogFramesPerCommit oursFrames(files.folder.file());
    LogFramesPerCommit bareFrames(files.folder.file("bare.db"));
    LogFramesPerCommit sameSchemaFrames(schemaFile);
    for (auto _ : state) {
        oursFrames.count([&] { timings.timeOurs(state, createNext); });
        bareFrames.count([&] { timings.timeBare(commitBare); });
        sameSchemaFrames.count([&] { sameSchema.timeBare(commitSameRows); });
    }
    timings.report(state);
    state.counters["row_bytes"] = static_cast<double>(body.size());
    state.counters["ours_log_frames"] = oursFrames.perCommit();
    state.counters["bare_log_frames"] = bareFrames.perCommit();
    if (const double schema = sameSchema.bareMilliseconds(); schema > 0) {
        state.counters["schema_ms"] = schema;
        state.counters["ratio_to_schema"] = state.counters["ours_ms"] / schema;
    }
    state.counters["schema_log_frames"] = sameSchemaFrames.perCommit();
}

void createTaskInAnEmptyAccount(benchmark::State& state) {
    createTaskBesideBare(state, 0);
}
BENCHMARK(createTaskInAnEmptyAccount)->Unit(benchmark::kMicrosecond)->UseManualTime();

void createTaskInAnAccountOf10000(benchmark::State& state) {
    createTaskBesideBare(state, 10000);
}
BENCHMARK(createTaskInAnAccountOf10000)->Unit(benchmark::kMicrosecond)->UseManualTime();

}  // namespace

BENCHMARK_MAIN();
