/*
 * Runs one widget refresh as a spawned task beside a spawned watchdog, with a shared state joining
 * the two. The work opens a session, refreshes either one workspace or the memberships, closes the
 * session and turns any error of the refresh into a result. The state's pending handle both marks
 * a run in progress and lets it be cancelled, while its timeout flag tells a watchdog's
 * cancellation from a caller's. The object must outlive a run, because `run` uses the state again
 * after its wait.
 */
#include "AppLogic/Widget/BackgroundWidgetRefresh.h"

#include <exception>
#include <utility>

#include "AppLogic/InitialSync/InitialSyncDocumentMapper.h"
#include "AppLogic/Widget/BackgroundWidgetRefreshLogic.h"
#include "Runtime/CancellationError.h"
#include "Runtime/TaskHandle.h"

namespace quorla::app_logic {

struct BackgroundWidgetRefresh::State {
    std::optional<runtime::TaskHandle<BackgroundWidgetRefreshReport>> pending;
    // Set when the watchdog of the current run fired; kept until the next run starts.
    bool timedOut = false;
};

namespace {

using RefreshResult = BackgroundWidgetRefreshResult;

// What the work reads besides its session.
struct BackgroundWidgetWork {
    std::optional<domain::WorkspaceId> workspaceID;
    std::function<bool()> isCurrent;
    std::function<QCoro::Task<std::optional<BackgroundWidgetRefreshSession>>()> open;
    std::function<std::int64_t()> nowMilliseconds;
    runtime::CancellationToken token;

