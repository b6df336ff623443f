// When failed pushes and failed local effects are tried again.
#pragma once

#include <array>
#include <cstdint>

namespace quorla::app_logic::PushRetryLogic {

// The waits before the first to fifth retry after consecutive failed local effects; there is no
// sixth.
inline constexpr std::array<double, 5> appliedEffectRetryMilliseconds{5000, 10000, 20000, 40000,
                                                                      80000};

// The wait after the n-th consecutive failed push: 5000 ms for n up to 1 (negative counts
// included), doubling per failure to 160000 ms at 6, then 300000 ms from 7 on.
[[nodiscard]] double delayMilliseconds(std::int64_t consecutiveFailureCount);

}  // namespace quorla::app_logic::PushRetryLogic
