// Turns a burst of push requests into one push: a debounce capped from the burst's first request.
#pragma once

#include <concepts>
#include <cstdint>
#include <optional>
#include <utility>

namespace quorla::sync {

// The clock a scheduler reads: `nowMilliseconds()` as a double. A push worker gives it a clock
// that never steps (runtime::MonotonicClock), so a wall clock set back cannot stretch a debounce.
template <class C>
concept OutboxPushSchedulerClock = requires(const C& clock) {
    { clock.nowMilliseconds() } -> std::convertible_to<double>;
};

// One planned push: the clock reading at which it may start and the scheduler revision that
// issued it. Equal when both are (the deadline compared as a double).
struct OutboxPushWakeup {
    double deadlineMilliseconds = 0;
    std::uint64_t revision = 0;

    // What `clock.sleep(deadlineMilliseconds, token)` answers: an awaitable that ends once the
    // clock reads at least the deadline and fails as that sleep fails (cancellation).
    template <class SleepingClock, class Token>
    auto sleep(SleepingClock& clock, Token token) const {
        return clock.sleep(deadlineMilliseconds, std::move(token));
    }

    bool operator==(const OutboxPushWakeup&) const = default;
};

// The debounce state of one push worker, a value without a timer: every request plans the push
// 750 ms after itself but at most 2000 ms after the burst's first request, and only the wakeup
// handed out last may fire. The revision starts at 0, changes on every transition and wraps.
class OutboxPushScheduler {
public:
    OutboxPushScheduler() = default;

    // Records a request at the clock's reading and returns the new wakeup; every earlier one is
    // stale. Opens a burst when none is open. A burst open past its cap plans the push for now.
    template <OutboxPushSchedulerClock Clock>
    OutboxPushWakeup requestPush(const Clock& clock) {
        return requestPushAt(static_cast<double>(clock.nowMilliseconds()));
    }

    // True when the caller must push now: `wakeup` is the pending one and the clock has reached
    // its deadline; the burst then ends. False, with nothing changed, for a stale wakeup or one
    // woken early. Worker rule: a false answer while `pendingWakeup()` still equals `wakeup`
    // means the clock read less than the deadline after the sleep ended (a clock set back): sleep
    // on the same wakeup again, or nothing else will push the burst.
    template <OutboxPushSchedulerClock Clock>
    bool wake(const OutboxPushWakeup& wakeup, const Clock& clock) {
        if (pendingWakeup_ != wakeup) {
            return false;
        }
        return fireIfDue(static_cast<double>(clock.nowMilliseconds()));
    }

    // Ends any burst at once without reading a clock; true when one was open (push now).
    bool flushNow();

    // Forgets any burst and makes every wakeup handed out so far stale.
    void stop();

    // The only wakeup that may still fire; none when no burst is open.
    [[nodiscard]] const std::optional<OutboxPushWakeup>& pendingWakeup() const {
        return pendingWakeup_;
    }

    bool operator==(const OutboxPushScheduler&) const = default;

private:
    OutboxPushWakeup requestPushAt(double now);
    bool fireIfDue(double now);

    std::optional<double> burstStartedAtMilliseconds_;
    std::uint64_t revision_ = 0;
    std::optional<OutboxPushWakeup> pendingWakeup_;
};

namespace OutboxPushSchedulerLogic {

// A scheduler with no burst, revision 0 and no pending wakeup.
[[nodiscard]] OutboxPushScheduler createOutboxPushScheduler();

}  // namespace OutboxPushSchedulerLogic

}  // namespace quorla::sync
