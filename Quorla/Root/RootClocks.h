// The clocks and identifier generators the root hands its hosts' stores. Each reads the wall
// clock or the random device afresh at every call; tests pass their own reading.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "RPCContract/Common/UuidV4.h"

namespace quorla::app {

// Milliseconds since 1970 with fractions, from the system's real-time clock.
[[nodiscard]] double systemWallMilliseconds();

using RootWallReading = std::function<double()>;

// The reading as it is.
[[nodiscard]] double nowMillisecondsFraction(const RootWallReading& wall = systemWallMilliseconds);
// Truncated toward zero.
[[nodiscard]] std::int64_t nowMillisecondsWhole(
    const RootWallReading& wall = systemWallMilliseconds);
// Whole seconds, rounded down.
[[nodiscard]] std::int64_t nowSecondsWhole(const RootWallReading& wall = systemWallMilliseconds);

// A new random UUID in its canonical form, upper- or lower-case hexadecimal.
[[nodiscard]] std::string newUpperCaseUUID(
    const rpc_contract::UuidRandomness& random = rpc_contract::systemUuidRandomBytes);
[[nodiscard]] std::string newLowerCaseUUID(
    const rpc_contract::UuidRandomness& random = rpc_contract::systemUuidRandomBytes);

}  // namespace quorla::app
