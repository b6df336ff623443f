/*
 * Writes an instant as UTC text of fixed width by splitting it into a calendar day and a second of
 * that day. toTimestamp first brings the nanoseconds into range, and the limits are checked before
 * the date is computed.
 */
#include "RPCContract/Support/SupportTimeText.h"

#include <google/protobuf/timestamp.pb.h>

#include <chrono>
#include <cstdint>
#include <cstdio>

#include "RPCContract/TimestampConversion.h"

namespace quorla::rpc_contract {
namespace {

// 0001-01-01T00:00:00Z and 9999-12-31T23:59:59Z.
constexpr std::int64_t kEarliestWritableSeconds = -62'135'596'800;
constexpr std::int64_t kLatestWritableSeconds = 253'402'300'799;
constexpr std::int64_t kSecondsPerDay = 86'400;

}  // namespace

std::optional<std::string> millisecondTimeText(const domain::Instant& instant) {
    // The timestamp form carries out-of-range nanoseconds into the seconds, rounding down.
    const auto timestamp = toTimestamp(instant);
    const std::int64_t seconds = timestamp.seconds();
    if (seconds < kEarliestWritableSeconds || seconds > kLatestWritableSeconds) {
        return std::nullopt;
    }
    std::int64_t days = seconds / kSecondsPerDay;
    std::int64_t secondOfDay = seconds % kSecondsPerDay;
    // Division truncates toward zero, so a time before 1970 can leave a negative remainder. Second
    // -1 gives day 0 and remainder -1, corrected here to day -1 and 86399: 1969-12-31T23:59:59.
    if (secondOfDay < 0) {
        secondOfDay += kSecondsPerDay;
        --days;
    }
    const std::chrono::year_month_day date{std::chrono::sys_days{std::chrono::days{days}}};
    // Cut, not rounded, so 999999999 nanos give 999 and never a fourth digit.
    const int milliseconds = timestamp.nanos() / 1'000'000;
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02u-%02uT%02d:%02d:%02d.%03dZ",
                  static_cast<int>(date.year()), static_cast<unsigned>(date.month()),
                  static_cast<unsigned>(date.day()), static_cast<int>(secondOfDay / 3600),
                  static_cast<int>(secondOfDay / 60 % 60), static_cast<int>(secondOfDay % 60),
                  milliseconds);
    return std::string(text);
}

}  // namespace quorla::rpc_contract
