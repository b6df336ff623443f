#include "AppComposition/Watch/WatchWorkspaceAllowance.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>

namespace quorla::app_composition {
namespace {

// None for a time outside what the calendar can name.
std::optional<std::string> utcMonthKey(double nowMilliseconds) {
    // Far beyond any clock reading, inside what the millisecond count holds.
    constexpr double kLimit = 8.64e15;
    if (!std::isfinite(nowMilliseconds) || std::fabs(nowMilliseconds) > kLimit) {
        return std::nullopt;
    }
    namespace chrono = std::chrono;
    const chrono::sys_time<chrono::milliseconds> now(
        chrono::milliseconds(static_cast<long long>(std::floor(nowMilliseconds))));
    const chrono::year_month_day day(chrono::floor<chrono::days>(now));
    char key[32];
    std::snprintf(key, sizeof key, "%04d-%02u", static_cast<int>(day.year()),
                  static_cast<unsigned>(day.month()));
    return std::string(key);
}

}  // namespace

std::optional<std::int64_t> watchRemainingTextExtractions(
    const std::optional<WatchWorkspaceAllowance>& allowance, double nowMilliseconds) {
    if (!allowance || !allowance->aiTextMonthlyCount.finiteValue) {
        return std::nullopt;
    }
    const std::int64_t limit = *allowance->aiTextMonthlyCount.finiteValue;
    const bool thisMonth = allowance->usage.month == utcMonthKey(nowMilliseconds);
    // A count below 0 is none; with both sides at least 0 the difference cannot overflow.
    const std::int64_t used =
        thisMonth ? std::max<std::int64_t>(allowance->usage.textMonthlyCount, 0) : 0;
    return limit <= used ? 0 : limit - used;
}

}  // namespace quorla::app_composition
