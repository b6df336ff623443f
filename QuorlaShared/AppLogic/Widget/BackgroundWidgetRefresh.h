// One background refresh of the widgets' data at a time: a workspace's document with one page of
// its lists and of its tasks, or the user's memberships, through a session its caller opens,
// bounded by a watchdog and cancellable. Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include <QCoro/QCoroTask>

#include "AppLogic/Widget/BackgroundWidgetRefreshReport.h"
#include "AppLogic/Widget/BackgroundWidgetRefreshSession.h"
#include "Domain/Core/Identifiers.h"
#include "Runtime/Cancellation.h"

namespace quorla::app_logic {

class BackgroundWidgetRefresh {
public:
    BackgroundWidgetRefresh();

    // Never throws. Refused with {noData, 0, 0}, calling nothing, without a user, outside the
    // background or while a run is in progress. Otherwise the work runs beside a watchdog that
    // awaits `timeout` (given its own token) and cancels the work when it returns; a throwing
    // `timeout` leaves the work alone. The work stops as cancelled as soon as it is cancelled or
    // `isCurrent` answers false, checked before and after every call; it reports `timedOut` when
    // the watchdog cancelled it, `failed` for any other error, with the documents of the pages
    // applied before. An opened session is closed whatever the outcome.
    QCoro::Task<BackgroundWidgetRefreshReport> run(
        std::optional<domain::WorkspaceId> workspaceID, std::optional<std::string> userID,
        bool inBackground, std::function<bool()> isCurrent,
        std::function<QCoro::Task<std::optional<BackgroundWidgetRefreshSession>>()> open,
        std::function<std::int64_t()> nowMilliseconds,
        std::function<QCoro::Task<void>(runtime::CancellationToken)> timeout);

    // Cancels the run in progress, if any, without waiting for it.
    void cancel();

    // Cancels the run in progress, if any, and returns once it has ended; its report is dropped.
    QCoro::Task<void> cancelAndWait();

    struct State;

private:
    // Shared with the running work and watchdog.
    std::shared_ptr<State> state_;
};

}  // namespace quorla::app_logic
