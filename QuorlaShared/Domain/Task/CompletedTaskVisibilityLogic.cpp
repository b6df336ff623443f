#include "Domain/Task/CompletedTaskVisibilityLogic.h"

#include <cstdint>
#include <limits>

namespace quorla::domain {

namespace {

constexpr std::int64_t kVisibilitySecondsPerDay = 86400;

}  // namespace

std::optional<Instant> CompletedTaskVisibilityLogic::cutoff(CompletedTaskVisibility visibility,
                                                            Instant now) {
    const auto visibleDays = days(visibility);
    if (!visibleDays) {
        return std::nullopt;
    }
    // Instants read back from storage are not range-checked, so the subtraction may overflow.
    std::int64_t seconds = 0;
    if (__builtin_sub_overflow(now.seconds, *visibleDays * kVisibilitySecondsPerDay, &seconds)) {
        return Instant{std::numeric_limits<std::int64_t>::min(), 0};
    }
    return Instant{seconds, now.nanoseconds};
}

}  // namespace quorla::domain
