/*
 * Reads std::chrono::system_clock and cuts the reading to whole microseconds, whatever finer tick
 * the platform has.
 */
#include "LocalServer/Store/ServerClock.h"

#include <chrono>

namespace quorla::local_server {

std::int64_t SystemServerClock::nowMicroseconds() const {
    return std::chrono::duration_cast<std::chrono::microseconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

}  // namespace quorla::local_server
