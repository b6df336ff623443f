// The counters a frame-time benchmark reports beside its mean: the median and the 95th percentile
// of the frames' milliseconds.
#pragma once

#include <algorithm>
#include <vector>

#include <benchmark/benchmark.h>

namespace quorla::runtime::testing {

inline void reportFrameTimes(benchmark::State& state, std::vector<double> milliseconds) {
    if (milliseconds.empty()) {
        return;
    }
    std::ranges::sort(milliseconds);
    state.counters["median_ms"] = milliseconds[milliseconds.size() / 2];
    state.counters["p95_ms"] =
        milliseconds[std::min(milliseconds.size() - 1, milliseconds.size() * 95 / 100)];
}

}  // namespace quorla::runtime::testing
