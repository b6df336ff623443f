/*
 * Reads wall time as milliseconds in a double and derives the whole-number forms from it, with the
 * reading and the random source passed in so that a caller can replace them.
 */
#include "Quorla/Root/RootClocks.h"

#include <cmath>
#include <ctime>

namespace quorla::app {

double systemWallMilliseconds() {
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    return static_cast<double>(now.tv_sec) * 1000.0 + static_cast<double>(now.tv_nsec) / 1e6;
}

double nowMillisecondsFraction(const RootWallReading& wall) {
    return wall();
}

std::int64_t nowMillisecondsWhole(const RootWallReading& wall) {
    return static_cast<std::int64_t>(std::trunc(wall()));
}

std::int64_t nowSecondsWhole(const RootWallReading& wall) {
    // Floor keeps times before 1970 in the second they belong to: -1500 ms gives -2, where
    // truncation would give -1.
    return static_cast<std::int64_t>(std::floor(wall() / 1000.0));
}

std::string newUpperCaseUUID(const rpc_contract::UuidRandomness& random) {
    return rpc_contract::makeUuidV4(random, rpc_contract::UuidLetterCase::upper);
}

std::string newLowerCaseUUID(const rpc_contract::UuidRandomness& random) {
    return rpc_contract::makeUuidV4(random, rpc_contract::UuidLetterCase::lower);
}

}  // namespace quorla::app
