// A database benchmark's step timed beside its bare-SQLite baseline, in turn within each
// iteration, so both meet the same load of a shared machine. Included by benchmarks only.
#pragma once

#include <algorithm>
#include <chrono>
#include <vector>

#include <benchmark/benchmark.h>

namespace quorla::persistence::testing {

// Collects the seconds of each run; the benchmark uses manual time (`UseManualTime()`), which is
// ours. `report` adds the medians in milliseconds ("ours_ms", "bare_ms") and their ratio
// ("ratio", ours over bare). Each side runs in a function of its own, `runOurs` or `runBare`, so
// an instruction count can take one side alone:
//   valgrind --tool=callgrind --toggle-collect='*runOurs*' <benchmark> --benchmark_min_time=0
class OursAgainstBare {
public:
    template <class Body>
    void timeOurs(benchmark::State& state, Body&& body) {
        const double seconds = secondsOf([&body] { runOurs(body); });
        ours_.push_back(seconds);
        state.SetIterationTime(seconds);
    }

    template <class Body>
    void timeBare(Body&& body) {
        bare_.push_back(secondsOf([&body] { runBare(body); }));
    }

    void report(benchmark::State& state) const {
        if (ours_.empty() || bare_.empty()) {
            return;
        }
        const double ours = median(ours_);
        const double bare = median(bare_);
        state.counters["ours_ms"] = ours * 1000;
        state.counters["bare_ms"] = bare * 1000;
        state.counters["ratio"] = ours / bare;
    }

    // The median of the bare runs in milliseconds, for a benchmark with a second baseline; 0
    // before any.
    [[nodiscard]] double bareMilliseconds() const {
        return bare_.empty() ? 0 : median(bare_) * 1000;
    }

private:
    template <class Body>
    [[gnu::noinline]] static void runOurs(Body& body) {
        body();
    }

    template <class Body>
    [[gnu::noinline]] static void runBare(Body& body) {
        body();
    }

    template <class Body>
    static double secondsOf(const Body& body) {
        const auto start = std::chrono::steady_clock::now();
        body();
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }

    static double median(std::vector<double> values) {
        const auto middle = values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2);
        std::nth_element(values.begin(), middle, values.end());
        return *middle;
    }

    std::vector<double> ours_;
    std::vector<double> bare_;
};

}  // namespace quorla::persistence::testing
