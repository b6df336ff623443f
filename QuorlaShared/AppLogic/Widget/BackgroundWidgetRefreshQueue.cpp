/*
 * Runs refreshes one after another in a single spawned drain that shares its state with the queue
 * object. `receive` files a promise under its request, starts the drain if none runs, and waits;
 * the drain refreshes the front request and resolves the promises filed under it. Once `stopped`
 * is set, the drain answers what is left with that result, clears the state and ends, and the next
 * `receive` starts afresh. The state has no lock, so its users must stay on one thread.
 */
#include "AppLogic/Widget/BackgroundWidgetRefreshQueue.h"

#include <algorithm>
#include <cstdint>
#include <unordered_map>
#include <utility>
#include <vector>

#include "AppLogic/Widget/BackgroundWidgetRefreshRequest.h"
#include "Runtime/Promise.h"
#include "Runtime/TaskHandle.h"

namespace quorla::app_logic {

// A request stands in `requests` and as a key in `waiters` from its arrival until `answer` removes
// both. `worker` holds a value while a drain runs.
struct BackgroundWidgetRefreshQueue::State {
    std::function<double()> now;
    std::uint64_t nextMembershipRefreshID = 0;
    // Distinct requests not yet answered, in arrival order; the first is being refreshed.
    std::vector<BackgroundWidgetRefreshRequest> requests;
    std::unordered_map<BackgroundWidgetRefreshRequest,
                       std::vector<runtime::Promise<BackgroundWidgetRefreshReport>>>
        waiters;
    std::optional<runtime::TaskHandle<void>> worker;
    std::optional<Cancel> cancelRefresh;
    // Set from the moment a drain must end until it has answered the remaining callers; empty
    // otherwise.
    std::optional<BackgroundWidgetRefreshResult> stopped;

    // Resumes every caller of `request`, in arrival order, with `report`.
    void answer(const BackgroundWidgetRefreshRequest& request,
                const BackgroundWidgetRefreshReport& report) {
        // This would invalidate a reference into `requests`, so callers pass a request copied out
        // of the vector.
        std::erase(requests, request);
        const auto entry = waiters.find(request);
        if (entry == waiters.end()) {
            return;
        }
        // The promises are moved out and the entry erased before the first one resolves, so a
        // resumed caller that asks for the same workspace again gets a new entry and a new
        // refresh.
        const auto callers = std::move(entry->second);
        waiters.erase(entry);
        for (const auto& caller : callers) {
            caller.resolve(report);
        }
    }
};

namespace {

using QueueState = BackgroundWidgetRefreshQueue::State;

QCoro::Task<void> drainBackgroundWidgetRefreshes(std::shared_ptr<QueueState> state,
                                                 BackgroundWidgetRefreshQueue::Refresh refresh,
                                                 double deadline) {
    while (!state->stopped && !state->requests.empty()) {
        const BackgroundWidgetRefreshRequest request = state->requests.front();
        // Tested between refreshes; a refresh already running gets the deadline as an argument and
        // has to keep it itself.
        if (!(state->now() < deadline)) {
            state->stopped = BackgroundWidgetRefreshResult::timedOut;
            break;
        }
        const BackgroundWidgetRefreshReport report =
            co_await refresh(request.workspaceID(), deadline);
        state->answer(request, report);
        // The finished request has its own report by now; the result is kept for those still
        // queued. A reason already set by `cancelAndWait` is not overwritten.
        if ((report.result == BackgroundWidgetRefreshResult::cancelled ||
             report.result == BackgroundWidgetRefreshResult::timedOut) &&
            !state->stopped) {
            state->stopped = report.result;
        }
    }
    if (state->stopped) {
        const BackgroundWidgetRefreshReport stoppedReport{.result = *state->stopped};
        // Loops over a copy because `answer` erases from `requests`.
        for (const auto& request : std::vector(state->requests)) {
            state->answer(request, stoppedReport);
        }
    }
    // Nothing suspends between the last look at `requests` and these resets, so no request can
    // slip in and be left without a drain.
    state->cancelRefresh.reset();
    state->stopped.reset();
    state->worker.reset();
}

}  // namespace

BackgroundWidgetRefreshQueue::BackgroundWidgetRefreshQueue(std::function<double()> now)
    : state_(std::make_shared<State>()) {
    state_->now = std::move(now);
}

QCoro::Task<BackgroundWidgetRefreshReport> BackgroundWidgetRefreshQueue::receive(
    std::optional<domain::WorkspaceId> workspaceID, Refresh refresh, Cancel cancel) {
    if (state_->stopped) {
        co_return BackgroundWidgetRefreshReport{.result = *state_->stopped};
    }
    // Workspace requests compare equal by id and so merge, while the counter keeps memberships
    // apart: two memberships calls become numbers 0 and 1 and are refreshed twice.
    BackgroundWidgetRefreshRequest request{
        workspaceID ? BackgroundWidgetRefreshRequest{*workspaceID}
                    : BackgroundWidgetRefreshRequest{BackgroundWidgetRefreshRequest::Memberships{
                          state_->nextMembershipRefreshID++}}};
    // The key stays in the map during its refresh, so a late caller joins the refresh in progress.
    const auto [entry, inserted] = state_->waiters.try_emplace(request);
    if (inserted) {
        state_->requests.push_back(request);
    }
    runtime::Promise<BackgroundWidgetRefreshReport> answered;
    // Filed before a drain can start, so the drain finds this caller when it answers.
    entry->second.push_back(answered);
    if (!state_->worker) {
        state_->cancelRefresh = std::move(cancel);
        // A drain started at clock reading 1000 has the deadline 26000; requests that join later
        // do not extend it.
        const double deadline = state_->now() + drainBudgetMilliseconds;
        state_->worker =
            runtime::spawn([state = state_, refresh = std::move(refresh), deadline]() mutable {
                return drainBackgroundWidgetRefreshes(state, std::move(refresh), deadline);
            });
    }
    co_return co_await answered.wait();
}

QCoro::Task<void> BackgroundWidgetRefreshQueue::cancelAndWait() {
    if (!state_->worker) {
        co_return;
    }
    // Copied, because the drain empties `worker` before it returns and this call still has to
    // await it.
    const auto worker = *state_->worker;
    if (!state_->stopped) {
        // Set before the cancel call suspends, so the drain takes up no further request and new
        // callers are turned away meanwhile.
        state_->stopped = BackgroundWidgetRefreshResult::cancelled;
        if (state_->cancelRefresh) {
            // A copy keeps the function alive if the drain resets `cancelRefresh` while the call
            // is suspended.
            const auto cancelRefresh = *state_->cancelRefresh;
            co_await cancelRefresh();
        }
    }
    co_await worker.value();
}

}  // namespace quorla::app_logic
