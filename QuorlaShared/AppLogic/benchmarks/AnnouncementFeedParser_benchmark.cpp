// Time of reading a feed document of 1000 entries, each with an image and a link, through the
// whole parser: UTF-8 check, duplicate-key scan, JSON reading, entry rules and the sort.
#include <string>

#include <benchmark/benchmark.h>

#include "AppLogic/Announcements/AnnouncementFeedParser.h"

namespace {

// Builds the JSON by plain concatenation, with the comma placed before every entry but the first.
// The number `i` runs through the id, title, image and link, so no two entries share an id.
std::string feedOfEntries(int count) {
    std::string text = R"({"announcements":[)";
    for (int i = 0; i < count; ++i) {
        const auto number = std::to_string(i);
        text += (i == 0 ? "" : ",");
        // Days cycle through 1 to 28 and hours through 0 to 23, padded to two digits: entry 37
        // gets day 37 % 28 + 1 = 10 and hour 37 % 24 = 13. The pair repeats every 168 entries, so
        // the sort meets unordered and equal times.
        text += R"({"id":"announcement-)" + number + R"(","publishedAt":"2024-01-)" +
                (i % 28 < 9 ? "0" : "") + std::to_string(i % 28 + 1) + "T" +
                (i % 24 < 10 ? "0" : "") + std::to_string(i % 24) +
                R"(:00:00.123Z","title":"What is new in version )" + number +
                R"(","body":"A longer text that explains the change in a few sentences, with )"
                R"(some punctuation and \u00e9scapes.","image":{"url":"https://cdn.example.com/)"
                R"(announcements/)" +
                number +
                R"(.png","width":1200,"height":630},"linkURL":"https://example.com/)"
                R"(news/)" +
                number + R"("})";
    }
    return text + "]}";
}

void BM_ParseFeedOf1000Entries(benchmark::State& state) {
    const auto text = feedOfEntries(1000);
    for (auto _ : state) {
        auto feed = quorla::app_logic::AnnouncementFeedParser::parse(text);
        benchmark::DoNotOptimize(feed);
        // Guards the measurement: a parser that dropped entries would do less work and look
        // faster.
        if (feed.announcements.size() != 1000) {
            state.SkipWithError("entries were left out");
            break;
        }
    }
    // Gives the report a bytes-per-second rate.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(text.size()));
}
BENCHMARK(BM_ParseFeedOf1000Entries)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
