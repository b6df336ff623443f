/*
 * Computes the wait after failed pushes as a doubling of 5000 ms with a ceiling.
 */
#include "AppLogic/Push/PushRetryLogic.h"

#include <algorithm>
#include <cmath>

namespace quorla::app_logic::PushRetryLogic {

double delayMilliseconds(std::int64_t consecutiveFailureCount) {
    constexpr double kBaseMilliseconds = 5000;
    constexpr double kCapMilliseconds = 300000;
    std::int64_t exponent = 0;
    // A fixed exponent keeps huge counts from overflowing the cast to int; 5000 * 64 = 320000 is
    // then cut to 300000.
    if (consecutiveFailureCount >= 8) {
        exponent = 6;
    } else if (consecutiveFailureCount >= 2) {
        exponent = consecutiveFailureCount - 1;
    }
    return std::min(kBaseMilliseconds * std::ldexp(1.0, static_cast<int>(exponent)),
                    kCapMilliseconds);
}

}  // namespace quorla::app_logic::PushRetryLogic
