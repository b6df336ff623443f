/*
 * Derives the current month and the next reset from a time in milliseconds, and subtracts a
 * month's usage from the workspace's limit. Both month functions go through dayOf, so they accept
 * the same range and agree on the month. The remaining allowance relies on monthKey to tell
 * whether the stored counts are still current.
 */
#include "AppLogic/AIExtraction/AIExtractionUsageLogic.h"

#include <chrono>
#include <cmath>
#include <cstdio>

namespace quorla::app_logic::AIExtractionUsageLogic {
namespace {

// 0001-01-01 and 10000-01-01 at 00:00 UTC: the range the month arithmetic below is checked for.
constexpr double kEarliestMilliseconds = -62135596800000.0;
// Excluded from the range, so the last accepted millisecond lies in December 9999, whose reset is
// this very instant.
constexpr double kLatestMilliseconds = 253402300800000.0;

// The day holding `nowMilliseconds` at UTC; none outside the checked range.
std::optional<std::chrono::year_month_day> dayOf(double nowMilliseconds) {
    // Runs before the conversion to an integer below, which is undefined for NaN, infinities and
    // values too large for the type.
    if (!std::isfinite(nowMilliseconds) || nowMilliseconds < kEarliestMilliseconds ||
        nowMilliseconds >= kLatestMilliseconds) {
        return std::nullopt;
    }
    namespace chrono = std::chrono;
    const chrono::sys_time<chrono::milliseconds> now(
        chrono::milliseconds(static_cast<long long>(std::floor(nowMilliseconds))));
    return chrono::year_month_day(chrono::floor<chrono::days>(now));
}

}  // namespace

std::optional<double> nextMonthlyReset(double nowMilliseconds) {
    const auto day = dayOf(nowMilliseconds);
    if (!day) {
        return std::nullopt;
    }
    namespace chrono = std::chrono;
    const chrono::year_month_day& today = *day;
    const chrono::year_month next =
        chrono::year_month(today.year(), today.month()) + chrono::months(1);
    const chrono::sys_days reset(next / chrono::day(1));
    return static_cast<double>(
        chrono::duration_cast<chrono::milliseconds>(reset.time_since_epoch()).count());
}

std::optional<std::string> monthKey(double nowMilliseconds) {
    const auto day = dayOf(nowMilliseconds);
    if (!day) {
        return std::nullopt;
    }
    // Seven characters such as "2025-03" and the terminator fill the buffer exactly; dayOf keeps
    // the year within four digits.
    char key[8];
    std::snprintf(key, sizeof key, "%04d-%02u", static_cast<int>(day->year()),
                  static_cast<unsigned>(day->month()));
    return std::string(key);
}

std::int64_t remaining(const domain::WorkspaceLimits& limits,
                       const std::optional<domain::WorkspaceAIExtractionUsage>& usage,
                       AIExtractionMode mode, double nowMilliseconds) {
    const bool text = mode == AIExtractionMode::text;
    const std::optional<std::int64_t> limit =
        limits.finite(text ? domain::WorkspaceLimitKey::aiTextMonthlyCount
                           : domain::WorkspaceLimitKey::aiImageMonthlyCount);
    // Returns before the usage is looked at, so recorded counts do not reduce this allowance.
    if (!limit) {
        return kAllowanceWithoutLimit;
    }
    std::int64_t used = 0;
    // Counts stored for "2025-02" are ignored once the time falls in "2025-03", so nobody has to
    // reset them. With a limit of 30 and 12 used this month, 18 remain; with a limit of 5 and 8
    // used, 0.
    if (usage && usage->month == monthKey(nowMilliseconds)) {
        used = text ? usage->textMonthlyCount : usage->imageMonthlyCount;
    }
    // Written so that neither a negative limit nor a large count can overflow.
    return *limit <= used ? 0 : *limit - used;
}

}  // namespace quorla::app_logic::AIExtractionUsageLogic
