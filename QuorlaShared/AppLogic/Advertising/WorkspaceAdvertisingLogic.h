// Whether a workspace shows advertisements: only once a count observed for it has passed the
// threshold, and never while it is ad-free.
#pragma once

#include <cstdint>

namespace quorla::app_logic {

struct WorkspaceAdvertisingDecision {
    bool thresholdExceeded = false;
    bool shouldShowAds = false;

    bool operator==(const WorkspaceAdvertisingDecision&) const = default;
};

namespace WorkspaceAdvertisingLogic {

// The highest count that leaves a workspace below the threshold.
inline constexpr std::int64_t kThresholdCount = 30;

// Exceeded when `thresholdExceeded` already is or `currentCount` is above kThresholdCount (a
// count never lifts an earlier mark); ads show when exceeded and not `hasAdFree`.
[[nodiscard]] WorkspaceAdvertisingDecision evaluate(std::int64_t currentCount,
                                                    bool thresholdExceeded, bool hasAdFree);

}  // namespace WorkspaceAdvertisingLogic
}  // namespace quorla::app_logic
