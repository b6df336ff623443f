/*
 * Draws uniform doubles from a Mersenne Twister seeded once per thread, so concurrent callers
 * share no engine.
 */
#include "Domain/Core/RandomSource.h"

#include <cstdint>
#include <random>

namespace quorla::domain {

double uniformUnitRandom() {
    thread_local std::mt19937_64 engine{std::random_device{}()};
    constexpr double kTwoToMinus53 = 1.0 / 9007199254740992.0;
    return static_cast<double>(engine() >> 11) * kTwoToMinus53;
}

}  // namespace quorla::domain
