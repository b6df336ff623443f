// When the monthly allowance of AI extractions starts again, and what a workspace has left of it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "AppLogic/AIExtraction/AIExtractionMode.h"
#include "Domain/Workspace/WorkspaceAIExtractionUsage.h"
#include "Domain/Workspace/WorkspaceLimits.h"

namespace quorla::app_logic::AIExtractionUsageLogic {

// What a mode has left when the server published no number for its limit (the key absent, or
// unlimited): as much as one extraction may take, ten images; the server refuses what goes past.
inline constexpr std::int64_t kAllowanceWithoutLimit = 10;

// 00:00 UTC on the first day of the Gregorian month after the one holding `nowMilliseconds`
// (milliseconds since 1970), in milliseconds since 1970; at exactly 00:00 UTC on a first day that
// day's month is the current one. None for a time that is not finite or lies outside the years 1
// to 9999.
[[nodiscard]] std::optional<double> nextMonthlyReset(double nowMilliseconds);

// "YYYY-MM" of the Gregorian month holding `nowMilliseconds` at UTC; none as for nextMonthlyReset.
[[nodiscard]] std::optional<std::string> monthKey(double nowMilliseconds);

// What the workspace has left this month of the allowance of `mode` ("aiTextMonthlyCount" for
// text, "aiImageMonthlyCount" for photos and files): the limit less the month's count, never below
// 0. Counts of another month than the one holding `nowMilliseconds`, or no usage at all, are
// nothing used; a limit without a number is kAllowanceWithoutLimit.
[[nodiscard]] std::int64_t remaining(const domain::WorkspaceLimits& limits,
                                     const std::optional<domain::WorkspaceAIExtractionUsage>& usage,
                                     AIExtractionMode mode, double nowMilliseconds);

}  // namespace quorla::app_logic::AIExtractionUsageLogic
