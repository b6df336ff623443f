/*
 * Checks the offload pool's thread limit, its starting order, its counts and its bounded wait.
 * Works held on a shared future keep their threads busy until a test releases them, which makes
 * visible what runs at once and what waits behind the limit. The pool is shared by the tests, so
 * each one sets its limit through a scoped guard, and those that start work wait for it to end.
 */
#include "Runtime/OffloadPool.h"

#include <atomic>
#include <chrono>
#include <future>
#include <mutex>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "Runtime/testing/ScopedPoolThreadLimit.h"

namespace quorla::runtime {
namespace {

// Long enough for a sanitized build on a busy machine; only a hung pool reaches it.
constexpr std::chrono::seconds kHangLimit{30};

// Works that each wait until released, so a test sees what runs at once.
class HeldWorks {
public:
    // A promise hands out its future once, so it is taken here and shared. The promise is declared
    // first because members are built in that order.
    HeldWorks() : released_(release_.get_future().share()) {}
    // Lets every work end before what they record goes.
    ~HeldWorks() {
        // The release has to come before the wait, or held works would keep the pool busy up to
        // the hang limit. The wait is needed because the works use this object's mutex and list.
        releaseAll();
        EXPECT_TRUE(waitForOffloadedWork(kHangLimit));
    }
    HeldWorks(const HeldWorks&) = delete;
    HeldWorks& operator=(const HeldWorks&) = delete;

    void start(int index) {
        startOffloadedWork([this, index, released = released_] {
            {
                // The lock covers just the record. Held through the wait below, it would block the
                // other works and started().
                const std::lock_guard lock(mutex_);
                started_.push_back(index);
            }
            released.wait();
        });
    }
    void releaseAll() {
        // Setting a promise twice throws, and both a test and the destructor call this.
        std::call_once(releasedOnce_, [this] { release_.set_value(); });
    }
    [[nodiscard]] std::vector<int> started() const {
        const std::lock_guard lock(mutex_);
        return started_;
    }
    // Whether `count` works have started before the hang limit.
    [[nodiscard]] bool waitUntilStarted(std::size_t count) const {
        const auto limit = std::chrono::steady_clock::now() + kHangLimit;
        while (started().size() < count) {
            if (std::chrono::steady_clock::now() > limit) {
                return false;
            }
            std::this_thread::yield();
        }
        return true;
    }

private:
    std::promise<void> release_;
    std::shared_future<void> released_;
    std::once_flag releasedOnce_;
    mutable std::mutex mutex_;
    std::vector<int> started_;
};

TEST(OffloadPoolTest, RunsNoMoreWorksAtOnceThanTheLimit) {
    // Declared before the works, so it is destroyed after them and the limit holds until they have
    // ended.
    const ScopedPoolThreadLimit twoThreads(2, 2);
    HeldWorks works;

    for (int index = 0; index < 5; ++index) {
        works.start(index);
    }
    ASSERT_TRUE(works.waitUntilStarted(2));

    EXPECT_EQ(activeOffloadedWork(), 2U) << "the three behind the limit do not count";
    // Two works are still held, so a short wait has to run out and report false.
    EXPECT_FALSE(waitForOffloadedWork(std::chrono::milliseconds(20)));
    EXPECT_EQ(works.started().size(), 2U);

    works.releaseAll();
    ASSERT_TRUE(waitForOffloadedWork(kHangLimit));
    EXPECT_EQ(works.started().size(), 5U);
    EXPECT_EQ(activeOffloadedWork(), 0U);
}

TEST(OffloadPoolTest, RunsWorksInTheOrderTheyWereStarted) {
    // With one thread the order of running is the order of starting; with more, the works could
    // reach the lock in another order.
    const ScopedPoolThreadLimit oneThread(1, 1);
    std::mutex mutex;
    std::vector<int> ran;

    for (int index = 0; index < 5; ++index) {
        startOffloadedWork([&, index] {
            const std::lock_guard lock(mutex);
            ran.push_back(index);
        });
    }

    ASSERT_TRUE(waitForOffloadedWork(kHangLimit));
    const std::lock_guard lock(mutex);
    EXPECT_EQ(ran, (std::vector<int>{0, 1, 2, 3, 4}));
}

TEST(OffloadPoolTest, ARaisedLimitStartsTheWorksWaitingBehindIt) {
    const ScopedPoolThreadLimit oneThread(1, 1);
    HeldWorks works;
    works.start(0);
    works.start(1);
    ASSERT_TRUE(works.waitUntilStarted(1));
    EXPECT_EQ(works.started().size(), 1U);

    // The first work still holds its thread, so the second can start just because the limit went
    // up, not because a thread came free.
    const ScopedPoolThreadLimit twoThreads(2, 2);

    EXPECT_TRUE(works.waitUntilStarted(2)) << "the second work waited for a thread";
    works.releaseAll();
    EXPECT_TRUE(waitForOffloadedWork(kHangLimit));
}

TEST(OffloadPoolTest, RunsEveryWorkStartedFromManyThreadsOnce) {
    constexpr int kThreads = 4;
    constexpr int kWorksEach = 2000;
    std::atomic<int> ran = 0;

    {
        // The jthreads join at the end of this block, so all 4 * 2000 = 8000 works are handed over
        // before the wait, which could otherwise find the pool idle too early.
        std::vector<std::jthread> starters;
        for (int thread = 0; thread < kThreads; ++thread) {
            starters.emplace_back([&ran] {
                for (int work = 0; work < kWorksEach; ++work) {
                    startOffloadedWork([&ran] { ++ran; });
                }
            });
        }
    }

    ASSERT_TRUE(waitForOffloadedWork(kHangLimit));
    EXPECT_EQ(ran.load(), kThreads * kWorksEach);
}

TEST(OffloadPoolTest, KeepsAtLeastOneThread) {
    // Its part here is to put the former limit back after the direct call below.
    const ScopedPoolThreadLimit previous(1, 1);

    setOffloadThreadLimit(0);

    EXPECT_EQ(offloadThreadLimit(), 1);
}

}  // namespace
}  // namespace quorla::runtime
