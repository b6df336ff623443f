#include "AppComposition/TaskDetail/TaskDetailClockReading.h"

#include <cmath>
#include <cstdint>

namespace quorla::app_composition {

std::optional<domain::Instant> instantOfClockReading(double milliseconds) {
    if (!std::isfinite(milliseconds)) {
        return std::nullopt;
    }
    auto seconds = static_cast<std::int64_t>(std::floor(milliseconds / 1000));
    auto nanoseconds = static_cast<std::int64_t>(
        std::trunc((milliseconds - 1000 * static_cast<double>(seconds)) * 1e6));
    // The division may round across a whole second; keep the parts in their ranges.
    if (nanoseconds < 0) {
        --seconds;
        nanoseconds += 1'000'000'000;
    } else if (nanoseconds >= 1'000'000'000) {
        ++seconds;
        nanoseconds -= 1'000'000'000;
    }
    return domain::Instant{.seconds = seconds, .nanoseconds = nanoseconds};
}

}  // namespace quorla::app_composition
