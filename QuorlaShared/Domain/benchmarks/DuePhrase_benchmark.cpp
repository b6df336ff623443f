// Time per title of parseDuePhrases in each locale, over the fixed corpus of duePhraseCorpus. Run a
// Release build:
//   DuePhrase_benchmark --benchmark_min_time=1
// With --export_corpus=PATH it writes the corpus as "locale<TAB>title" lines instead, so another
// parser can be timed on the very same titles.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <string_view>

#include "Domain/DuePhrase/Engine/DuePhraseLogic.h"
#include "Domain/testing/DuePhraseCorpus.h"

namespace {

using quorla::domain::duePhraseCorpus;
using quorla::domain::DuePhraseLocaleCorpus;
using quorla::domain::kDuePhraseCorpusNow;
using quorla::domain::kDuePhraseCorpusToday;
using quorla::domain::DuePhraseLogic::parseDuePhrases;

constexpr std::string_view kExportFlag = "--export_corpus=";

// One title per iteration, cycling through the corpus, so the reported time is per title. The
// titles are parsed once before timing: the first parse compiles the locale's patterns.
void parseTitles(benchmark::State& state, const DuePhraseLocaleCorpus& locale) {
    for (const auto& title : locale.titles) {
        benchmark::DoNotOptimize(parseDuePhrases({.locale = locale.locale,
                                                  .nowMinutes = kDuePhraseCorpusNow,
                                                  .text = title,
                                                  .today = kDuePhraseCorpusToday}));
    }
    std::size_t next = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(parseDuePhrases({.locale = locale.locale,
                                                  .nowMinutes = kDuePhraseCorpusNow,
                                                  .text = locale.titles[next],
                                                  .today = kDuePhraseCorpusToday}));
        next = (next + 1) % locale.titles.size();
    }
    state.SetItemsProcessed(state.iterations());
}

bool exportCorpus(const std::string& path) {
    std::ofstream out(path, std::ios::binary);
    for (const auto& locale : duePhraseCorpus()) {
        for (const auto& title : locale.titles) {
            out << toRawValue(locale.locale) << '\t' << title << '\n';
        }
    }
    return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 2 && std::string_view(argv[1]).starts_with(kExportFlag)) {
        if (exportCorpus(std::string(std::string_view(argv[1]).substr(kExportFlag.size())))) {
            return 0;
        }
        std::fprintf(stderr, "cannot write the corpus to %s\n", argv[1] + kExportFlag.size());
        return 1;
    }
    for (const auto& locale : duePhraseCorpus()) {
        benchmark::RegisterBenchmark(
            ("parseDuePhrases/" + std::string(toRawValue(locale.locale))).c_str(), parseTitles,
            locale)
            ->Unit(benchmark::kMicrosecond);
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
