/*
 * Converts between the domain's instant and the protobuf timestamp with different strictness:
 * toTimestamp takes any input and normalises it, while toInstant refuses what is out of range and
 * alters nothing.
 */
#include "RPCContract/TimestampConversion.h"

#include <google/protobuf/timestamp.pb.h>

#include <cstdint>
#include <limits>

#include "Domain/Time/TimeErrorCodes.h"

namespace quorla::rpc_contract {
namespace {

constexpr std::int64_t kNanosecondsPerSecond = 1'000'000'000;
constexpr std::int64_t kMaximumSeconds = 9'007'199'254'740'991;  // 2^53-1

}  // namespace

google::protobuf::Timestamp toTimestamp(const domain::Instant& instant) {
    std::int64_t carry = instant.nanoseconds / kNanosecondsPerSecond;
    std::int64_t nanoseconds = instant.nanoseconds % kNanosecondsPerSecond;
    // The remainder takes the sign of the dividend. For -1500000000 the carry is -1 and the rest
    // -500000000, which become -2 and 500000000: the same time with a forward fraction.
    if (nanoseconds < 0) {
        nanoseconds += kNanosecondsPerSecond;
        --carry;
    }
    std::int64_t seconds = 0;
    // Signed overflow would be undefined, so a sum that does not fit stops at the 64-bit limit on
    // the carry's side.
    if (__builtin_add_overflow(instant.seconds, carry, &seconds)) {
        seconds = carry < 0 ? std::numeric_limits<std::int64_t>::min()
                            : std::numeric_limits<std::int64_t>::max();
    }
    google::protobuf::Timestamp timestamp;
    timestamp.set_seconds(seconds);
    timestamp.set_nanos(static_cast<std::int32_t>(nanoseconds));
    return timestamp;
}

std::expected<domain::Instant, domain::DomainError> toInstant(
    const google::protobuf::Timestamp& timestamp) {
    const std::int64_t seconds = timestamp.seconds();
    if (seconds < -kMaximumSeconds || seconds > kMaximumSeconds) {
        return std::unexpected(domain::DomainError{domain::kInvalidInstantSeconds});
    }
    if (timestamp.nanos() < 0 || timestamp.nanos() > domain::InstantLogic::maximumNanoseconds) {
        return std::unexpected(domain::DomainError{domain::kInvalidInstantNanoseconds});
    }
    return domain::Instant{seconds, timestamp.nanos()};
}

}  // namespace quorla::rpc_contract
