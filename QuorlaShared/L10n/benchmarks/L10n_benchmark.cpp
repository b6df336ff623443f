// Time of filling a text with three placeholders, of the number text and of catalog calls: the
// first simple call of a catalog (its seventeen tables built; one iteration, as only the first
// call builds) and a warm call with two arguments. Run a Release build:
//   L10n_benchmark --benchmark_min_time=1
#include <benchmark/benchmark.h>

#include <string>

#include "L10n/Catalogs/Shared/SharedCatalog.h"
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

// Registered first among the catalog calls, so it makes the catalog's first call.
void firstSimpleCatalogCall(benchmark::State& state) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(Shared::Theme::dark(AppLocale::ja));
    }
}
BENCHMARK(firstSimpleCatalogCall)->Iterations(1)->Unit(benchmark::kMicrosecond);

void warmCallWithTwoArguments(benchmark::State& state) {
    const std::string memberName = "Aiko";
    const std::string workspaceName = "Family";
    for (auto _ : state) {
        benchmark::DoNotOptimize(Shared::Notification::WorkspaceMemberJoined::body(
            AppLocale::fr, memberName, workspaceName));
    }
}
BENCHMARK(warmCallWithTwoArguments);

}  // namespace

BENCHMARK_MAIN();
