#include "AppLogic/AIExtraction/AIExtractionUsageLogic.h"

#include <chrono>
#include <cmath>

namespace quorla::app_logic::AIExtractionUsageLogic {
namespace {

// 0001-01-01 and 10000-01-01 at 00:00 UTC: the range the month arithmetic below is checked for.
constexpr double kEarliestMilliseconds = -62135596800000.0;
constexpr double kLatestMilliseconds = 253402300800000.0;

}  // namespace

std::optional<double> nextMonthlyReset(double nowMilliseconds) {
    if (!std::isfinite(nowMilliseconds) || nowMilliseconds < kEarliestMilliseconds ||
        nowMilliseconds >= kLatestMilliseconds) {
        return std::nullopt;
    }
    namespace chrono = std::chrono;
    const chrono::sys_time<chrono::milliseconds> now(
        chrono::milliseconds(static_cast<long long>(std::floor(nowMilliseconds))));
    const chrono::year_month_day today(chrono::floor<chrono::days>(now));
    const chrono::year_month next =
        chrono::year_month(today.year(), today.month()) + chrono::months(1);
    const chrono::sys_days reset(next / chrono::day(1));
    return static_cast<double>(
        chrono::duration_cast<chrono::milliseconds>(reset.time_since_epoch()).count());
}

}  // namespace quorla::app_logic::AIExtractionUsageLogic
