/*
 * Checks the two ways tests drive the main loop, until a condition holds or until idle, against
 * real time and a real worker thread.
 */
#include "Runtime/testing/EventLoopDriving.h"

#include <atomic>
#include <chrono>
#include <thread>

#include <QObject>
#include <QPointer>

#include <gtest/gtest.h>

namespace quorla::runtime {
namespace {

using std::chrono::milliseconds;
using std::chrono::steady_clock;

// Bounds well above the waits they check, so a loaded machine passes; a wait that misses its end
// runs to the ten-second limit or forever, far beyond them.
constexpr milliseconds kLimitSlack{500};
constexpr milliseconds kPromptWake{5000};

TEST(EventLoopDrivingTest, RunUntilAnswersFalseAtItsLimitWhenNothingHappens) {
    const auto started = steady_clock::now();

    const bool reached = runUntil([] { return false; }, milliseconds(50));

    const auto elapsed = steady_clock::now() - started;
    EXPECT_FALSE(reached);
    // The lower bound shows that the wait lasted its full limit instead of giving up early.
    EXPECT_GE(elapsed, milliseconds(50));
    EXPECT_LT(elapsed, milliseconds(50) + kLimitSlack);
}

TEST(EventLoopDrivingTest, AWorkerThatWakesTheLoopEndsTheWaitAtOnce) {
    std::atomic<bool> changed = false;
    const auto started = steady_clock::now();
    std::thread worker([&changed] {
        // Gives the main thread time to be waiting already, so that the wake-up is what ends the
        // wait.
        std::this_thread::sleep_for(milliseconds(20));
        // Set before the wake-up: the other way round, the loop could wake, still read false and
        // go back to waiting.
        changed = true;
        wakeMainLoop();
    });

    const bool reached = runUntil([&changed] { return changed.load(); });

    worker.join();
    EXPECT_TRUE(reached);
    EXPECT_LT(steady_clock::now() - started, kPromptWake);
}

TEST(EventLoopDrivingTest, ObjectsDeletedLaterAreFreedByEitherDriver) {
    // deleteLater() only posts an event; the QPointer turns null once the loop has handled it and
    // the object is gone.
    QPointer<QObject> idle = new QObject;
    idle->deleteLater();
    runUntilIdle();
    EXPECT_TRUE(idle.isNull());

    QPointer<QObject> waited = new QObject;
    waited->deleteLater();
    EXPECT_TRUE(runUntil([&waited] { return waited.isNull(); }, milliseconds(1000)));
}

}  // namespace
}  // namespace quorla::runtime
