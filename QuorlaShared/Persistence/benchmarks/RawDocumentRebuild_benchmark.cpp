// Time of the projection rebuild's reading side over 10,000 stored task documents: paging them in
// pages of 100 from a real database file, decoding every row and converting every document (the
// bound is 10,000 documents per second). Run a Release build:
//   RawDocumentRebuild_benchmark --benchmark_min_time=2
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <optional>
#include <string>
#include <variant>

#include "AppLogic/InitialSync/InitialSyncDocumentMapper.h"
#include "Domain/testing/TaskFixtures.h"
#include "FirestoreContract/Documents/TaskDocument.h"
#include "FirestoreContract/FirestoreRawDocument.h"
#include "FirestoreContract/testing/TaskDocumentSamples.h"
#include "Persistence/Access/SqlConnectionPool.h"
#include "Persistence/Rows/RawDocumentPageRead.h"
#include "Persistence/testing/RawDocumentRows.h"
#include "Persistence/testing/TemporaryDatabaseFolder.h"

namespace {

using namespace quorla;

constexpr std::int64_t kDocumentCount = 10000;
constexpr std::int64_t kPageSize = 100;

[[noreturn]] void fail(const char* what) {
    std::cerr << what << "\n";
    std::abort();
}

local_db::LocalRawDocumentRecord storedTaskDocument(std::int64_t index) {
    domain::Task task = domain::testing::fullTask();
    task.id = domain::TaskId{"task-" + std::to_string(100000 + index)};
    const auto body = firestore::serializeTaskDocument(task, firestore::testing::documentTime(1),
                                                       firestore::testing::documentTime(2), 3);
    if (!body) {
        fail("the sample task does not serialise");
    }
    const auto payload = firestore::encodeFirestoreRawDocument(*body);
    if (!payload) {
        fail("the sample task has no tagged form");
    }
    return {.documentId = task.id.value,
            .documentPath = "workspaces/" + task.workspaceId.value + "/tasks/" + task.id.value,
            .entityKind = local_db::LocalSyncEntityKind::task,
            .receivedAtMilliseconds = 1700000000000,
            .recordState = local_db::LocalSyncRecordState::active,
            .taggedPayload = *payload,
            .updatedAtNanoseconds = 0,
            .updatedAtSeconds = 2,
            .workspaceId = task.workspaceId.value};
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

// One database file of kDocumentCount stored task documents, shared by the benchmarks.
struct StoredTasks {
    StoredTasks() {
        pool.write([](persistence::SqlConnection& writer) {
            persistence::testing::createRawDocumentTable(writer);
            for (std::int64_t index = 0; index < kDocumentCount; ++index) {
                persistence::testing::insertRawDocumentRow(writer, storedTaskDocument(index));
            }
        });
        if (rebuildAll(pool, true) != kDocumentCount) {
            fail("not every stored task converts to an active task");
        }
    }

    persistence::testing::TemporaryDatabaseFolder folder;
    persistence::SqlConnectionPool pool{folder.file()};
};

StoredTasks& storedTasks() {
    static StoredTasks tasks;
    return tasks;
}

void pageDecodeAndConvertTaskDocuments(benchmark::State& state) {
    auto& pool = storedTasks().pool;
    for (auto _ : state) {
        benchmark::DoNotOptimize(rebuildAll(pool, true));
    }
    state.SetItemsProcessed(state.iterations() * kDocumentCount);
}
BENCHMARK(pageDecodeAndConvertTaskDocuments)->Unit(benchmark::kMillisecond);

// The database side alone: paging and decoding the rows, without the conversion.
void pageAndDecodeTaskDocuments(benchmark::State& state) {
    auto& pool = storedTasks().pool;
    for (auto _ : state) {
        benchmark::DoNotOptimize(rebuildAll(pool, false));
    }
    state.SetItemsProcessed(state.iterations() * kDocumentCount);
}
BENCHMARK(pageAndDecodeTaskDocuments)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
