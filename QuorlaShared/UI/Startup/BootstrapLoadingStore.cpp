/*
 * Runs the delay before a loading indicator appears. Starting, finishing and revealing each
 * compute a new state through the delay logic and pass it to one setter, which emits the signals.
 * Several views may wait at once, since they share the period held in the state.
 */
#include "UI/Startup/BootstrapLoadingStore.h"

#include <optional>
#include <utility>

#include <QCoro/QCoroTask>
#include <QPointer>

#include "Runtime/Clock.h"

namespace quorla::ui {

std::unique_ptr<BootstrapLoadingStore> BootstrapLoadingStore::create(
    std::shared_ptr<runtime::Clock> clock) {
    // The constructor is private, so make_unique cannot reach it.
    std::unique_ptr<BootstrapLoadingStore> store(new BootstrapLoadingStore(std::move(clock)));
    store->start();
    return store;
}

BootstrapLoadingStore::BootstrapLoadingStore(std::shared_ptr<runtime::Clock> clock)
    : clock_(std::move(clock)) {}

BootstrapLoadingStore::~BootstrapLoadingStore() = default;

void BootstrapLoadingStore::start() {
    setState(app_logic::BootstrapLoadingDelayLogic::start(state_, clock_->nowMilliseconds()));
}

void BootstrapLoadingStore::finish() {
    setState({});
}

QCoro::Task<void> BootstrapLoadingStore::waitAndReveal(runtime::CancellationToken token) {
    start();
    if (!state_.startedAtMilliseconds || state_.isVisible) {
        co_return;
    }
    const std::optional<double> deadline = app_logic::BootstrapLoadingDelayLogic::deadline(state_);
    // The frame keeps the clock: the store may go while this sleeps.
    const std::shared_ptr<runtime::Clock> clock = clock_;
    const QPointer<BootstrapLoadingStore> self(this);
    try {
        co_await clock->sleep(*deadline, token);
    } catch (...) {
        // The view went away; a sleep's error is nothing to report.
        co_return;
    }
    // The deadline identifies the period. A period started at 5000 ends its wait at 6000; if it
    // was finished and started again at 5400, the deadline is now 6400 and this wait reveals
    // nothing. The store is tested first because the last operand reads it.
    if (!self || token.isCancelled() ||
        app_logic::BootstrapLoadingDelayLogic::deadline(self->state_) != deadline) {
        co_return;
    }
    self->setState(
        app_logic::BootstrapLoadingDelayLogic::reveal(self->state_, clock->nowMilliseconds()));
}

void BootstrapLoadingStore::setState(app_logic::BootstrapLoadingDelayState state) {
    if (state == state_) {
        return;
    }
    const bool wasVisible = state_.isVisible;
    state_ = state;
    Q_EMIT stateChanged();
    if (state_.isVisible != wasVisible) {
        Q_EMIT isVisibleChanged();
    }
}

}  // namespace quorla::ui
