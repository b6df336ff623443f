/*
 * Checks that RealClock gives whole milliseconds within 1000 of Qt's time since the epoch, which
 * allows for the gap between both readings.
 */
#include "Runtime/RealClock.h"

#include <cmath>

#include <QDateTime>

#include <gtest/gtest.h>

namespace quorla::runtime {
namespace {

TEST(RealClockTest, ReadsWholeMillisecondsOfTheSystemClock) {
    RealClock clock;

    const double reading = clock.nowMilliseconds();

    EXPECT_EQ(reading, std::floor(reading));
    EXPECT_NEAR(reading, static_cast<double>(QDateTime::currentMSecsSinceEpoch()), 1000);
}

}  // namespace
}  // namespace quorla::runtime
