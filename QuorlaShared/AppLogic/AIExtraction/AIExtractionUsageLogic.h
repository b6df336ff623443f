// When the monthly allowance of AI extractions starts again.
#pragma once

#include <optional>

namespace quorla::app_logic::AIExtractionUsageLogic {

// 00:00 UTC on the first day of the Gregorian month after the one holding `nowMilliseconds`
// (milliseconds since 1970), in milliseconds since 1970; at exactly 00:00 UTC on a first day that
// day's month is the current one. None for a time that is not finite or lies outside the years 1
// to 9999.
[[nodiscard]] std::optional<double> nextMonthlyReset(double nowMilliseconds);

}  // namespace quorla::app_logic::AIExtractionUsageLogic
