/*
 * Turns the relative duration into the absolute deadline that the clock's sleep takes, counted
 * from the call.
 */
#include "UI/Notices/SystemNoticeClock.h"

namespace quorla::ui {

QCoro::Task<void> SystemNoticeClock::sleep(double durationMilliseconds,
                                           runtime::CancellationToken token) {
    return clock_.sleep(clock_.nowMilliseconds() + durationMilliseconds, std::move(token));
}

}  // namespace quorla::ui
