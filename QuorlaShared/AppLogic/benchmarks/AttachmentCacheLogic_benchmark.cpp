// Time of reading and writing an index of 10,000 entries (bound 100 ms) and of planning a commit
// over them (bound 10 ms): every cache store operation reads the whole index again.
#include <cstdint>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "AppLogic/Attachments/AttachmentCacheLogic.h"

namespace {

namespace Logic = quorla::app_logic::AttachmentCacheLogic;
using quorla::app_logic::AttachmentCacheIndexEntry;
using quorla::app_logic::AttachmentCachePolicyEntry;

constexpr int kEntryCount = 10000;

// Builds entries that differ in id, size and access time but share one scope and content hash. The
// number is padded to 21 characters before the final "A", so every id has 22: entry 42 becomes 19
// zeros, "42" and "A".
std::vector<AttachmentCacheIndexEntry> indexEntries() {
    const quorla::app_logic::AttachmentCacheScope scope{std::string(64, 'a'), std::string(64, 'b')};
    std::vector<AttachmentCacheIndexEntry> entries;
    for (int i = 0; i < kEntryCount; ++i) {
        auto number = std::to_string(i);
        const quorla::app_logic::AttachmentCacheMetadata metadata{
            quorla::domain::AttachmentId{std::string(21 - number.size(), '0') + number + "A"},
            1000 + i, quorla::domain::AttachmentContentHash{"sha256:" + std::string(64, 'c')},
            quorla::domain::AttachmentMimeType::png};
        // 7919 shares no factor with 10,000, so each access time from 0 to 9999 occurs exactly
        // once, out of order: entries 1 and 2 get 7919 and 5838. The largest product, about 79
        // million, still fits an int.
        entries.push_back(AttachmentCacheIndexEntry::of(
            scope, metadata, *Logic::finalFileLeaf(metadata), (i * 7919) % kEntryCount));
    }
    return entries;
}

void BM_ParseAndSerializeIndexOf10000Entries(benchmark::State& state) {
    // Serialised once outside the loop, so that building the entries is not timed.
    const auto text = *Logic::serializeIndex(indexEntries());
    for (auto _ : state) {
        auto index = Logic::parseIndex(text);
        // Checks the result before dereferencing it, and also stops a run in which a shorter index
        // would give a flattering time.
        if (!index || index->entries.size() != kEntryCount) {
            state.SkipWithError("entries were left out");
            break;
        }
        // Writes the entries just parsed, so one iteration is a full round trip.
        auto written = Logic::serializeIndex(index->entries);
        benchmark::DoNotOptimize(written);
    }
}
BENCHMARK(BM_ParseAndSerializeIndexOf10000Entries)->Unit(benchmark::kMillisecond);

// The two halves apart, to tell where the time goes.
void BM_ParseIndexOf10000Entries(benchmark::State& state) {
    const auto text = *Logic::serializeIndex(indexEntries());
    for (auto _ : state) {
        auto index = Logic::parseIndex(text);
        benchmark::DoNotOptimize(index);
    }
}
BENCHMARK(BM_ParseIndexOf10000Entries)->Unit(benchmark::kMillisecond);

void BM_SerializeIndexOf10000Entries(benchmark::State& state) {
    const auto entries = indexEntries();
    for (auto _ : state) {
        auto written = Logic::serializeIndex(entries);
        benchmark::DoNotOptimize(written);
    }
}
BENCHMARK(BM_SerializeIndexOf10000Entries)->Unit(benchmark::kMillisecond);

// Plans against the same unchanged entries in every iteration; the plan is computed and never
// applied. Converting the index entries and adding up their sizes stays outside the timing.
void BM_PlanCommitOver10000Entries(benchmark::State& state) {
    std::vector<AttachmentCachePolicyEntry> entries;
    std::int64_t total = 0;
    for (const auto& entry : indexEntries()) {
        // Sizes run from 1000 to 10,999, so the last field is true for 3,333 entries, those whose
        // size divides by 3.
        entries.push_back({entry.byteSize, entry.cacheKey(), entry.lastAccessedAtMilliseconds,
                           entry.byteSize % 3 == 0});
        // The sum comes to 59,995,000. A third of it, 19,998,333, is about half of what the
        // unpinned two thirds hold. The incoming access time of 10,000 is later than that of any
        // entry present.
        total += entry.byteSize;
    }
    // Half of the unpinned entries must go.
    const AttachmentCachePolicyEntry incoming{total / 3, "incoming", kEntryCount, false};
    for (auto _ : state) {
        auto plan = Logic::planCommit(total, entries, incoming);
        if (!plan) {
            state.SkipWithError("the plan failed");
            break;
        }
        benchmark::DoNotOptimize(plan);
    }
}
BENCHMARK(BM_PlanCommitOver10000Entries)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
