/*
 * Checks that a drain at exit gives up when its time is over, and that a later drain also runs
 * what the ended work resumes.
 */
#include "Runtime/ExitDrain.h"

#include <chrono>
#include <future>

#include <gtest/gtest.h>

#include "Runtime/Offload.h"
#include "Runtime/TaskHandle.h"

namespace quorla::runtime {
namespace {

TEST(ExitDrainTest, ABoundedDrainGivesUpOnWorkThatStillRunsAndFinishesWhatEnded) {
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    bool resumed = false;
    auto waiting = spawn([released, &resumed]() -> QCoro::Task<void> {
        auto work = [released] { released.wait(); };
        co_await offload(std::move(work));
        resumed = true;
    });

    EXPECT_FALSE(finishQueuedWorkAtExit(std::chrono::milliseconds(50)))
        << "the work still blocks its worker";
    EXPECT_FALSE(resumed);

    // Ends the worker's wait. Nothing else here drives the event loop, so `resumed` can turn true
    // just inside the drain that follows.
    release.set_value();
    // Generous: the released worker ends at once.
    EXPECT_TRUE(finishQueuedWorkAtExit(std::chrono::seconds(30)));
    EXPECT_TRUE(resumed) << "what the ended work resumes runs before the drain ends";
}

}  // namespace
}  // namespace quorla::runtime
