// The task counts the benchmarks over an account run at.
#pragma once

#include <benchmark/benchmark.h>

namespace quorla::runtime::testing {

// 1,000, 10,000 and 100,000 tasks, the benchmark's argument.
inline void atEachTaskCount(benchmark::internal::Benchmark* run) {
    run->Arg(1'000)->Arg(10'000)->Arg(100'000);
}

}  // namespace quorla::runtime::testing
