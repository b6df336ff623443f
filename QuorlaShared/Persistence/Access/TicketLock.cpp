/*
 * Serves threads by number: the lock is free when both counters are equal, and held or awaited
 * when the next ticket is ahead.
 */
#include "Persistence/Access/TicketLock.h"

namespace quorla::persistence {

void TicketLock::lock() {
    std::unique_lock guard(mutex_);
    const std::uint64_t ticket = nextTicket_++;
    turnChanged_.wait(guard, [this, ticket] { return servedTicket_ == ticket; });
}

void TicketLock::unlock() {
    {
        const std::lock_guard guard(mutex_);
        ++servedTicket_;
    }
    // Wakes all, because each waits for its own ticket and a single wake could reach the wrong
    // one.
    turnChanged_.notify_all();
}

bool TicketLock::tryLock() {
    const std::lock_guard guard(mutex_);
    if (nextTicket_ != servedTicket_) {
        return false;
    }
    ++nextTicket_;
    return true;
}

std::uint64_t TicketLock::ticketsDrawn() const {
    const std::lock_guard guard(mutex_);
    return nextTicket_;
}

}  // namespace quorla::persistence
