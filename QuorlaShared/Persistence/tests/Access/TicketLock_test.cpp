/*
 * Checks that a TicketLock serves waiting threads in the order they drew tickets, and that tryLock
 * fails while the lock is held. The count of drawn tickets shows when a thread has queued.
 */
#include "Persistence/Access/TicketLock.h"

#include <mutex>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

namespace quorla::persistence {
namespace {

TEST(TicketLockTest, GrantsTheLockInTheOrderItWasAskedFor) {
    TicketLock lock;
    std::mutex orderMutex;
    std::vector<int> order;
    // Held by the main thread so that the waiters queue up. This draws the first ticket, so waiter
    // 0 is queued once the count reaches 2.
    lock.lock();
    std::vector<std::thread> waiters;
    for (int waiter = 0; waiter < 5; ++waiter) {
        waiters.emplace_back([&, waiter] {
            const std::lock_guard turn(lock);
            const std::lock_guard record(orderMutex);
            order.push_back(waiter);
        });
        // The next waiter starts only once this one holds its ticket.
        while (lock.ticketsDrawn() != static_cast<std::uint64_t>(waiter) + 2) {
            std::this_thread::yield();
        }
    }

    lock.unlock();
    for (auto& waiter : waiters) {
        waiter.join();
    }

    EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 3, 4}));
}

TEST(TicketLockTest, TriesTheLockOnlyWhenNobodyHoldsIt) {
    TicketLock lock;
    ASSERT_TRUE(lock.tryLock());
    EXPECT_FALSE(lock.tryLock());
    lock.unlock();

    lock.lock();
    EXPECT_FALSE(lock.tryLock());
    lock.unlock();
    EXPECT_TRUE(lock.tryLock());
    // Two successful tries and one lock() draw three tickets; the failed tries draw none.
    EXPECT_EQ(lock.ticketsDrawn(), 3u);
    lock.unlock();
}

}  // namespace
}  // namespace quorla::persistence