    // A cancelled token and an outdated caller end in the same exception, so one handler covers
    // both. The token is asked first, so `isCurrent` is not called after a cancellation.
    void checkpoint() const {
        if (token.isCancelled() || !isCurrent()) {
            throw runtime::CancellationError();
        }
    }
};

// The running result and the counts of the pages applied so far.
struct BackgroundWidgetProgress {
    RefreshResult result = RefreshResult::noData;
    std::int64_t listCount = 0;
    std::int64_t taskCount = 0;
};

// Applies the workspace document first, then a page of lists, then a page of tasks. `progress` is
// filled in as it goes, so the counts survive an exception thrown later.
QCoro::Task<void> refreshWorkspace(const BackgroundWidgetWork& work,
                                   const BackgroundWidgetRefreshSession& session,
                                   const domain::WorkspaceId& workspaceID,
                                   BackgroundWidgetProgress& progress) {
    work.checkpoint();
    const RemoteDocumentSnapshot document = co_await session.workspace(workspaceID, work.token);
    work.checkpoint();
    // A cached document says nothing about the server's present state, so the run fails before
    // anything is applied.
    if (document.fromCache) {
        throw InitialAccountSyncError{InitialAccountSyncError::Reason::syncFailed};
    }
    auto input = InitialSyncDocumentMapper::toWorkspaceSnapshotInput(workspaceID, document,
                                                                     work.nowMilliseconds());
    const bool changed = co_await session.applyWorkspace(std::move(input), work.token);
    progress.result = changed ? RefreshResult::newData : RefreshResult::noData;
    for (const sync::SyncCollection collection :
         {sync::SyncCollection::lists, sync::SyncCollection::tasks}) {
        work.checkpoint();
        // The stored progress supplies the cursor from which the page is fetched, and it is passed
        // on to build the input as well.
        const auto stored = co_await session.progress(workspaceID, collection, work.token);
        work.checkpoint();
        auto documents =
            co_await session.collection(workspaceID, collection, stored.cursor, work.token);
        work.checkpoint();
        // Counted before the documents are moved into collectionInput; afterwards the vector can't
        // be relied on for its size.
        const auto count = static_cast<std::int64_t>(documents.size());
        auto page = BackgroundWidgetRefreshLogic::collectionInput(
            workspaceID, collection, stored, std::move(documents), work.nowMilliseconds());
        if (!page) {
            // Throws the error held by the variant as its own type. backgroundWidgetWork then
            // catches it and reports a failure, or a cancellation if the token was cancelled.
            std::visit([](const auto& error) { throw error; }, page.error());
        }
        co_await session.applyCollection(std::move(*page), work.token);
        // Counts are set only after the page was applied. If 4 lists are applied and the task page
        // then fails, the report is failed with counts 4 and 0.
        if (collection == sync::SyncCollection::lists) {
            progress.listCount = count;
        } else {
            progress.taskCount = count;
        }
        // Only raises the result: an empty page leaves newData from the workspace document or the
        // lists in place.
        if (count > 0) {
            progress.result = RefreshResult::newData;
        }
    }
    work.checkpoint();
}

// Takes its arguments by value, so they live in the coroutine's own frame across its waits.
QCoro::Task<BackgroundWidgetRefreshReport> backgroundWidgetWork(
    BackgroundWidgetWork work, std::shared_ptr<BackgroundWidgetRefresh::State> state) {
    std::optional<BackgroundWidgetRefreshSession> session;
    BackgroundWidgetProgress progress;
    try {
        work.checkpoint();
        session = co_await work.open();
        // No session means nothing to refresh or close, so a default report is returned.
        if (!session) {
            co_return BackgroundWidgetRefreshReport{};
        }
        if (work.workspaceID) {
            co_await refreshWorkspace(work, *session, *work.workspaceID, progress);
        } else {
            work.checkpoint();
            const bool changed =
                co_await session->refreshMemberships(work.nowMilliseconds(), work.token);
            work.checkpoint();
            progress.result = changed ? RefreshResult::newData : RefreshResult::noData;
        }
    } catch (const runtime::CancellationError&) {
        // When `isCurrent` stopped the work, the flag is normally unset and the result is
        // cancelled.
        progress.result = state->timedOut ? RefreshResult::timedOut : RefreshResult::cancelled;
    } catch (...) {
        // A call may answer a cancelled token with an error of its own type. Looking at the token
        // keeps that from being reported as a failure.
        progress.result = work.token.isCancelled() ? (state->timedOut ? RefreshResult::timedOut
                                                                      : RefreshResult::cancelled)
                                                   : RefreshResult::failed;
    }
    // Placed after the handlers because C++ does not allow co_await inside a catch block. Both the
    // normal and the failing paths lead here.
    if (session) {
        co_await session->close();
    }
    co_return BackgroundWidgetRefreshReport{.result = progress.result,
                                            .listCount = progress.listCount,
                                            .taskCount = progress.taskCount};
}

}  // namespace

BackgroundWidgetRefresh::BackgroundWidgetRefresh() : state_(std::make_shared<State>()) {}

QCoro::Task<BackgroundWidgetRefreshReport> BackgroundWidgetRefresh::run(
    std::optional<domain::WorkspaceId> workspaceID, std::optional<std::string> userID,
    bool inBackground, std::function<bool()> isCurrent,
    std::function<QCoro::Task<std::optional<BackgroundWidgetRefreshSession>>()> open,
    std::function<std::int64_t()> nowMilliseconds,
    std::function<QCoro::Task<void>(runtime::CancellationToken)> timeout) {
    if (!BackgroundWidgetRefreshLogic::canStart(userID, inBackground,
                                                state_->pending.has_value())) {
        co_return BackgroundWidgetRefreshReport{};
    }
    state_->timedOut = false;
    // The lambda is no coroutine; it passes copies of its captures to one, so the work does not
    // depend on the lambda's lifetime.
    auto work = runtime::spawn(
        [state = state_, workspaceID = std::move(workspaceID), isCurrent = std::move(isCurrent),
         open = std::move(open),
         nowMilliseconds = std::move(nowMilliseconds)](runtime::CancellationToken token) {
            return backgroundWidgetWork({.workspaceID = workspaceID,
                                         .isCurrent = isCurrent,
                                         .open = open,
                                         .nowMilliseconds = nowMilliseconds,
                                         .token = std::move(token)},
                                        state);
        });
    // Stored before `run` first waits, so a second call made during the wait is refused.
    state_->pending = work;
    auto watchdog = runtime::spawn([state = state_, work, timeout = std::move(timeout)](
                                       runtime::CancellationToken token) -> QCoro::Task<void> {
        try {
            co_await timeout(token);
        } catch (...) {
            co_return;
        }
        // A timeout may also return normally because its own token was cancelled after the work
        // ended; that must not count as a timeout. The flag is set before the cancellation, as the
        // work reads it while handling that.
        if (!token.isCancelled()) {
            state->timedOut = true;
            work.cancel();
        }
    });
    const BackgroundWidgetRefreshReport report = co_await work.value();
    // The work has ended, so the watchdog is no longer needed. Clearing the handle afterwards lets
    // the next run start.
    watchdog.cancel();
    state_->pending.reset();
    co_return report;
}

// Leaves the handle in place: until the cancelled run has ended and `run` has cleared it, a new
// run is still refused.
void BackgroundWidgetRefresh::cancel() {
    if (state_->pending) {
        state_->pending->cancel();
    }
}

QCoro::Task<void> BackgroundWidgetRefresh::cancelAndWait() {
    if (!state_->pending) {
        co_return;
    }
    // Waits on a copy of the handle, since `run` clears the stored one when the work ends.
    const auto pending = *state_->pending;
    pending.cancel();
    co_await pending.value();
}

}  // namespace quorla::app_logic
