// Time of one nextRecurrenceAppearance after 2026-06-01 in Europe/Berlin, for rules anchored on the
// earliest date a rule may have (the search must reach the start by arithmetic, not period by
// period) and for decoded rules whose interval the validator refuses (refused at once). Run a
// Release build:
//   RecurrenceAppearances_benchmark --benchmark_min_time=1
#include <benchmark/benchmark.h>

#include <optional>
#include <string>
#include <vector>

#include "Domain/Recurrence/RecurrenceLogic.h"

namespace {

using namespace quorla::domain;

struct Case {
    std::string name;
    RecurrenceRuleValue<IanaTimeZone> rule;
    std::optional<Instant> completedAt;
    // The error code the rule must give; none when it has an appearance.
    std::optional<std::string> refusal;
};

// 2026-06-01T00:00:00Z.
constexpr Instant kStart{1780272000, 0};
// 0001-01-01T12:00:00Z.
constexpr Instant kEarliestCompletion{-62135553600, 0};

std::vector<Case> cases() {
    const IanaTimeZone berlin{"Europe/Berlin"};
    const RecurrenceLocalDate earliest{1, 1, 1};
    const std::string intervalInvalid = "RECURRENCE_INTERVAL_INVALID";
    return {
        {"daily from 0001-01-01",
         {ScheduledDailyRecurrenceValue<IanaTimeZone>{earliest, 1, {9, 0}, berlin}},
         std::nullopt,
         std::nullopt},
        {"weekly from 0001-01-01",
         {ScheduledWeeklyRecurrenceValue<IanaTimeZone>{earliest, 1, {3, 5}, {9, 0}, berlin}},
         std::nullopt,
         std::nullopt},
        {"monthly from 0001-01-31",
         {ScheduledMonthlyRecurrenceValue<IanaTimeZone>{{31, 1, 1}, 1, {9, 0}, 31, berlin}},
         std::nullopt,
         std::nullopt},
        {"completion-based after 0001-01-01",
         {CompletionBasedRecurrenceValue<IanaTimeZone>{3, {9, 0}, berlin, RecurrenceUnit::days}},
         kEarliestCompletion,
         std::nullopt},
        {"refused daily every 0",
         {ScheduledDailyRecurrenceValue<IanaTimeZone>{{1, 1, 2024}, 0, {9, 0}, berlin}},
         std::nullopt,
         intervalInvalid},
        {"refused completion-based every 0",
         {CompletionBasedRecurrenceValue<IanaTimeZone>{0, {9, 0}, berlin, RecurrenceUnit::days}},
         kStart,
         intervalInvalid},
        {"refused daily every -1",
         {ScheduledDailyRecurrenceValue<IanaTimeZone>{{1, 1, 2024}, -1, {9, 0}, berlin}},
         std::nullopt,
         intervalInvalid},
    };
}

// The answer is checked once before timing (which also loads the zone database), so a wrong
// result never passes for a fast one.
void nextAppearance(benchmark::State& state, const Case& c) {
    const auto first = RecurrenceLogic::nextRecurrenceAppearance(c.rule, kStart, c.completedAt);
    const std::optional<std::string> refusal =
        first ? std::nullopt : std::optional(first.error().code);
    if (refusal != c.refusal || (first && first->at.seconds <= kStart.seconds)) {
        state.SkipWithError("unexpected answer");
        return;
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            RecurrenceLogic::nextRecurrenceAppearance(c.rule, kStart, c.completedAt));
    }
}

}  // namespace

int main(int argc, char** argv) {
    for (const auto& c : cases()) {
        benchmark::RegisterBenchmark(("nextRecurrenceAppearance/" + c.name).c_str(), nextAppearance,
                                     c)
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
