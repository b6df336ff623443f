// Checks for numbers that arrive from outside as doubles, to run before any integer conversion
// (converting an out-of-range double to an integer is undefined behaviour).
#pragma once

#include <cmath>

namespace quorla::domain {

// 2^53-1: the bound for counts, sizes and instant seconds.
inline constexpr double kMaximumSafeInteger = 9007199254740991.0;

// True when `value` is finite, has no fraction and lies in [minimum, maximum]. NaN gives false.
constexpr bool isIntegralWithin(double value, double minimum, double maximum) {
    return std::isfinite(value) && std::trunc(value) == value && value >= minimum &&
           value <= maximum;
}

// True when `value` is finite and lies in [0, 1], as colour components must; -0.0 counts as 0,
// NaN gives false.
constexpr bool isUnitIntervalValue(double value) {
    return std::isfinite(value) && value >= 0 && value <= 1;
}

}  // namespace quorla::domain
