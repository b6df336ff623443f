// Time of the projection rebuild over stored task documents of the full fixture task
// (2.9 KB tagged payload each) in real database files: its reading side alone (paging them in
// pages of 100, decoding every row and converting every document; bound 10,000 documents per
// second), and the whole opening of an account that holds them with their projections (the
// account database opened, both outboxes repaired, what of the projection is stale rebuilt),
// unchanged (it rebuilds nothing) and with a stale projection (it rebuilds all). Each runs at
// 1,000, 10,000 and 100,000 documents (the benchmark's argument), beside bare SQLite reading every
// stored document of the same file. Run a Release build on one core:
//   taskset -c 3 RawDocumentRebuild_benchmark --benchmark_min_time=2
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <variant>

#include "AppLogic/InitialSync/InitialSyncDocumentMapper.h"
#include "Persistence/Access/SqlConnectionPool.h"
#include "Persistence/AccountDatabase/AccountDatabaseSession.h"
#include "Persistence/Rows/RawDocumentPageRead.h"
#include "Persistence/testing/AccountDatabaseTestEnvironment.h"
#include "Persistence/testing/BareSqlite.h"
#include "Persistence/testing/FakeBackupExclusionMarker.h"
#include "Persistence/testing/OursAgainstBare.h"
#include "Persistence/testing/RawDocumentRows.h"
#include "Persistence/testing/SampleTaskDocuments.h"
#include "Persistence/testing/TemporaryDatabaseFolder.h"
#include "Runtime/testing/BenchmarkTaskCounts.h"
#include "Runtime/testing/EventLoopDriving.h"
#include "Runtime/testing/FakeClock.h"

namespace {

using namespace quorla;
using persistence::testing::BareSqliteConnection;
using persistence::testing::BareSqliteRow;

constexpr std::int64_t kPageSize = 100;

[[noreturn]] void fail(const char* what) {
    std::cerr << what << "\n";
    std::abort();
}

// Pages through every stored document as the rebuild does, converting each when asked; the number
// of documents read, or of active tasks converted.
std::int64_t rebuildAll(persistence::SqlConnectionPool& pool, bool convert) {
    std::int64_t counted = 0;
    std::optional<std::string> after;
    persistence::SqlUnreadableRows unreadable;
    for (;;) {
        const auto page = pool.read([&after, &unreadable](persistence::SqlConnection& reader) {
            return persistence::readRawDocumentsAfter(reader, after, kPageSize, unreadable);
        });
        for (const auto& result : page) {
            const auto* record = std::get_if<local_db::LocalRawDocumentRecord>(&result.value);
            if (record == nullptr) {
                continue;
            }
            if (!convert) {
                ++counted;
                continue;
            }
            const auto conversion =
                app_logic::InitialSyncDocumentMapper::rebuildProjectionFromRawDocument(*record);
            const auto* task =
                std::get_if<local_db::LocalDeletableSnapshot<domain::Task>>(&conversion.value);
            if (task != nullptr &&
                std::holds_alternative<local_db::LocalSnapshotActive<domain::Task>>(task->value)) {
                ++counted;
            }
        }
        if (static_cast<std::int64_t>(page.size()) < kPageSize) {
            return counted;
        }
        after = page.back().documentPath().value;
    }
}

// Bare SQLite's reading of every stored document of the file, one row at a time, in one read.
std::size_t bareScanOfStoredDocuments(BareSqliteConnection& bare) {
    std::size_t rows = 0;
    bare.execute("BEGIN");
    auto scan = bare.prepare("SELECT * FROM firestore_raw_documents");
    for (BareSqliteRow row; scan.nextRow(row);) {
        ++rows;
    }
    bare.execute("COMMIT");
    return rows;
}

// One database file of `count` stored task documents, shared by the reading benchmarks.
struct StoredTasks {
    explicit StoredTasks(std::int64_t count) {
        pool.write([count](persistence::SqlConnection& writer) {
            persistence::testing::createRawDocumentTable(writer);
            for (std::int64_t index = 0; index < count; ++index) {
                persistence::testing::insertRawDocumentRow(
                    writer, persistence::testing::storedSampleTaskDocument(index));
            }
        });
        if (rebuildAll(pool, true) != count) {
            fail("not every stored task converts to an active task");
        }
    }

