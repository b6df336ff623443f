/*
 * Tracks how long the oldest uncommitted edit has waited. recordEdit hands out a window to start a
 * timer with, and the timer passes the window's generation back to wake to learn what to do; reset
 * ends that round. A set firstEditMilliseconds is what marks the deadline as open.
 */
#include "AppLogic/TaskDetail/TaskDetailCommitDeadline.h"

#include "AppLogic/TaskDetail/TaskDetailCommitLogic.h"

namespace quorla::app_logic {

std::optional<double> TaskDetailCommitDeadline::deadlineMilliseconds() const {
    if (!firstEditMilliseconds) {
        return std::nullopt;
    }
    return *firstEditMilliseconds + TaskDetailCommitLogic::maxWaitMilliseconds;
}

std::optional<TaskDetailCommitWindow> TaskDetailCommitDeadline::recordEdit(double nowMilliseconds) {
    if (firstEditMilliseconds) {
        // No window means one was already handed out for this deadline.
        return std::nullopt;
    }
    firstEditMilliseconds = nowMilliseconds;
    return TaskDetailCommitWindow{.deadlineMilliseconds = *deadlineMilliseconds(),
                                  .generation = generation};
}

bool TaskDetailCommitDeadline::isDue(double nowMilliseconds) const {
    const auto deadline = deadlineMilliseconds();
    return deadline && nowMilliseconds >= *deadline;
}

TaskDetailCommitWake TaskDetailCommitDeadline::wake(std::uint64_t timerGeneration,
                                                    double nowMilliseconds) const {
    const auto deadline = deadlineMilliseconds();
    // The generation matters when an edit after a reset has opened a new deadline: an old timer
    // must not act on it.
    if (timerGeneration != generation || !deadline) {
        return {TaskDetailCommitWake::Stale{}};
    }
    if (nowMilliseconds >= *deadline) {
        return {TaskDetailCommitWake::Commit{}};
    }
    return {TaskDetailCommitWake::Sleep{*deadline}};
}

void TaskDetailCommitDeadline::reset() {
    firstEditMilliseconds.reset();
    // Unsigned arithmetic wraps from 2^64 - 1 to 0.
    ++generation;
}

}  // namespace quorla::app_logic
