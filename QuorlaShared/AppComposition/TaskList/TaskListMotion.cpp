/*
 * Builds the closures that time a completion's pause and a row's departure and that wrap a row
 * change in animation signals. They share one `State`, so they outlast the object that made them,
 * and a store bound later reaches closures already handed out. Reduced motion is asked for at each
 * call, not when a closure is made.
 */
#include "AppComposition/TaskList/TaskListMotion.h"

#include <utility>

#include <QPointer>

#include "AppComposition/TaskList/ReduceMotionSource.h"
#include "AppComposition/TaskList/Store/TaskListStore.h"
#include "Runtime/Cancellation.h"
#include "Runtime/Clock.h"

namespace quorla::app_composition {

struct TaskListMotion::State {
    std::shared_ptr<const ReduceMotionSource> source;
    // A reference, so the clock must outlive the closures that share this state.
    runtime::Clock& clock;
    QPointer<TaskListStore> store;
};

namespace {

// Returns normally on cancellation too, so a caller that must tell the two apart has to check its
// own token.
QCoro::Task<void> pauseOn(runtime::Clock& clock, runtime::CancellationToken token) {
    try {
        co_await clock.sleep(
            clock.nowMilliseconds() + static_cast<double>(kTaskListCompletionPause.count()),
            std::move(token));
    } catch (...) {
        // A cancelled pause is a pause that is over.
    }
}

}  // namespace

TaskListMotion::TaskListMotion(std::shared_ptr<const ReduceMotionSource> source,
                               runtime::Clock& clock)
    : state_(std::make_shared<State>(
          State{.source = std::move(source), .clock = clock, .store = nullptr})) {}

void TaskListMotion::bind(TaskListStore* store) {
    state_->store = store;
}

std::function<QCoro::Task<void>(runtime::CancellationToken)> TaskListMotion::completionPause()
    const {
    return [state = state_](runtime::CancellationToken token) {
        return pauseOn(state->clock, std::move(token));
    };
}

std::function<std::optional<std::chrono::milliseconds>()> TaskListMotion::rowDepartureDuration()
    const {
    return [state = state_]() -> std::optional<std::chrono::milliseconds> {
        if (state->source->reducesMotion()) {
            return std::nullopt;
        }
        return kTaskListRowMotion;
    };
}

std::function<void(std::function<void()>)> TaskListMotion::animateRowChanges() const {
    return [state = state_](const std::function<void()>& change) {
        // With reduced motion or no store the change still runs, only without the signals.
        const QPointer<TaskListStore> store = state->store;
        if (state->source->reducesMotion() || !store) {
            change();
            return;
        }
        Q_EMIT store->rowChangesAnimating(static_cast<int>(kTaskListRowMotion.count()),
                                          kTaskListRowEasing);
        change();
        // Checked again, because the change may have destroyed the store, which sets the
        // `QPointer` to null.
        if (store) {
            Q_EMIT store->rowChangesAnimated();
        }
    };
}

}  // namespace quorla::app_composition
