// Time of ordering one listener batch of 100 task documents, taking its cursor and mapping every
// document into the sync store's input (expected under 5 ms). Run a Release build:
//   InitialSyncDocumentMapper_benchmark --benchmark_min_time=1
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

#include "AppLogic/InitialSync/InitialSyncDocumentMapper.h"
#include "Domain/testing/TaskFixtures.h"
#include "FirestoreContract/Documents/TaskDocument.h"
#include "FirestoreContract/FirestoreRawDocument.h"
#include "FirestoreContract/testing/TaskDocumentSamples.h"

namespace {

using namespace quorla;
using namespace quorla::app_logic;

constexpr int kDocumentCount = 100;
constexpr std::int64_t kReceivedAt = 1700000999000;

// Full tasks whose update times run against their order in the batch, so sorting has work to do.
std::vector<RemoteDocumentSnapshot> unsortedBatch() {
    std::vector<RemoteDocumentSnapshot> batch;
    for (int i = 0; i < kDocumentCount; ++i) {
        // Every document starts from the same full task and changes only its id, so all keep the
        // fixture's workspace id.
        domain::Task task = domain::testing::fullTask();
        task.id = domain::TaskId{"task-" + std::to_string(i)};
        auto body = firestore::serializeTaskDocument(task, firestore::testing::documentTime(1),
                                                     firestore::testing::documentTime(2), 3)
                        .value();
        // Must come before the snapshot is built, since the body is moved into `data` there. The
        // integer division in `updatedAt` makes neighbours share a second: documents 1 and 2 both
        // get 1700000049, so the comparison also has ties to settle. Document 0 gets the latest
        // time, 1700000050, and document 99 the earliest, 1700000000.
        std::string tagged = firestore::encodeFirestoreRawDocument(body).value();
        batch.push_back(
            {.data = std::move(body),
             .documentId = task.id.value,
             .documentPath = "workspaces/w-1/tasks/" + task.id.value,
             .fromCache = false,
             .taggedPayload = std::move(tagged),
             .updatedAt = {.seconds = 1700000000 + (kDocumentCount - i) / 2, .nanoseconds = 0}});
    }
    return batch;
}

void sortAndMapTaskDocuments(benchmark::State& state) {
    // Taken from the same fixture as the documents, so the workspace asked for matches the one in
    // their bodies.
    const domain::WorkspaceId workspace = domain::testing::fullTask().workspaceId;
    const std::vector<RemoteDocumentSnapshot> unsorted = unsortedBatch();
    // Maps one document before timing starts. Without an active workspace id the document did not
    // parse, and the loop would time the failure path instead, so the program stops.
    const auto probe = InitialSyncDocumentMapper::toCollectionInput(
        workspace, sync::SyncCollection::tasks, unsorted.front(), kReceivedAt);
    if (!probe.activeWorkspaceId()) {
        std::cerr << "the sample task documents do not parse\n";
        std::abort();
    }
    for (auto _ : state) {
        // Sorting works in place, so each iteration needs a fresh unsorted copy; otherwise only
        // the first would have real sorting to do. The copy is part of the measured time.
        std::vector<RemoteDocumentSnapshot> batch = unsorted;
        std::sort(batch.begin(), batch.end(), InitialSyncDocumentMapper::compareRemoteDocuments);
        // Has to follow the sort, because the cursor is read from the last document of the batch.
        auto cursor = InitialSyncDocumentMapper::cursorFromLastDocument(
            workspace, sync::SyncCollection::tasks, batch);
        std::vector<local_db::LocalCollectionDocumentInput> inputs;
        inputs.reserve(batch.size());
        for (const auto& document : batch) {
            inputs.push_back(InitialSyncDocumentMapper::toCollectionInput(
                workspace, sync::SyncCollection::tasks, document, kReceivedAt));
        }
        // Both results are otherwise unread, so this keeps the compiler from removing the work
        // behind them.
        benchmark::DoNotOptimize(cursor);
        benchmark::DoNotOptimize(inputs);
    }
}
BENCHMARK(sortAndMapTaskDocuments)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
