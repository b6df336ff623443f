/*
 * Holds each refresh on a promise until the test supplies its report, oldest first.
 */
#include "AppLogic/testing/Widget/ScriptedWidgetRefresher.h"

#include <cstdlib>
#include <utility>

namespace quorla::app_logic::testing {

// Requires a waiting refresh; answering with none aborts the test program.
void ScriptedWidgetRefresher::answer(const BackgroundWidgetRefreshReport& report) {
    if (waiting_.empty()) {
        std::abort();
    }
    // Taken off the queue before it is resolved, so code resumed by the answer no longer counts
    // this refresh as in progress.
    const auto answered = waiting_.front();
    waiting_.pop_front();
    answered.resolve(report);
}

BackgroundWidgetRefreshQueue::Refresh ScriptedWidgetRefresher::refresh() {
    return [this](std::optional<domain::WorkspaceId> workspaceID, double deadline) {
        return awaitAnswer(std::move(workspaceID), deadline);
    };
}

BackgroundWidgetRefreshQueue::Cancel ScriptedWidgetRefresher::cancel() {
    return [this]() -> QCoro::Task<void> {
        ++cancels;
        co_return;
    };
}

QCoro::Task<BackgroundWidgetRefreshReport> ScriptedWidgetRefresher::awaitAnswer(
    std::optional<domain::WorkspaceId> workspaceID, double deadline) {
    refreshed.push_back(std::move(workspaceID));
    deadlines.push_back(deadline);
    runtime::Promise<BackgroundWidgetRefreshReport> answered;
    // The queued copy and the local promise share one state: resolving the copy ends the wait
    // below.
    waiting_.push_back(answered);
    co_return co_await answered.wait();
}

}  // namespace quorla::app_logic::testing
