// Time per title of parseDuePhrases in each locale, over the titles of DuePhraseTitles.tsv (or of
// another file of "locale<TAB>title" lines, such as DuePhraseVariedTitles.tsv). Run a Release
// build:
//   DuePhrase_benchmark --benchmark_min_time=1 [--titles=PATH]
// The inputs are made before timing, as a caller holds its title before it asks for a parse: the
// time is the parse's alone. Instructions per title repeat from run to run where wall time does
// not. With --one_round=LOCALE
// it parses that locale's titles once to warm up, then once more in parseEveryTitle, and exits
// untimed; callgrind then counts that one round:
//   valgrind --tool=callgrind --collect-atstart=no --toggle-collect='*parseEveryTitle*'
//            DuePhrase_benchmark --one_round=pt-BR
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <exception>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Domain/DuePhrase/Engine/DuePhraseLogic.h"
#include "Domain/testing/DuePhraseCorpus.h"
#include "Domain/testing/DuePhraseTitles.h"

namespace {

using quorla::domain::DuePhraseLocale;
using quorla::domain::DuePhraseTitle;
using quorla::domain::kDuePhraseCorpusNow;
using quorla::domain::kDuePhraseCorpusToday;
using quorla::domain::ParseDuePhrasesInput;
using quorla::domain::DuePhraseLogic::parseDuePhrases;

constexpr std::string_view kTitlesFlag = "--titles=";
constexpr std::string_view kOneRoundFlag = "--one_round=";

// One locale's titles, each as the input of its parse.
struct LocaleInputs {
    DuePhraseLocale locale;
    std::vector<ParseDuePhrasesInput> inputs;
};

void parseInput(const ParseDuePhrasesInput& input) {
    benchmark::DoNotOptimize(parseDuePhrases(input));
}

// Out of line, so that callgrind can count exactly the calls made inside it.
[[gnu::noinline]] void parseEveryTitle(const LocaleInputs& locale) {
    for (const auto& input : locale.inputs) {
        parseInput(input);
    }
}

// One title per iteration, cycling through the locale's titles, so the reported time is per title.
// The titles are parsed once before timing: the first parse compiles the locale's patterns.
void parseTitles(benchmark::State& state, const LocaleInputs& locale) {
    for (const auto& input : locale.inputs) {
        parseInput(input);
    }
    std::size_t next = 0;
    for (auto _ : state) {
        parseInput(locale.inputs[next]);
        next = (next + 1) % locale.inputs.size();
    }
    state.SetItemsProcessed(state.iterations());
}

// The inputs of each locale, locales in the order they first appear.
std::vector<LocaleInputs> byLocale(const std::vector<DuePhraseTitle>& titles) {
    std::vector<LocaleInputs> locales;
    for (const auto& title : titles) {
        auto found = std::ranges::find(locales, title.locale, &LocaleInputs::locale);
        if (found == locales.end()) {
            found = locales.insert(locales.end(), {title.locale, {}});
        }
        found->inputs.push_back({.locale = title.locale,
                                 .nowMinutes = kDuePhraseCorpusNow,
                                 .text = title.title,
                                 .today = kDuePhraseCorpusToday});
    }
    return locales;
}

// The value of `flag` among the arguments, removed from them so the benchmark library does not
// refuse it.
std::optional<std::string> takeFlag(int& argc, char** argv, std::string_view flag) {
    for (int index = 1; index < argc; ++index) {
        const std::string_view argument(argv[index]);
        if (argument.starts_with(flag)) {
            std::string value(argument.substr(flag.size()));
            std::copy(argv + index + 1, argv + argc, argv + index);
            --argc;
            return value;
        }
    }
    return std::nullopt;
}

}  // namespace

int main(int argc, char** argv) {
    const auto path = takeFlag(argc, argv, kTitlesFlag);
    const auto oneRound = takeFlag(argc, argv, kOneRoundFlag);
    std::vector<LocaleInputs> locales;
    try {
        locales = byLocale(quorla::domain::readDuePhraseTitles(
            path ? std::filesystem::path(*path) : quorla::domain::duePhraseTitlesPath()));
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
    if (oneRound) {
        const auto locale = std::ranges::find_if(
            locales, [&](const auto& each) { return toRawValue(each.locale) == *oneRound; });
        if (locale == locales.end()) {
            std::fprintf(stderr, "no titles of locale %s\n", oneRound->c_str());
            return 1;
        }
        for (const auto& input : locale->inputs) {
            parseInput(input);
        }
        parseEveryTitle(*locale);
        return 0;
    }
    for (const auto& locale : locales) {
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
