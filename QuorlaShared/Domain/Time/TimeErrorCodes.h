// The error codes of the rules on instants, time zones and dues. Codes are stable texts shared with
// the server: each is written here once and used through its constant.
#pragma once

namespace quorla::domain {

inline constexpr char kInvalidIanaTimeZone[] = "INVALID_IANA_TIME_ZONE";
inline constexpr char kInvalidInstantNanoseconds[] = "INVALID_INSTANT_NANOSECONDS";
inline constexpr char kInvalidInstantSeconds[] = "INVALID_INSTANT_SECONDS";

}  // namespace quorla::domain
