// Serialises the background widget refreshes of one process: one refresh at a time in arrival
// order, every caller of one workspace answered with the same report, the whole drain bounded by
// a 25-second budget and cancellable as a whole. Main thread only.
#pragma once

#include <functional>
#include <memory>
#include <optional>

#include <QCoro/QCoroTask>

#include "AppLogic/Widget/BackgroundWidgetRefreshReport.h"
#include "Domain/Core/Identifiers.h"

namespace quorla::app_logic {

class BackgroundWidgetRefreshQueue {
public:
    static constexpr double drainBudgetMilliseconds = 25000;

    // Refreshes one workspace (none: the memberships) before the drain's deadline, a reading of
    // the queue's clock.
    using Refresh = std::function<QCoro::Task<BackgroundWidgetRefreshReport>(
        std::optional<domain::WorkspaceId>, double deadlineMilliseconds)>;
    // Cancels the refresh in progress.
    using Cancel = std::function<QCoro::Task<void>()>;

    // `now` reads a clock that never steps and counts while the machine sleeps (MonotonicClock in
    // the application), in milliseconds.
    explicit BackgroundWidgetRefreshQueue(std::function<double()> now);

    // Never throws. While the queue stops, answered at once with the stopping result and no
    // counts. A workspace already queued or being refreshed is not queued again: its callers all
    // get its report. The call that starts a drain gives the `refresh` and `cancel` of the whole
    // drain; its deadline is now plus the budget. A drain stops at its deadline, or after a
    // refresh that reports `cancelled` or `timedOut`, answering the queued requests with that
    // result.
    QCoro::Task<BackgroundWidgetRefreshReport> receive(
        std::optional<domain::WorkspaceId> workspaceID, Refresh refresh, Cancel cancel);

    // Stops the drain (cancelling the refresh in progress) and returns once every waiting caller
    // is answered; at once when the queue is idle.
    QCoro::Task<void> cancelAndWait();

    struct State;

private:
    // Shared with the running drain.
    std::shared_ptr<State> state_;
};

}  // namespace quorla::app_logic
