// The injected source of uniform random numbers that membership rules draw from.
#pragma once

#include <functional>

namespace quorla::domain {

// Returns a double in [0, 1). Rules take one as an argument so tests can fix the draw.
using RandomSource = std::function<double()>;

// The default source: 53 random bits scaled by 2^-53, so every value lies in [0, 1) and 1.0 is
// never returned (a standard uniform real distribution may round up to its upper bound).
double uniformUnitRandom();

}  // namespace quorla::domain
