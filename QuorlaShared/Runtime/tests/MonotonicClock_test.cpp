/*
 * Checks MonotonicClock against the system's boot-time clock, read just before and just after it.
 */
#include "Runtime/MonotonicClock.h"

#include <cmath>
#include <ctime>

#include <gtest/gtest.h>

namespace quorla::runtime {
namespace {

double monotonicTestBootMilliseconds() {
    timespec now{};
    clock_gettime(CLOCK_BOOTTIME, &now);
    return static_cast<double>(now.tv_sec) * 1000.0 + static_cast<double>(now.tv_nsec) / 1e6;
}

TEST(MonotonicClockTest, ReadsWholeMillisecondsSinceBootNotTheWallClock) {
    MonotonicClock clock;

    const double before = monotonicTestBootMilliseconds();
    const double reading = clock.nowMilliseconds();
    const double after = monotonicTestBootMilliseconds();

    EXPECT_EQ(reading, std::floor(reading));
    // The reading has lost its fraction: with `before` at 1234.7 it may be 1234, so the lower
    // bound is rounded down too.
    EXPECT_GE(reading, std::floor(before));
    EXPECT_LE(reading, after);
}

}  // namespace
}  // namespace quorla::runtime
