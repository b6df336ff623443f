// The task list store's row motion on this desktop: the pause a completed row stays in place, the
// length of a row's departure and the animation brackets around row changes, all following the
// desktop's reduce-motion setting.
#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

#include <QCoro/QCoroTask>
#include <QEasingCurve>

namespace quorla::runtime {
class CancellationToken;
class Clock;
}  // namespace quorla::runtime

namespace quorla::app_composition {

class ReduceMotionSource;
class TaskListStore;

inline constexpr std::chrono::milliseconds kTaskListCompletionPause{350};
inline constexpr std::chrono::milliseconds kTaskListRowMotion{300};
inline constexpr QEasingCurve::Type kTaskListRowEasing = QEasingCurve::InOutQuad;

// Built by the composition root before the store, whose closures it hands over, and bound to the
// store once it exists. Main thread only; the source and the clock outlive it.
class TaskListMotion {
public:
    TaskListMotion(std::shared_ptr<const ReduceMotionSource> source, runtime::Clock& clock);

    // The changes' animation signals go to this store (none: they are run without signals).
    void bind(TaskListStore* store);

    // 350 ms on the continuous clock, with motion reduced or not; the token's cancellation (the
    // store going) ends it quietly.
    [[nodiscard]] std::function<QCoro::Task<void>(runtime::CancellationToken)> completionPause()
        const;
    // 300 ms; none while motion is reduced.
    [[nodiscard]] std::function<std::optional<std::chrono::milliseconds>()> rowDepartureDuration()
        const;
    // Runs the change at once; unless motion is reduced the store signals
    // `rowChangesAnimating(300, ease-in-out)` before it and `rowChangesAnimated()` after it, so
    // the list view animates those changes only.
    [[nodiscard]] std::function<void(std::function<void()>)> animateRowChanges() const;

private:
    struct State;
    std::shared_ptr<State> state_;
};

}  // namespace quorla::app_composition
