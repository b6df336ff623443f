// Time of the initial sync of 1,000, 10,000 and 100,000 task documents (the benchmark's argument)
// of the full fixture task (2.9 KB tagged payload each) into a fresh account database, in pages of
// 100 as the server delivers them: each page sorted, its cursor taken, every document mapped by
// AppLogic's document mapper and the page applied in one transaction. Beside it, bare SQLite
// inserts the same pages into a fresh file of the same folder: per document the stored document and
// one row of the size of its projection rows, a page per transaction (bound 2.5 times bare). Each
// iteration runs both, ours first, on fresh files; the figures are medians over five iterations, as
// one pair moves with the shared disk's load. Run a Release build on one core:
//   taskset -c 3 InitialSyncApply_benchmark --benchmark_repetitions=3
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "AppLogic/InitialSync/InitialSyncDocumentMapper.h"
#include "LocalDBModel/SyncStore/LocalInitialSyncRepository.h"
#include "Persistence/Account/SqlAccountDriver.h"
#include "Persistence/testing/BareSqlite.h"
#include "Persistence/testing/MigratedPool.h"
#include "Persistence/testing/OursAgainstBare.h"
#include "Persistence/testing/SampleTaskDocuments.h"
#include "Persistence/testing/StoredRowBytes.h"
#include "Persistence/testing/TemporaryDatabaseFolder.h"
#include "Runtime/testing/BenchmarkTaskCounts.h"

namespace {

using namespace quorla;
using app_logic::InitialSyncDocumentMapper::compareRemoteDocuments;
using app_logic::InitialSyncDocumentMapper::cursorFromLastDocument;
using app_logic::InitialSyncDocumentMapper::toCollectionInput;

constexpr std::int64_t kPageSize = 100;
constexpr std::int64_t kReceivedAt = 1700000999000;
const domain::WorkspaceId kWorkspace{"w-1"};

using Page = std::vector<app_logic::RemoteDocumentSnapshot>;

std::vector<Page> deliveredPages(std::int64_t count) {
    std::vector<Page> pages;
    for (std::int64_t index = 0; index < count; ++index) {
        if (index % kPageSize == 0) {
            pages.emplace_back();
        }
        auto document = persistence::testing::sampleTaskDocument(index);
        pages.back().push_back({.data = std::move(document.body),
                                .documentId = std::move(document.documentId),
                                .documentPath = std::move(document.documentPath),
                                .fromCache = false,
                                .taggedPayload = std::move(document.taggedPayload),
                                .updatedAt = {.seconds = 1700000000 + index, .nanoseconds = 0}});
    }
    return pages;
}

// Every page through the mapper into the store, as the initial sync applies them. The pages are
// the delivered ones, which the sync owns as this does.
void oursApplyPages(const local_db::LocalInitialSyncRepository& store, std::vector<Page> pages) {
    for (std::size_t index = 0; index < pages.size(); ++index) {
        Page& page = pages[index];
        std::ranges::stable_sort(page, compareRemoteDocuments);
        auto cursor = cursorFromLastDocument(kWorkspace, sync::SyncCollection::tasks, page);
        std::vector<local_db::LocalCollectionDocumentInput> documents;
        documents.reserve(page.size());
        for (const auto& document : page) {
            documents.push_back(
                toCollectionInput(kWorkspace, sync::SyncCollection::tasks, document, kReceivedAt));
        }
        const bool last = index + 1 == pages.size();
        const auto applied = store.applyCollectionPage({.collection = sync::SyncCollection::tasks,
                                                        .cursor = std::move(*cursor),
                                                        .documents = std::move(documents),
                                                        .initialSyncCompleted = last,
                                                        .workspaceId = kWorkspace,
                                                        .completesReread = false});
        if (!applied) {
            throw std::runtime_error("a page was refused");
        }
    }
}

// Bare SQLite's storing of the same pages: the stored document and one projection-sized row each.
void bareInsertPages(persistence::testing::BareSqliteConnection& bare,
                     const std::vector<Page>& pages, const std::string& projection) {
    auto insertDocument = bare.prepare("INSERT INTO documents (path, payload) VALUES (?, ?)");
    auto insertProjection = bare.prepare("INSERT INTO projections (id, body) VALUES (?, ?)");
    for (const Page& page : pages) {
        bare.execute("BEGIN IMMEDIATE");
        for (const auto& document : page) {
            insertDocument.bind(1, document.documentPath).bind(2, document.taggedPayload).run();
            insertProjection.bind(1, document.documentId).bind(2, projection).run();
        }
        bare.execute("COMMIT");
    }
}

// The bytes of the projection rows one of `count` stored task documents made.
std::size_t projectionBytes(persistence::SqlConnectionPool& pool, std::int64_t count) {
    std::size_t bytes = 0;
    for (const char* table : {"tasks", "subtasks", "task_reminders", "task_assignees"}) {
        bytes += persistence::testing::storedRowBytes(pool, std::string("SELECT * FROM ") + table);
    }
    return bytes / static_cast<std::size_t>(count);
}

void syncTaskDocumentsInPagesOf100(benchmark::State& state) {
    const std::int64_t count = state.range(0);
    const std::vector<Page> pages = deliveredPages(count);
    persistence::testing::OursAgainstBare timings;
    std::size_t projection = 0;
    for (auto _ : state) {
        persistence::testing::TemporaryDatabaseFolder folder;
        auto pool = persistence::testing::openMigratedPool(folder.file());
        const local_db::LocalInitialSyncRepository store{
            std::make_shared<persistence::SqlAccountDriver>(pool, [] {})};
        // Copied before the clock starts: the sync receives its pages, it does not copy them.
        std::vector<Page> delivered = pages;
        timings.timeOurs(state, [&] { oursApplyPages(store, std::move(delivered)); });
        projection = projectionBytes(*pool, count);
        persistence::testing::BareSqliteConnection bare(folder.file("bare.db"));
        bare.execute(
            "CREATE TABLE documents (path TEXT PRIMARY KEY NOT NULL, payload TEXT NOT NULL);"
            "CREATE TABLE projections (id TEXT PRIMARY KEY NOT NULL, body TEXT NOT NULL)");
        const std::string body(projection, 'x');
        timings.timeBare([&] { bareInsertPages(bare, pages, body); });
    }
    timings.report(state);
    state.counters["projection_bytes"] = static_cast<double>(projection);
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(syncTaskDocumentsInPagesOf100)
    ->Apply(quorla::runtime::testing::atEachTaskCount)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(5);

}  // namespace

BENCHMARK_MAIN();
