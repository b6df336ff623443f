/*
 * Checks the spring progress function and its settle time by dense sampling and against
 * closed-form values, then checks that the task list's easing curves replay the same springs. The
 * curve test takes its expected values from the spring functions themselves, so it proves only
 * that the two agree. The numeric correctness of the springs rests on the tests before it.
 */
#include "UI/Theme/SpringCurve.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "UI/TaskList/TaskListMotionCurves.h"

namespace quorla::ui {
namespace {

struct Spring {
    double response;
    double damping;
};

// Response in seconds, then damping: 1.0 is critical, below 1 is under-damped. The same four pairs
// are expected of the task list's curves further down.
constexpr Spring kSprings[] = {{0.3, 1.0}, {0.25, 0.75}, {0.15, 1.0}, {0.34, 0.88}};

std::string nameOf(const Spring& spring) {
    return std::to_string(spring.response) + "/" + std::to_string(spring.damping);
}

TEST(SpringCurveTest, StartsAtRestAndStaysWithinATenthOfAPercentOfTheEndAfterSettling) {
    for (const Spring& spring : kSprings) {
        SCOPED_TRACE(nameOf(spring));
        EXPECT_EQ(springProgress(spring.response, spring.damping, 0), 0);
        EXPECT_EQ(springProgress(spring.response, spring.damping, -1), 0);
        const double settle = springSettleTime(spring.response, spring.damping);
        EXPECT_GT(settle, 0);
        // Samples every half millisecond for five seconds, because an under-damped spring can
        // leave the 0.001 band again after first entering it. The settle time has to be the last
        // entry, not the first.
        for (double t = settle + 0.0005; t < settle + 5; t += 0.0005) {
            ASSERT_LT(std::abs(1 - springProgress(spring.response, spring.damping, t)), 0.001)
                << "at " << t;
        }
    }
}

TEST(SpringCurveTest, ACriticalSpringNeverOvershootsAndSettlesAtItsFirstClosePass) {
    for (const Spring& spring : {Spring{0.3, 1.0}, Spring{0.15, 1.0}}) {
        SCOPED_TRACE(nameOf(spring));
        double previous = 0;
        for (double t = 0.001; t < 1; t += 0.001) {
            const double x = springProgress(spring.response, spring.damping, t);
            // Equality is allowed because the tail rounds to exactly 1 in a double well before one
            // second at response 0.15.
            ASSERT_GE(x, previous);
            ASSERT_LE(x, 1);
            previous = x;
        }
        const double settle = springSettleTime(spring.response, spring.damping);
        // Guards against a settle time that is too long: 2 % earlier the spring must still be
        // outside the band.
        EXPECT_GT(std::abs(1 - springProgress(spring.response, spring.damping, settle * 0.98)),
                  0.001);
    }
    // (1 + ωt)·e^−ωt at ωt = 1 for the closed form.
    const double omega = 2 * 3.14159265358979323846 / 0.3;
    // The remaining distance is 2/e, so progress is about 0.264.
    EXPECT_NEAR(springProgress(0.3, 1.0, 1 / omega), 1 - 2 * std::exp(-1.0), 1e-12);
}

TEST(SpringCurveTest, AnUnderDampedSpringOvershootsOnceAtItsDampedHalfPeriod) {
    const double omega = 2 * 3.14159265358979323846 / 0.25;
    const double damped = omega * std::sqrt(1 - 0.75 * 0.75);
    const double peak = 3.14159265358979323846 / damped;
    const double overshoot = std::exp(-0.75 * omega * peak);

    // With damping 0.75 the peak comes at about 0.189 s and reaches about 1.028.
    EXPECT_NEAR(springProgress(0.25, 0.75, peak), 1 + overshoot, 1e-12);
    EXPECT_GT(springProgress(0.25, 0.75, peak), springProgress(0.25, 0.75, peak * 0.9));
    EXPECT_GT(springProgress(0.25, 0.75, peak), springProgress(0.25, 0.75, peak * 1.1));
}

TEST(TaskListMotionCurvesTest, EachSpringCurveRunsItsSpringOverItsSettleTime) {
    struct Case {
        Spring spring;
        QEasingCurve curve;
        int duration;
    };
    const Case cases[] = {
        {{0.3, 1.0}, TaskListMotionCurves::rowSpring(), TaskListMotionCurves::rowSpringDuration()},
        {{0.25, 0.75},
         TaskListMotionCurves::completingSpring(),
         TaskListMotionCurves::completingSpringDuration()},
        {{0.15, 1.0},
         TaskListMotionCurves::reopeningSpring(),
         TaskListMotionCurves::reopeningSpringDuration()},
        {{0.34, 0.88},
         TaskListMotionCurves::composerSpring(),
         TaskListMotionCurves::composerSpringDuration()},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(nameOf(each.spring));
        // Whole milliseconds, rounded up so that the animation is not cut off before the spring
        // settles. Response 0.3 with damping 1.0 settles at about 0.441 s.
        EXPECT_EQ(each.duration,
                  static_cast<int>(std::ceil(
                      springSettleTime(each.spring.response, each.spring.damping) * 1000)));
        for (const double progress : {0.1, 0.25, 0.5, 0.9}) {
            EXPECT_DOUBLE_EQ(each.curve.valueForProgress(progress),
                             springProgress(each.spring.response, each.spring.damping,
                                            progress * each.duration / 1000.0));
        }
        EXPECT_EQ(each.curve.valueForProgress(0), 0);
        // The spring itself is still about 0.001 away from 1 at its settle time, so the curve has
        // to end on exactly 1 by itself or the row would stop short of its target.
        EXPECT_EQ(each.curve.valueForProgress(1), 1);
        EXPECT_EQ(each.curve.type(), QEasingCurve::Custom);
    }
    EXPECT_NEAR(TaskListMotionCurves::easeOut().valueForProgress(0.5), 0.7, 0.05)
        << "an ease-out is past half way at half time";
    EXPECT_NEAR(TaskListMotionCurves::easeInOut().valueForProgress(0.5), 0.5, 1e-6);
}

}  // namespace
}  // namespace quorla::ui
