// A clock for tests that moves only when told to and wakes its sleepers deterministically.
#pragma once

#include <cstddef>
#include <optional>

#include "Runtime/Clock.h"
#include "Runtime/SleeperQueue.h"

namespace quorla::runtime {

// Time stands still until advanceBy() or setNowMilliseconds(). Both run the queued resumptions
// until idle (advanceBy() also before it starts and after each wake-up), so the work that a woken
// sleeper does, including a new sleep that falls due within the same advance, has run when they
// return. Main thread only.
class FakeClock final : public Clock {
public:
    explicit FakeClock(double startMilliseconds = 0);

    [[nodiscard]] double nowMilliseconds() const override;
    QCoro::Task<void> sleep(double untilMilliseconds, CancellationToken token) override;

    // Moves time forward by `milliseconds`, stopping at each sleeper's deadline on the way to wake
    // it (earliest first; equal deadlines in the order they began).
    void advanceBy(double milliseconds);

    // Sets the reading, also backwards, then wakes every sleeper now due.
    void setNowMilliseconds(double milliseconds);

    // Runs the queued resumptions, then ends every sleeper with CancellationError and runs what
    // that resumes. Fixtures call it at their end: a task asleep on this clock may hold the clock,
    // so neither would ever be freed.
    void cancelSleepers();

    [[nodiscard]] std::size_t sleeperCount() const { return sleepers_.size(); }
    [[nodiscard]] std::optional<double> nextDeadline() const {
        return sleepers_.earliestDeadline();
    }

private:
    double now_;
    SleeperQueue sleepers_;
};

}  // namespace quorla::runtime