    persistence::testing::TemporaryDatabaseFolder folder;
    persistence::SqlConnectionPool pool{folder.file()};
    BareSqliteConnection bare{folder.file()};
};

StoredTasks& storedTasks(std::int64_t count) {
    static std::map<std::int64_t, std::unique_ptr<StoredTasks>> files;
    auto& tasks = files[count];
    if (!tasks) {
        tasks = std::make_unique<StoredTasks>(count);
    }
    return *tasks;
}

void atEachSize(benchmark::internal::Benchmark* run) {
    quorla::runtime::testing::atEachTaskCount(run);
    run->Unit(benchmark::kMillisecond)->UseManualTime();
}

void pageDecodeAndConvertTaskDocuments(benchmark::State& state) {
    auto& tasks = storedTasks(state.range(0));
    persistence::testing::OursAgainstBare timings;
    for (auto _ : state) {
        timings.timeOurs(state, [&] { benchmark::DoNotOptimize(rebuildAll(tasks.pool, true)); });
        timings.timeBare([&] { benchmark::DoNotOptimize(bareScanOfStoredDocuments(tasks.bare)); });
    }
    timings.report(state);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(pageDecodeAndConvertTaskDocuments)->Apply(atEachSize);

// The database side alone: paging and decoding the rows, without the conversion.
void pageAndDecodeTaskDocuments(benchmark::State& state) {
    auto& tasks = storedTasks(state.range(0));
    persistence::testing::OursAgainstBare timings;
    for (auto _ : state) {
        timings.timeOurs(state, [&] { benchmark::DoNotOptimize(rebuildAll(tasks.pool, false)); });
        timings.timeBare([&] { benchmark::DoNotOptimize(bareScanOfStoredDocuments(tasks.bare)); });
    }
    timings.report(state);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(pageAndDecodeTaskDocuments)->Apply(atEachSize);

// An account of `count` stored task documents whose projections one opening has built.
struct OpenedAccount {
    explicit OpenedAccount(std::int64_t count) {
        auto database = persistence::AccountDatabase::open(kUser, std::nullopt, environment);
        persistence::SqlAccountDriver driver(database.pool(), [] {});
        driver.transaction([count](local_db::LocalInitialSyncTransaction& transaction) {
            for (std::int64_t index = 0; index < count; ++index) {
                transaction.upsertRawDocument(
                    persistence::testing::storedSampleTaskDocument(index));
            }
        });
        database.close();
        auto session = open();
        const auto tasks = session.driver->readWorkspaceTaskCount(domain::WorkspaceId{"w-1"});
        session.close();
        if (tasks != count) {
            fail("the opening does not project every stored task");
        }
    }

    persistence::AccountDatabaseSession open() {
        return runtime::runToCompletion(
            persistence::AccountDatabaseSession::open(
                kUser, std::nullopt, environment,
                &app_logic::InitialSyncDocumentMapper::rebuildProjectionFromRawDocument),
            std::chrono::minutes(5));
    }

    static constexpr const char* kUser = "u-1";
    persistence::testing::TemporaryDatabaseFolder folder;
    persistence::AccountDatabaseEnvironment environment =
        persistence::testing::accountDatabaseTestEnvironment(
            folder.file("containers"), std::make_shared<runtime::FakeClock>(1700000000000.0),
            std::make_shared<persistence::testing::FakeBackupExclusionMarker>());
};

// Each opening of an unchanged account, or (`stale`) of one whose projection is recorded as made
// by another build, which refolds and rebuilds everything as every opening once did.
void openAnAccount(benchmark::State& state, bool stale) {
    OpenedAccount account(state.range(0));
    persistence::testing::OursAgainstBare timings;
    for (auto _ : state) {
        if (stale) {
            auto session = account.open();
            session.database.pool()->write([](persistence::SqlConnection& writer) {
                writer.execute("DELETE FROM projection_freshness");
            });
            session.close();
        }
        std::optional<persistence::AccountDatabaseSession> session;
        timings.timeOurs(state, [&] { session.emplace(account.open()); });
        const auto file = session->database.pool()->file();
        session->close();
        BareSqliteConnection bare(file);
        timings.timeBare([&] { benchmark::DoNotOptimize(bareScanOfStoredDocuments(bare)); });
    }
    timings.report(state);
}

BENCHMARK_CAPTURE(openAnAccount, unchanged, false)->Apply(atEachSize);
BENCHMARK_CAPTURE(openAnAccount, staleProjection, true)->Apply(atEachSize);

}  // namespace
