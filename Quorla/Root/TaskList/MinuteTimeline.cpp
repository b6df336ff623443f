/*
 * Runs one cancellable task that sleeps until the next minute boundary, moves the date on and
 * signals the change.
 */
#include "Quorla/Root/TaskList/MinuteTimeline.h"

#include <cmath>
#include <utility>

#include <QPointer>

#include "Runtime/CancellationError.h"
#include "Runtime/Clock.h"

namespace quorla::app {

MinuteTimeline::MinuteTimeline(std::shared_ptr<runtime::Clock> clock, QObject* parent)
    : QObject(parent), clock_(std::move(clock)), date_(boundary(clock_->nowMilliseconds())) {}

MinuteTimeline::~MinuteTimeline() {
    // Cancelling ends the pending sleep; the body swallows the resulting CancellationError.
    if (task_) {
        task_->cancel();
    }
}

double MinuteTimeline::boundary(double milliseconds) {
    // Rounds down: 125,000 gives 120,000, and an exact 120,000 stays.
    return std::floor(milliseconds / kMinuteMilliseconds) * kMinuteMilliseconds;
}

void MinuteTimeline::start() {
    if (task_) {
        return;
    }
    // The clock is held by the body, which may resume once more after this object is gone.
    task_ = runtime::spawn([self = QPointer(this),
                            clock = clock_](runtime::CancellationToken token) -> QCoro::Task<void> {
        try {
            while (self && !token.isCancelled()) {
                co_await clock->sleep(self->date_ + kMinuteMilliseconds, token);
                // The object may have been destroyed during the sleep.
                if (!self) {
                    co_return;
                }
                const double passed = boundary(clock->nowMilliseconds());
                // Waking at 305,000 with the date at 120,000 moves it straight to 300,000 with one
                // signal. An early wake or a clock set back changes nothing.
                if (passed > self->date_) {
                    self->date_ = passed;
                    Q_EMIT self->dateChanged();
                }
            }
        } catch (const runtime::CancellationError&) {
        }
    });
}

}  // namespace quorla::app
