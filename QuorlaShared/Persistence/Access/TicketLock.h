// A lock granted in the order it was asked for.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <mutex>

namespace quorla::persistence {

// A first-come, first-served lock for threads: each `lock()` draws the next ticket and waits until
// every earlier ticket has been served, so no caller is overtaken (a bare mutex grants in no
// particular order). Meets BasicLockable; not recursive.
class TicketLock {
public:
    void lock();
    void unlock();
    // Takes the lock only when nobody holds it or waits for it; whether it did.
    [[nodiscard]] bool tryLock();

    // How many tickets were drawn so far, granted or waiting.
    [[nodiscard]] std::uint64_t ticketsDrawn() const;

private:
    mutable std::mutex mutex_;
    std::condition_variable turnChanged_;
    std::uint64_t nextTicket_ = 0;
    std::uint64_t servedTicket_ = 0;
};

}  // namespace quorla::persistence
