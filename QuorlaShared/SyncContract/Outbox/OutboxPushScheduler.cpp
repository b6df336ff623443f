/*
 * Implements the debounce as arithmetic on clock readings: a request bumps the revision and
 * replaces the pending wakeup, while firing, flushing or stopping bumps it and clears the burst.
 */
#include "SyncContract/Outbox/OutboxPushScheduler.h"

#include <algorithm>

#include "SyncContract/SyncLimits.h"

namespace quorla::sync {

OutboxPushWakeup OutboxPushScheduler::requestPushAt(double now) {
    const double burstStart = burstStartedAtMilliseconds_.value_or(now);
    burstStartedAtMilliseconds_ = burstStart;
    ++revision_;  // unsigned: wraps to 0 after its largest value
    // With a burst begun at 0, a request at 1500 gets min(2000, 2250) = 2000; one at 2100 is past
    // the cap, so the outer max gives 2100.
    const double deadline = std::max(
        now,
        std::min(burstStart + static_cast<double>(SyncLimits::OUTBOX_PUSH_MAX_WAIT_MILLISECONDS),
                 now + static_cast<double>(SyncLimits::OUTBOX_PUSH_DEBOUNCE_MILLISECONDS)));
    pendingWakeup_ = OutboxPushWakeup{.deadlineMilliseconds = deadline, .revision = revision_};
    return *pendingWakeup_;
}

bool OutboxPushScheduler::fireIfDue(double now) {
    // Needs a pending wakeup: wake() calls this only after finding it equal to the caller's, hence
    // present.
    if (now < pendingWakeup_->deadlineMilliseconds) {
        return false;
    }
    return flushNow();
}

bool OutboxPushScheduler::flushNow() {
    const bool burstWasOpen = burstStartedAtMilliseconds_.has_value();
    ++revision_;
    pendingWakeup_.reset();
    burstStartedAtMilliseconds_.reset();
    return burstWasOpen;
}

void OutboxPushScheduler::stop() {
    ++revision_;
    pendingWakeup_.reset();
    burstStartedAtMilliseconds_.reset();
}

namespace OutboxPushSchedulerLogic {

OutboxPushScheduler createOutboxPushScheduler() {
    return OutboxPushScheduler();
}

}  // namespace OutboxPushSchedulerLogic

}  // namespace quorla::sync
