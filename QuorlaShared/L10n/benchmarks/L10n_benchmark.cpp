// Time of filling a text with three placeholders and of the number text. Run a Release build:
//   L10nRuntime_benchmark --benchmark_min_time=1
#include <benchmark/benchmark.h>

#include <string>

#include "L10n/Runtime/L10nNumber.h"
#include "L10n/Runtime/PlaceholderText.h"

namespace {

using namespace quorla::l10n;

void interpolateThreePlaceholders(benchmark::State& state) {
    const std::string text = "{actorName} added “{taskTitle}” to “{listName}”.";
    ArgumentMap arguments(3);
    arguments.insert("actorName", "Aiko");
    arguments.insert("listName", "Groceries");
    arguments.insert("taskTitle", "Buy oat milk");
    for (auto _ : state) {
        benchmark::DoNotOptimize(interpolatePlaceholders(text, arguments));
    }
}
BENCHMARK(interpolateThreePlaceholders);

void formatNumber(benchmark::State& state, double value) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(formatL10nNumber(value));
    }
}
BENCHMARK_CAPTURE(formatNumber, count, 1234.0);
BENCHMARK_CAPTURE(formatNumber, fraction, 1.0 / 3);
BENCHMARK_CAPTURE(formatNumber, exponent, 1.5e-300);

}  // namespace

BENCHMARK_MAIN();
