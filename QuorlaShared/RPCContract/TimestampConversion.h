// Instants on the wire: google.protobuf.Timestamp to and from the domain's Instant.
#pragma once

#include <expected>

#include "Domain/Core/DomainError.h"
#include "Domain/Time/Instant.h"

namespace google::protobuf {
class Timestamp;
}

namespace quorla::rpc_contract {

// The timestamp of an instant. Both count whole seconds since 1970 and a forward fraction, so a
// valid instant maps field for field (half a second before 1970 is seconds -1, nanos 500000000).
// An unchecked instant whose nanoseconds lie outside 0...999999999 is carried into the seconds
// by floor division, keeping the point in time: {0, -1} becomes seconds -1, nanos 999999999.
[[nodiscard]] google::protobuf::Timestamp toTimestamp(const domain::Instant& instant);

// The instant of a timestamp from outside, when it is one the domain accepts: "INVALID_INSTANT_
// SECONDS" when |seconds| exceeds 2^53-1, then "INVALID_INSTANT_NANOSECONDS" when nanos lie
// outside 0...999999999. Nothing is normalised: a negative nanos is refused, not borrowed.
[[nodiscard]] std::expected<domain::Instant, domain::DomainError> toInstant(
    const google::protobuf::Timestamp& timestamp);

}  // namespace quorla::rpc_contract
