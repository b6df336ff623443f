// Time of converting one task document of 40 fields (expected under 50 us), of raising the first
// snapshot of a 1000-document query from its Listen responses (expected under 10 ms) and of turning
// a page of 100 task documents as received into the sync's page, tagged texts included (expected
// under 10 ms). Run a Release build:
//   CloudDocuments_benchmark --benchmark_min_time=1
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "FirebaseAdapters/DocumentClient/CloudWatchView.h"
#include "FirebaseAdapters/DocumentClient/FirestoreSyncSnapshots.h"
#include "FirebaseAdapters/Readers/FirestoreSyncConversions.h"
#include "FirebaseAdapters/testing/ListenResponses.h"
#include "google/firestore/v1/document.pb.h"
#include "google/firestore/v1/firestore.pb.h"

namespace {

using quorla::firebase_adapters::CloudWatchView;
using quorla::firebase_adapters::FirestoreCollectionPage;
using quorla::firebase_adapters::FirestoreSyncDocumentSnapshot;
using quorla::firebase_adapters::remoteCollectionPage;
namespace v1 = google::firestore::v1;
namespace responses = quorla::firebase_adapters::testing::listen_responses;

constexpr int kTaskFields = 40;
constexpr int kQueryDocuments = 1000;
constexpr int kPageDocuments = 100;

// A task as the server stores it: texts, numbers, flags, times, a reminder list and a due map.
std::shared_ptr<const v1::Document> taskDocument() {
    auto document = std::make_shared<v1::Document>();
    document->set_name(
        "projects/quorla/databases/(default)/documents/workspaces/w1/tasks/task-000001");
    auto& fields = *document->mutable_fields();
    fields["updatedAt"].mutable_timestamp_value()->set_seconds(1700000000);
    for (int i = 1; i < kTaskFields - 2; ++i) {
        auto& value = fields["field" + std::to_string(i)];
        switch (i % 5) {
            case 0:
                value.set_string_value("Milch und Brot kaufen, dann zur Post " + std::to_string(i));
                break;
            case 1:
                value.set_integer_value(i * 1000003LL);
                break;
            case 2:
                value.set_boolean_value(i % 2 == 0);
                break;
            case 3:
                value.mutable_timestamp_value()->set_seconds(1700000000 + i);
                break;
            default:
                value.set_double_value(i * 0.5);
                break;
        }
    }
    auto* reminders = fields["reminders"].mutable_array_value();
    for (int i = 0; i < 3; ++i) {
        reminders->add_values()->mutable_timestamp_value()->set_seconds(1700003600 + i * 60);
    }
    auto& due = *fields["due"].mutable_map_value()->mutable_fields();
    due["at"].mutable_timestamp_value()->set_seconds(1700086400);
    due["timeZone"].set_string_value("Europe/Berlin");
    return document;
}

void BM_ConvertTaskDocument(benchmark::State& state) {
    const FirestoreSyncDocumentSnapshot snapshot{
        .exists = true, .fromCache = false, .document = taskDocument()};
    for (auto _ : state) {
        benchmark::DoNotOptimize(snapshot.convert());
    }
}
BENCHMARK(BM_ConvertTaskDocument)->Unit(benchmark::kMicrosecond);

void BM_RaiseQuerySnapshot(benchmark::State& state) {
    std::vector<v1::ListenResponse> stream;
    for (int i = 0; i < kQueryDocuments; ++i) {
        // Update times against the name order, so the snapshot's order has work to do.
        stream.push_back(responses::document("task-" + std::to_string(i), kQueryDocuments - i));
    }
    stream.push_back(responses::current());
    stream.push_back(responses::noChange());
    for (auto _ : state) {
        CloudWatchView view(std::size_t{128} * 1024 * 1024);
        (void)view.beginStream();
        for (const auto& response : stream) {
            auto step = view.apply(response);
            benchmark::DoNotOptimize(step);
        }
    }
}
BENCHMARK(BM_RaiseQuerySnapshot)->Unit(benchmark::kMillisecond);

void BM_TaskPageToRemoteCollectionPage(benchmark::State& state) {
    std::vector<FirestoreSyncDocumentSnapshot> received;
    for (int i = 0; i < kPageDocuments; ++i) {
        auto document = std::make_shared<v1::Document>(*taskDocument());
        document->set_name(
            "projects/quorla/databases/(default)/documents/workspaces/w1/tasks/task-" +
            std::to_string(i));
        received.push_back({.exists = true, .fromCache = false, .document = std::move(document)});
    }
    for (auto _ : state) {
        FirestoreCollectionPage page{.documents = {}, .isLastPage = false};
        page.documents.reserve(received.size());
        for (const auto& snapshot : received) {
            page.documents.push_back(snapshot.convert());
        }
        benchmark::DoNotOptimize(remoteCollectionPage(page));
    }
}
BENCHMARK(BM_TaskPageToRemoteCollectionPage)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
