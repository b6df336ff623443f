// The clock every notice timer sleeps on.
#pragma once

#include <QCoro/QCoroTask>

#include "Runtime/Cancellation.h"

namespace quorla::ui {

// SystemNoticeClock in the application and the share tool; tests put one over a fake clock.
class NoticeClock {
public:
    virtual ~NoticeClock() = default;

    // Completes `durationMilliseconds` after the call. Throws CancellationError when `token` is
    // cancelled first or already is, and fails for nothing else.
    virtual QCoro::Task<void> sleep(double durationMilliseconds,
                                    runtime::CancellationToken token) = 0;
};

}  // namespace quorla::ui
