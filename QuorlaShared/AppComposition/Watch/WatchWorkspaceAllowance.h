// How many AI text extractions a workspace has left this month, for a split request from the
// watch: the account database holds neither the usage nor the limit, so the host supplies both.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "Domain/Workspace/WorkspaceLimits.h"

namespace quorla::app_composition {

// The text extractions a workspace counted in one month.
struct WatchAIExtractionUsage {
    // The four-digit year, "-" and the two-digit month, in UTC.
    std::string month;
    std::int64_t textMonthlyCount = 0;

    bool operator==(const WatchAIExtractionUsage&) const = default;
};

struct WatchWorkspaceAllowance {
    WatchAIExtractionUsage usage;
    // The workspace's monthly limit of text extractions.
    domain::WorkspaceLimitValue aiTextMonthlyCount;

    bool operator==(const WatchWorkspaceAllowance&) const = default;
};

// The limit minus the usage's count when the usage's month is the UTC month ("%04d-%02d") of
// `nowMilliseconds` (else minus 0; a count below 0 counts as 0), never below 0. None, for no local
// check (the server still decides), without an allowance or with an unlimited limit.
[[nodiscard]] std::optional<std::int64_t> watchRemainingTextExtractions(
    const std::optional<WatchWorkspaceAllowance>& allowance, double nowMilliseconds);

}  // namespace quorla::app_composition
