// The production notice clock: a clock that keeps counting while the computer is suspended.
#pragma once

#include "Runtime/MonotonicClock.h"
#include "UI/Notices/NoticeClock.h"

namespace quorla::ui {

// Sleeps on CLOCK_BOOTTIME until now plus the duration, so a notice whose time ran out during a
// suspend leaves on resume. Main thread only.
class SystemNoticeClock final : public NoticeClock {
public:
    QCoro::Task<void> sleep(double durationMilliseconds, runtime::CancellationToken token) override;

private:
    runtime::MonotonicClock clock_;
};

}  // namespace quorla::ui
